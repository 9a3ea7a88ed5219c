/*
 * Gives tests temporary folders, raw file contents and small scripts, and opens script text by
 * writing it to a real file and passing that to OpenDocument.
 */
#include "support/ScriptFiles.h"
#include "xalo/DocumentFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

CTempFolder::CTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the path is taken from the pattern
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_strPath = pattern + "/";
}

CTempFolder::~CTempFolder()
{
    std::error_code ignored;
    // Gives the owner back the rights a test may have taken from the folder, without which its
    // files could not be removed. Errors are ignored, as a destructor must not throw.
    std::filesystem::permissions(m_strPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_strPath, ignored);
}

std::string CTempFolder::Write(const std::string& name, const std::string& bytes) const
{
    const std::string path = m_strPath + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    // A failed open or write leaves the stream in a failed state, so this one check covers them
    // too.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string BuildDataFolder()
{
    return std::string(KORVEL_BIN_DIR) + "/";
}

void UseBuildData(CKorvelDoc& document)
{
    document.m_strAppFolder = BuildDataFolder();
}

COpenReport OpenText(CKorvelDoc& document, const std::string& text)
{
    CTempFolder folder;
    // A data folder the test has already set is kept.
    if (document.m_strAppFolder.empty())
        UseBuildData(document);
    return OpenDocument(document, folder.Write("script.xlo", text));
}

std::string Script(const std::string& head, const std::string& body)
{
    return "<xalo>\n<head>\n" + head + "</head>\n<body>\n<seq>\n" + body + "</seq>\n</body>\n</xalo>";
}
