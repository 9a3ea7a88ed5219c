// korvel-cli format FILE -o OUT: opens FILE and saves it as the editor would.
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/CommandDocument.h"
#include "cli/Commands.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"
#include "xalo/DocumentFile.h"

namespace {

bool WritesOverInput(const CCliOptions& options)
{
    std::error_code error;
    return std::filesystem::equivalent(options.m_strFile, options.m_strOutput, error);
}

// Saving keeps only what the reader made of the file, so the file itself is
// not replaced, unless asked to, when its opening had messages or dropped
// something without one. Returns the line that refuses, or nothing.
std::string Refusal(const CCliOptions& options, const COpenReport& report)
{
    if (options.m_bForce || (report.IsEmpty() && !report.DroppedSomething()) || !WritesOverInput(options))
        return {};
    const std::string& file = options.m_strFile;
    if (!report.IsEmpty())
        return "korvel-cli: not writing over " + file + ", which opened with errors (--force writes it anyway)\n";
    const std::string reason = report.m_bDroppedText
                                   ? "\"" + file + "\" holds text that is not part of the script."
                                   : "\"" + file + "\" names agents or spots that it does not declare.";
    return "korvel-cli: not writing over " + file + " (--force writes it anyway): " + reason +
           " Saving replaces it with the script as it was read.\n";
}

}  // namespace

int RunFormatCommand(const CCliOptions& options, std::ostream& /*out*/, std::ostream& err)
{
    try {
        CKorvelDoc& document = CommandDocument(options.m_strDataDir);
        const COpenReport report = OpenDocument(document, options.m_strFile);
        PrintOpeningReport(report, err);
        if (const std::string refusal = Refusal(options, report); !refusal.empty()) {
            err << refusal;
            return 2;
        }
        SaveDocument(document, options.m_strOutput);
        return report.IsEmpty() ? 0 : 1;
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
}
