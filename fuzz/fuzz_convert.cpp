// Any bytes as a script file, opened with the installed definition and
// emotion files, then converted and laid out as `korvel-cli convert` and
// `korvel-cli layout` do: the presentation page (twice, since generating the
// same tree again must give the same page) and the canvas's first repaint.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unistd.h>

#include "canvas/LayoutDump.h"
#include "generator/EmotionFileReader.h"
#include "generator/PresentationWriter.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "textio/DataFolder.h"
#include "xalo/DocumentFile.h"

namespace {

// The file the inputs are written to, removed when the fuzzer ends.
class CScriptFile {
public:
    CScriptFile()
    {
        const char* folder = std::getenv("TMPDIR");
        m_strPath = std::string(folder && *folder ? folder : "/tmp") + "/korvel-fuzz-convert-" +
                    std::to_string(getpid()) + ".xlo";
    }
    ~CScriptFile() { std::remove(m_strPath.c_str()); }

    const std::string& Write(const std::uint8_t* data, std::size_t size) const
    {
        std::FILE* file = std::fopen(m_strPath.c_str(), "wb");
        if (!file)
            std::abort();
        if (size && std::fwrite(data, 1, size, file) != size)
            std::abort();
        std::fclose(file);
        return m_strPath;
    }

private:
    std::string m_strPath;
};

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
    static const CScriptFile script;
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
