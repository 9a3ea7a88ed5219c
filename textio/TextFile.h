#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textio/DataFolder.h"

class CReplacementFile;
class CWriteBehind;

// Text files as byte strings. Reading removes the line end ("\r\n" or "\n")
// and a UTF-8 byte order mark at the very start, which is not text; writing
// stores each "\n" as CR LF. Failures throw CFileError.

// The mark that some editors put at the start of a UTF-8 file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CTextFileReader {
public:
    explicit CTextFileReader(const std::string& path);
    ~CTextFileReader();
    CTextFileReader(const CTextFileReader&) = delete;
    CTextFileReader& operator=(const CTextFileReader&) = delete;

    // The next line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);
    // The same as a view into the reader's buffer, valid until the next call;
    // spares a copy of every line to a caller that only looks at it.
    bool ReadLine(std::string_view& line);
    // Whether the file starts with kByteOrderMark, which no line holds.
    bool HadByteOrderMark() const { return m_bByteOrderMark; }

private:
    // Refills the block buffer; false when the file has nothing more.
    bool ReadBlock();

    std::FILE* m_file = nullptr;
    std::string m_strPath;
    // Bytes read ahead, from m_nPos to m_nSize not yet returned; never
    // cleared before a read fills it.
    std::unique_ptr<char[]> m_pBuffer;
    std::size_t m_nCapacity = 0;
    std::size_t m_nSize = 0;
    std::size_t m_nPos = 0;
    bool m_bAtEnd = false;
    bool m_bByteOrderMark = false;
};

// Every line of a file, read at once.
std::vector<std::string> ReadAllLines(const std::string& path);

// Writes a file so that no failure leaves it half written: the text takes
// the old one's place on Commit (see CReplacementFile: links are followed
// and kept, anything but a regular file is refused, and a file written in
// place has its old content copied first, into `spareFolder` when its own
// folder takes no new files).
class CTextFileWriter {
public:
    // Whether Commit waits until the text is on the disk: scripts need it to
    // survive a crash; output that can always be written again does not.
    enum class Durability { SyncToDisk, NoSync };

    explicit CTextFileWriter(const std::string& path, Durability durability = Durability::SyncToDisk,
                             std::string spareFolder = UserDataFolder());
    ~CTextFileWriter();   // leaves the old content unless committed
    CTextFileWriter(const CTextFileWriter&) = delete;
    CTextFileWriter& operator=(const CTextFileWriter&) = delete;

    void Write(std::string_view text);   // "\n" becomes CR LF
    void Commit();

private:
    void Flush(CReplacementFile& file);
    void HandOn(CReplacementFile& file);

    std::unique_ptr<CReplacementFile> m_file;   // null once spent
    std::string m_strPath;
    std::string m_buffer;   // converted text not yet written
    // Converts and writes the blocks of a new file while the next gathers;
    // made when the first block is full.
    std::unique_ptr<CWriteBehind> m_behind;
};

// "\n" to CR LF, as text-mode writing stores it.
std::string ToCrLf(std::string_view text);
// The same, appended to `converted`.
void AppendCrLf(std::string& converted, std::string_view text);
// True when a file can be opened for reading.
bool FileIsReadable(const std::string& path);
