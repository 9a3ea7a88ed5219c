// Any bytes as a script file: the opening reads them with the installed
// definition files, and the document that results is written out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzScriptFile.h"
#include "model/KorvelDoc.h"
#include "textio/DataFolder.h"
#include "xalo/DocumentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string dataFolder = ProgramDataFolder();
    static const CFuzzScriptFile script("open");
    CKorvelDoc document;
    document.m_strAppFolder = dataFolder;
    OpenDocument(document, script.Write(data, size));
    const std::string text = XaloText(document);
    if (text.compare(text.size() - 7, 7, "</xalo>") != 0)
        std::abort();
    return 0;
}
