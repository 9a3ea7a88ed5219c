// Any bytes as a script file: the opening reads them with the installed
// definition files, and the document that results is written out again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "model/KorvelDoc.h"
#include "textio/DataFolder.h"

namespace {

const std::string& ScriptPath()
{
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::atexit([] { std::remove(ScriptPath().c_str()); });
        return std::string(folder && *folder ? folder : "/tmp") + "/korvel-fuzz-open-" +
               std::to_string(getpid()) + ".xlo";
    }();
    return path;
}

void WriteScript(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(ScriptPath().c_str(), "wb");
    if (!file)
        std::abort();
    if (size && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string dataFolder = ProgramDataFolder();
    WriteScript(data, size);
    CKorvelDoc document;
    document.m_strAppFolder = dataFolder;
    document.OnOpenDocument(ScriptPath());
    const std::string text = document.WriteXaloText();
    if (text.compare(text.size() - 7, 7, "</xalo>") != 0)
        std::abort();
    return 0;
}
