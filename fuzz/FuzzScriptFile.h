#pragma once
// The file a fuzzer writes each input to, so that the opening reads it as
// it reads any script; removed when the fuzzer ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

class CFuzzScriptFile {
public:
    explicit CFuzzScriptFile(const char* fuzzer)
    {
        const char* folder = std::getenv("TMPDIR");
        m_strPath = std::string(folder && *folder ? folder : "/tmp") + "/korvel-fuzz-" + fuzzer + "-" +
                    std::to_string(getpid()) + ".xlo";
    }
    ~CFuzzScriptFile() { std::remove(m_strPath.c_str()); }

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
