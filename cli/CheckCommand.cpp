// korvel-cli check FILE: what the editor would show after opening FILE.
#include <ostream>

#include "cli/CommandDocument.h"
#include "cli/Commands.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"

int RunCheckCommand(const CCliOptions& options, std::ostream& out, std::ostream& err)
{
    CKorvelDoc& document = CommandDocument(options.m_strDataDir);
    COpenReport report;
    try {
        report = document.OnOpenDocument(options.m_strFile);
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
    // The message box comes first, then the Error dialog, as in the editor.
    out << report.m_strMessageBox;
    for (const std::string& line : report.m_errorLines)
        out << line << '\n';
    out.flush();
    return report.IsEmpty() ? 0 : 1;
}
