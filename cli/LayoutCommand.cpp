// korvel-cli layout FILE: the canvas's zones, insertion points and scroll
// range after the first full repaint of the opened script.
#include <ostream>

#include "canvas/LayoutDump.h"
#include "cli/CommandDocument.h"
#include "cli/Commands.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "model/ScriptEdits.h"
#include "textio/FileError.h"
#include "xalo/DocumentFile.h"

int RunLayoutCommand(const CCliOptions& options, std::ostream& out, std::ostream& err)
{
    CKorvelDoc& document = CommandDocument(options.m_strDataDir);
    COpenReport report;
    try {
        // Its messages are what `check` prints; here they only make the
        // exit status 1.
        report = OpenDocument(document, options.m_strFile);
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
    // The editor's opening puts every par branch on its par's stage.
    SettleParStages(document.m_root);
    // The box width is what a freshly started editor has after this opening.
    out << DumpLayout(document.m_root, CLayoutOptions{BoxWidth(), options.m_bContents}, options.m_nHeight);
    return report.IsEmpty() ? 0 : 1;
}
