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

std::string AsFolder(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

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
    const std::string dataFolder = AsFolder(options.m_strDataDir);
    try {
        CKorvelDoc document;
        document.m_strAppFolder = dataFolder;
        ReportOpening(document.OnOpenDocument(options.m_strFile), err);

        // Missing emotion files leave their tables empty; the page is still
        // written, with the moods' and emotions' values at zero.
        MSAgentEmotionTables().Clear();
        TovikEmotionTables().Clear();
        for (const std::string& problem : LoadEmotionFiles(dataFolder))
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
