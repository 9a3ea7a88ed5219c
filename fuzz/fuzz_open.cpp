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
#include "xalo/DocumentFile.h"

namespace {

// The file the inputs are written to, removed when the fuzzer ends.
class CScriptFile {
public:
    CScriptFile()
    {
        const char* folder = std::getenv("TMPDIR");
        m_strPath = std::string(folder && *folder ? folder : "/tmp") + "/korvel-fuzz-open-" +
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string dataFolder = ProgramDataFolder();
    static const CScriptFile script;
    CKorvelDoc document;
    document.m_strAppFolder = dataFolder;
    OpenDocument(document, script.Write(data, size));
    const std::string text = XaloText(document);
    if (text.compare(text.size() - 7, 7, "</xalo>") != 0)
        std::abort();
    return 0;
}
