// Any bytes as a script file, opened with the installed definition and
// emotion files, then converted and laid out as `korvel-cli convert` and
// `korvel-cli layout` do: the presentation page (twice, since generating the
// same tree again must give the same page) and the canvas's first repaint.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "canvas/LayoutDump.h"
#include "fuzz/FuzzScriptFile.h"
#include "generator/EmotionFileReader.h"
#include "generator/PresentationWriter.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "textio/DataFolder.h"
#include "xalo/DocumentFile.h"

namespace {

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The speech values come from the installed tables, as in a conversion.
const std::string& DataFolderWithEmotions()
{
    static const std::string folder = [] {
        const std::string data = ProgramDataFolder();
        if (!LoadEmotionFiles(data).empty())
            std::abort();
        return data;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string& dataFolder = DataFolderWithEmotions();
    static const CFuzzScriptFile script("convert");
    CKorvelDoc document;
    document.m_strAppFolder = dataFolder;
    OpenDocument(document, script.Write(data, size));

    const std::string page = BuildPresentation(document);
    if (!EndsWith(page, "</HTML>\n") || BuildPresentation(document) != page)
        std::abort();

    const std::string layout = DumpLayout(document.m_root, BoxWidth(), 600);
    if (layout.rfind("width ", 0) != 0 || layout.find("\nscroll ") == std::string::npos)
        std::abort();
    return 0;
}
