// korvel-cli convert FILE [-o OUT] [--data-dir DIR]: opens a script and
// writes its presentation page.
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CommandDocument.h"
#include "cli/Commands.h"
#include "generator/EmotionFileReader.h"
#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"
#include "xalo/DocumentFile.h"

namespace {

std::string OutputFor(const CCliOptions& options)
{
    return options.m_strOutput.empty() ? PresentationFolderFor(options.m_strFile) + kPresentationFileName
                                       : options.m_strOutput;
}

// The page would take the script's place: the same file by any name, through
// symbolic or hard links.
bool IsTheInput(const CCliOptions& options, const std::string& output)
{
    std::error_code error;
    return std::filesystem::equivalent(options.m_strFile, output, error);
}

}  // namespace

int RunConvertCommand(const CCliOptions& options, std::ostream& /*out*/, std::ostream& err)
{
    const std::string output = OutputFor(options);
    if (IsTheInput(options, output)) {
        err << "korvel-cli: " << options.m_strFile << ": the output would replace the input\n";
        return 2;
    }
    try {
        CKorvelDoc& document = CommandDocument(options.m_strDataDir);
        const COpenReport report = OpenDocument(document, options.m_strFile);
        PrintOpeningReport(report, err);

        // Missing emotion files leave their tables empty; the page is still
        // written, with the moods' and emotions' values at zero, and the
        // problem counts as a message of the opening.
        const std::vector<std::string> problems = LoadEmotionFiles(options.m_strDataDir);
        for (const std::string& problem : problems)
            err << problem << '\n';

        WritePresentation(document, output);
        return report.IsEmpty() && problems.empty() ? 0 : 1;
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
}
