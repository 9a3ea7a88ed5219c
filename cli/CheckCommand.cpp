// korvel-cli check FILE: what the editor would show after opening FILE.
#include <ostream>

#include "cli/CommandDocument.h"
#include "cli/Commands.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"
#include "xalo/DocumentFile.h"

int RunCheckCommand(const CCliOptions& options, std::ostream& out, std::ostream& err)
{
    CKorvelDoc& document = CommandDocument(options.m_strDataDir);
    COpenReport report;
    try {
        report = OpenDocument(document, options.m_strFile);
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
    PrintOpeningReport(report, out);
    return report.IsEmpty() ? 0 : 1;
}
