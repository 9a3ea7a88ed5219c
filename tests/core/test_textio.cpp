// Text files: line splitting on read, CR LF on write, file errors with
// their messages, and saving that never damages the old file.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "textio/FileError.h"
#include "textio/TextFile.h"

namespace fs = std::filesystem;
using Cause = CFileError::Cause;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::vector<std::string> ReadWithReader(const std::string& path)
{
    CTextFileReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_FALSE(reader.ReadLine(line)) << "the end stays the end";
    return lines;
}

// The same through the views, each copied before the next read.
std::vector<std::string> ReadWithViews(const std::string& path)
{
    CTextFileReader reader(path);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.ReadLine(line))
        lines.emplace_back(line);
    EXPECT_FALSE(reader.ReadLine(line)) << "the end stays the end";
    return lines;
}

// Runs `body` in a child process and returns its exit code. With
// `unprivileged`, a root process first becomes nobody, so that folder
// permissions apply to it.
int RunInChild(bool unprivileged, const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// What a child reports: 0 for no error, else 10 + the cause.
int SaveInChild(const std::string& path, const std::string& text, bool unprivileged)
{
    return RunInChild(unprivileged, [&] {
        try {
            CTextFileWriter writer(path);
            writer.Write(text);
            writer.Commit();
            return 0;
        } catch (const CFileError& error) {
            return 10 + static_cast<int>(error.GetCause());
        }
    });
}

class TextFileTest : public ::testing::Test {
protected:
    TextFileTest()
    {
        std::string pattern = fs::path(::testing::TempDir()) / "korvel-textio-XXXXXX";
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "no temporary folder";
        m_folder = pattern;
        // Children that run as another user must be able to reach it.
        fs::permissions(m_folder, fs::perms(0755));
    }
    ~TextFileTest() override
    {
        for (const auto& entry : fs::recursive_directory_iterator(m_folder))
            if (entry.is_directory())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    std::vector<std::string> Names(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
};

// --- reading -------------------------------------------------------------------

TEST_F(TextFileTest, LinesLoseTheirLineEndsOnly)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF lines", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF lines", "one\ntwo\n", {"one", "two"}},
        {"mixed line ends", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        {"last line without line end", "one\r\ntwo", {"one", "two"}},
        {"empty file", "", {}},
        {"one empty line", "\n", {""}},
        {"empty CR LF lines", "\r\n\r\n", {"", ""}},
        {"blank line in the middle", "a\n\nb\n", {"a", "", "b"}},
        {"lone CR is a character", "a\rb\n", {"a\rb"}},
        {"only CR", "\r", {"\r"}},
        {"CR before CR LF", "a\r\r\n", {"a\r"}},
        {"CR at the very end", "last\r", {"last\r"}},
        {"NUL bytes stay", "x\0y\r\n\0\n"s, {"x\0y"s, "\0"s}},
        {"high bytes stay", "caf\xe9\t\xff\n", {"caf\xe9\t\xff"}},
        {"blanks stay", "  lead and trail  \n", {"  lead and trail  "}},
    };
    for (const Case& c : cases) {
        const std::string path = PathOf("lines.txt");
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadWithReader(path), c.lines) << c.what;
        EXPECT_EQ(ReadWithViews(path), c.lines) << c.what;
        EXPECT_EQ(ReadAllLines(path), c.lines) << c.what;
    }
}

TEST_F(TextFileTest, LongFilesSplitTheSameWhereverTheBlocksEnd)
{
    // Line lengths and ends vary so that CR LF pairs, lone CRs and line
    // starts fall on every kind of position, including a few very long lines.
    std::vector<std::string> expected;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        std::string line(static_cast<std::size_t>((i * 7919) % 613), static_cast<char>('a' + i % 26));
        if (i % 5000 == 1)
            line.assign(300000 + i, 'L');
        if (i % 11 == 0)
            line += "\rmid";
        expected.push_back(line);
        bytes += line + (i % 3 ? "\r\n" : "\n");
    }
    bytes += "tail\r";
    expected.push_back("tail\r");
    const std::string path = PathOf("long.txt");
    WriteBytes(path, bytes);

    const auto read = ReadWithReader(path);
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], expected[i]) << "line " << i;
    EXPECT_EQ(ReadWithViews(path), expected);
    EXPECT_EQ(ReadAllLines(path), expected);
}

