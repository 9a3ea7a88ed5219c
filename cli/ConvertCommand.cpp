// korvel-cli convert FILE [-o OUT] [--data-dir DIR]: opens a script and
// writes its presentation page.
#include <ostream>
#include <string>

#include "cli/Commands.h"
#include "generator/EmotionFileReader.h"
#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"

int RunConvertCommand(const CCliOptions& options, std::ostream& /*out*/, std::ostream& err)
{
    try {
        CKorvelDoc document;
        document.m_strAppFolder = options.m_strDataDir;
        const COpenReport report = document.OnOpenDocument(options.m_strFile);
        PrintOpeningReport(report, err);

        // Missing emotion files leave their tables empty; the page is still
        // written, with the moods' and emotions' values at zero.
        for (const std::string& problem : LoadEmotionFiles(options.m_strDataDir))
            err << problem << '\n';

        const std::string output = options.m_strOutput.empty()
            ? PresentationFolderFor(options.m_strFile) + kPresentationFileName
            : options.m_strOutput;
        document.WritePresentation(output);
        return report.IsEmpty() ? 0 : 1;
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
}
