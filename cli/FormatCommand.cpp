// korvel-cli format FILE -o OUT: opens FILE and saves it as the editor would.
#include <filesystem>
#include <ostream>

#include "cli/CommandDocument.h"
#include "cli/Commands.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"

namespace {

// Saving a file that opened with messages keeps only what the reader made
// of it, so it does not replace that file unless asked to.
bool WouldOverwriteDamagedInput(const CCliOptions& options, const COpenReport& report)
{
    std::error_code error;
    return !report.IsEmpty() && !options.m_bForce &&
           std::filesystem::equivalent(options.m_strFile, options.m_strOutput, error);
}

}  // namespace

int RunFormatCommand(const CCliOptions& options, std::ostream& /*out*/, std::ostream& err)
{
    try {
        CKorvelDoc& document = CommandDocument(options.m_strDataDir);
        const COpenReport report = document.OnOpenDocument(options.m_strFile);
        PrintOpeningReport(report, err);
        if (WouldOverwriteDamagedInput(options, report)) {
            err << "korvel-cli: not writing over " << options.m_strFile
                << ", which opened with errors (--force writes it anyway)\n";
            return 2;
        }
        document.OnSaveDocument(options.m_strOutput);
        return report.IsEmpty() ? 0 : 1;
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
}
