// korvel-cli format FILE -o OUT: opens FILE and saves it as the editor would.
#include <ostream>

#include "cli/CommandDocument.h"
#include "cli/Commands.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"

int RunFormatCommand(const CCliOptions& options, std::ostream& /*out*/, std::ostream& err)
{
    try {
        CKorvelDoc& document = CommandDocument(options.m_strDataDir);
        const COpenReport report = document.OnOpenDocument(options.m_strFile);
        err << report.m_strMessageBox;
        for (const std::string& line : report.m_errorLines)
            err << line << '\n';
        document.OnSaveDocument(options.m_strOutput);
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
    return 0;
}