TEST_F(TextFileTest, UnreadablePathsThrowTheirCause)
{
    WriteBytes(PathOf("plain.txt"), "x\n");
    fs::create_directory(PathOf("folder"));
    struct Case {
        std::string path;
        Cause cause;
        std::string message;
    };
    const Case cases[] = {
        {PathOf("missing.txt"), Cause::FileNotFound, PathOf("missing.txt") + " was not found."},
        {PathOf("folder"), Cause::BadPath, PathOf("folder") + " contains an incorrect path."},
        {PathOf("plain.txt/inner.txt"), Cause::BadPath,
         PathOf("plain.txt/inner.txt") + " contains an incorrect path."},
        {"", Cause::FileNotFound, " was not found."},
    };
    for (const Case& c : cases) {
        for (const auto& open : std::vector<std::function<void()>>{
                 [&] { CTextFileReader reader(c.path); },
                 [&] { ReadAllLines(c.path); },
             }) {
            try {
                open();
                ADD_FAILURE() << c.path << " opened";
            } catch (const CFileError& error) {
                EXPECT_EQ(error.GetCause(), c.cause) << c.path;
                EXPECT_EQ(error.GetPath(), c.path);
                EXPECT_EQ(std::string(error.what()), c.message);
            }
        }
        EXPECT_FALSE(FileIsReadable(c.path)) << c.path;
    }
    EXPECT_TRUE(FileIsReadable(PathOf("plain.txt")));
    WriteBytes(PathOf("empty.txt"), "");
    EXPECT_TRUE(FileIsReadable(PathOf("empty.txt")));
}

TEST_F(TextFileTest, FileWithoutReadPermissionIsRefused)
{
    const std::string path = PathOf("secret.txt");
    WriteBytes(path, "hidden\n");
    fs::permissions(path, fs::perms::none);
    const int result = RunInChild(true, [&] {
        if (FileIsReadable(path))
            return 1;
        try {
            CTextFileReader reader(path);
            return 2;
        } catch (const CFileError& error) {
            return error.GetCause() == Cause::AccessDenied ? 0 : 3;
        }
    });
    EXPECT_EQ(result, 0);
}

// --- errors --------------------------------------------------------------------

TEST(FileError, MessagesNameThePath)
{
    const std::pair<Cause, const char*> cases[] = {
        {Cause::Generic, "An unexpected error occurred while accessing a/b.xlo."},
        {Cause::FileNotFound, "a/b.xlo was not found."},
        {Cause::BadPath, "a/b.xlo contains an incorrect path."},
        {Cause::TooManyOpenFiles, "Could not open a/b.xlo because there are too many open files."},
        {Cause::AccessDenied, "Access to a/b.xlo was denied."},
        {Cause::DiskFull, "There is not enough space on the disk to write a/b.xlo."},
        {Cause::HardIO, "A hardware I/O error was reported while accessing a/b.xlo."},
        {Cause::SharingViolation, "A sharing violation occurred while accessing a/b.xlo."},
        {Cause::EndOfFile, "An attempt was made to access a/b.xlo past its end."},
    };
    for (const auto& [cause, message] : cases) {
        const CFileError error(cause, "a/b.xlo");
        EXPECT_STREQ(error.what(), message);
        EXPECT_EQ(error.GetCause(), cause);
        EXPECT_EQ(error.GetPath(), "a/b.xlo");
    }
    // A path that itself holds "%1" is not expanded again.
    EXPECT_STREQ(CFileError(Cause::FileNotFound, "%1.txt").what(), "%1.txt was not found.");
}

TEST(FileError, ErrnoValuesMapToCauses)
{
    const std::pair<int, Cause> cases[] = {
        {ENOENT, Cause::FileNotFound},     {ENOTDIR, Cause::BadPath},
        {ENAMETOOLONG, Cause::BadPath},    {EISDIR, Cause::BadPath},
        {EACCES, Cause::AccessDenied},     {EPERM, Cause::AccessDenied},
        {EROFS, Cause::AccessDenied},      {EMFILE, Cause::TooManyOpenFiles},
        {ENFILE, Cause::TooManyOpenFiles}, {ENOSPC, Cause::DiskFull},
        {EDQUOT, Cause::DiskFull},         {EIO, Cause::HardIO},
        {EINVAL, Cause::Generic},          {EFBIG, Cause::Generic},
        {0, Cause::Generic},
    };
    for (const auto& [error, cause] : cases)
        EXPECT_EQ(CFileError::FromErrno(error), cause) << "errno " << error;
}

// --- writing -------------------------------------------------------------------

TEST(TextConversion, OnlyLineFeedsChange)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a\nb", "a\r\nb"},
        {"\n\n", "\r\n\r\n"},
        {"already\r\n", "already\r\r\n"},
        {"lone\rcr", "lone\rcr"},
        {"nul\0\n"s, "nul\0\r\n"s},
    };
    for (const auto& [text, converted] : cases)
        EXPECT_EQ(ToCrLf(text), converted);
}

TEST_F(TextFileTest, WriterStoresLineFeedsAsCrLf)
{
    using namespace std::string_literals;
    const std::string path = PathOf("out.xlo");
    {
        CTextFileWriter writer(path);
        writer.Write("<xalo>\n  <seq>");
        writer.Write("");
        writer.Write("\n\r\n\0end\n"s);
        writer.Commit();
    }
    EXPECT_EQ(ReadBytes(path), "<xalo>\r\n  <seq>\r\n\r\r\n\0end\r\n"s);
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"out.xlo"});
}

