// korvel-cli convert FILE [-o OUT] [--data-dir DIR]: opens a script and
// writes its presentation page.
#include <ostream>
#include <string>

#include "cli/Commands.h"
#include "generator/EmotionFileReader.h"
#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"

namespace {

// What the editor would show after opening: the message box first, then
// the Error dialog's lines.
void ReportOpening(const COpenReport& report, std::ostream& err)
{
    err << report.m_strMessageBox;
    for (const std::string& line : report.m_errorLines)
        err << line << '\n';
}

}  // namespace

int RunConvertCommand(const CCliOptions& options, std::ostream& /*out*/, std::ostream& err)
{
    try {
        CKorvelDoc document;
        document.m_strAppFolder = options.m_strDataDir;
        ReportOpening(document.OnOpenDocument(options.m_strFile), err);

        // Missing emotion files leave their tables empty; the page is still
        // written, with the moods' and emotions' values at zero.
        for (const std::string& problem : LoadEmotionFiles(options.m_strDataDir))
            err << problem << '\n';

        const std::string output = options.m_strOutput.empty()
            ? PresentationFolderFor(options.m_strFile) + kPresentationFileName
            : options.m_strOutput;
        document.WritePresentation(output);
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
    return 0;
}