TEST_F(TextFileTest, OldFileStaysUntilCommitAndKeepsItsPermissions)
{
    const std::string path = PathOf("script.xlo");
    WriteBytes(path, "old\r\n");
    fs::permissions(path, fs::perms(0640));
    {
        CTextFileWriter writer(path);
        writer.Write("new\n");
        EXPECT_EQ(ReadBytes(path), "old\r\n");
        // The text waits beside the target, under a name made from it.
        const auto names = Names(m_folder);
        ASSERT_EQ(names.size(), 2u);
        const std::string& temp = names[0] == "script.xlo" ? names[1] : names[0];
        EXPECT_NE(temp.find("script.xlo"), std::string::npos) << temp;
        writer.Commit();
    }
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"script.xlo"});
}

TEST_F(TextFileTest, NewFileGetsTheDefaultPermissions)
{
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{0}}) {
        const std::string path = PathOf("fresh" + std::to_string(mask) + ".html");
        const mode_t previous = umask(mask);
        {
            CTextFileWriter writer(path);
            writer.Write("x");
            writer.Commit();
        }
        umask(previous);
        EXPECT_EQ(ModeOf(path), 0666u & ~mask) << "umask " << mask;
    }
}

TEST_F(TextFileTest, UncommittedWriterLeavesNoTrace)
{
    const std::string kept = PathOf("kept.xlo");
    WriteBytes(kept, "keep me\r\n");
    {
        CTextFileWriter writer(kept);
        writer.Write("never\n");
    }
    {
        CTextFileWriter writer(PathOf("never.xlo"));
        writer.Write("never\n");
    }
    EXPECT_EQ(ReadBytes(kept), "keep me\r\n");
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"kept.xlo"});
}

TEST_F(TextFileTest, WriterRefusesBadTargets)
{
    WriteBytes(PathOf("file"), "");
    const std::pair<std::string, Cause> cases[] = {
        {PathOf("no/such/folder/x.xlo"), Cause::BadPath},
        {PathOf("file/x.xlo"), Cause::BadPath},
        {PathOf("folder/"), Cause::BadPath},
    };
    for (const auto& [path, cause] : cases) {
        try {
            CTextFileWriter writer(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const CFileError& error) {
            EXPECT_EQ(error.GetCause(), cause) << path;
            EXPECT_EQ(std::string(error.what()), path + " contains an incorrect path.");
        }
    }
}

TEST_F(TextFileTest, TargetThatIsAFolderFailsAtCommitAndStays)
{
    const std::string path = PathOf("taken");
    fs::create_directory(path);
    WriteBytes(fs::path(path) / "inside.txt", "inner");
    try {
        CTextFileWriter writer(path);
        writer.Write("text\n");
        writer.Commit();
        ADD_FAILURE() << "a folder was replaced";
    } catch (const CFileError& error) {
        EXPECT_EQ(error.GetCause(), Cause::BadPath);
    }
    EXPECT_EQ(ReadBytes(fs::path(path) / "inside.txt"), "inner");
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"taken"});
}

TEST_F(TextFileTest, SaveIntoAReadOnlyFolderLeavesTheOldFile)
{
    using namespace std::string_literals;
    const fs::path locked = m_folder / "locked";
    fs::create_directory(locked);
    const std::string path = (locked / "script.xlo").string();
    const std::string old = "<xalo>\r\n\0old</xalo>\r\n"s;
    WriteBytes(path, old);
    fs::permissions(locked, fs::perms(0555));

    EXPECT_EQ(SaveInChild(path, "new text\n", true), 10 + static_cast<int>(Cause::AccessDenied));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Names(locked), std::vector<std::string>{"script.xlo"});
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const std::string path = PathOf("big.xlo");
    const std::string old = "small old file\r\n";
    WriteBytes(path, old);
    // The child may not write more than 4 KiB to any file.
    const int result = RunInChild(false, [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 98;
        try {
            CTextFileWriter writer(path);
            for (int i = 0; i < 100; ++i)
                writer.Write(std::string(1000, 'x') + "\n");
            writer.Commit();
            return 0;
        } catch (const CFileError& error) {
            return 10 + static_cast<int>(error.GetCause());
        }
    });
    EXPECT_EQ(result, 10 + static_cast<int>(Cause::Generic));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"big.xlo"});
}

TEST_F(TextFileTest, WriterIsSpentAfterCommit)
{
    const std::string path = PathOf("once.txt");
    CTextFileWriter writer(path);
    writer.Write("one\n");
    writer.Commit();
    EXPECT_THROW(writer.Write("two\n"), CFileError);
    EXPECT_THROW(writer.Commit(), CFileError);
    EXPECT_EQ(ReadBytes(path), "one\r\n");
}

}  // namespace
