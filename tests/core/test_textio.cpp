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
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "textio/FileError.h"
#include "textio/ReplacementFile.h"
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
            if (fs::is_directory(entry.symlink_status()))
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

// A pipe would block the opening or never end, a device like /dev/zero
// never ends: neither is read at all. The child ends itself if the refusal
// ever comes too late.
TEST_F(TextFileTest, WhatIsNotARegularFileIsRefusedBeforeReading)
{
    const std::string pipe = PathOf("pipe.xlo");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    fs::create_symlink("pipe.xlo", PathOf("to-pipe.xlo"));
    fs::create_directory(PathOf("folder.xlo"));
    fs::create_symlink("folder.xlo", PathOf("to-folder.xlo"));
    const std::pair<std::string, Cause> cases[] = {
        {pipe, Cause::NotRegularFile},
        {PathOf("to-pipe.xlo"), Cause::NotRegularFile},
        {PathOf("folder.xlo"), Cause::BadPath},
        {PathOf("to-folder.xlo"), Cause::BadPath},
    };
    for (const auto& [path, cause] : cases) {
        const int result = RunInChild(false, [&, cause = cause, &path = path] {
            alarm(10);
            if (FileIsReadable(path))
                return 1;
            for (const auto& open : std::vector<std::function<void()>>{
                     [&] { CTextFileReader reader(path); },
                     [&] { ReadAllLines(path); },
                 }) {
                try {
                    open();
                    return 2;
                } catch (const CFileError& error) {
                    if (error.GetCause() != cause || error.GetPath() != path)
                        return 3;
                }
            }
            return 0;
        });
        EXPECT_EQ(result, 0) << path;
    }
    EXPECT_STREQ(CFileError(Cause::NotRegularFile, pipe).what(), (pipe + " is not a regular file.").c_str());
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
        {Cause::NotRegularFile, "a/b.xlo is not a regular file."},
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
        {ELOOP, Cause::BadPath},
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
        // The text waits unnamed, or under a name that marks it as this
        // target's temporary.
        for (const std::string& name : Names(m_folder))
            EXPECT_TRUE(name == "script.xlo" || name.rfind(TemporaryNamePrefix("script.xlo"), 0) == 0)
                << name;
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

// --- links, special files, owners ----------------------------------------------

TEST_F(TextFileTest, SaveThroughLinksReplacesTheFileTheyLeadTo)
{
    fs::create_directory(m_folder / "real");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;   // name, what it says
        std::string saved;                                        // the path saved to
        std::string file;                                         // the file it leads to
        bool exists;
    };
    const Case cases[] = {
        {"link to a file", {{"link.xlo", "real/a.xlo"}}, "link.xlo", "real/a.xlo", true},
        {"chain of links", {{"first.xlo", "second.xlo"}, {"second.xlo", "real/b.xlo"}}, "first.xlo",
         "real/b.xlo", true},
        {"absolute link", {{"absolute.xlo", PathOf("real/c.xlo")}}, "absolute.xlo", "real/c.xlo", true},
        {"relative to the link's folder", {{"real/up.xlo", "../d.xlo"}}, "real/up.xlo", "d.xlo", true},
        {"dangling link", {{"new.xlo", "real/e.xlo"}}, "new.xlo", "real/e.xlo", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.exists) {
            WriteBytes(PathOf(c.file), "old\r\n");
            fs::permissions(PathOf(c.file), fs::perms(0640));
        }
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, PathOf(name));

        CTextFileWriter writer(PathOf(c.saved));
        writer.Write("new\n");
        writer.Commit();

        EXPECT_EQ(ReadBytes(PathOf(c.file)), "new\r\n");
        if (c.exists) {
            EXPECT_EQ(ModeOf(PathOf(c.file)), 0640u);
        }
        for (const auto& [name, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(PathOf(name))) << name;
            EXPECT_EQ(fs::read_symlink(PathOf(name)).string(), target) << name;
        }
    }
    for (const fs::path& folder : {m_folder, m_folder / "real"})
        for (const std::string& name : Names(folder))
            EXPECT_EQ(name.find(".korvel-"), std::string::npos) << name;
}

// Replacing a pipe, a device or a folder would destroy it: such a target is
// refused before anything is created.
TEST_F(TextFileTest, SaveRefusesTargetsThatAreNotRegularFiles)
{
    ASSERT_EQ(mkfifo(PathOf("pipe.xlo").c_str(), 0644), 0);
    fs::create_symlink("pipe.xlo", PathOf("to-pipe.xlo"));
    fs::create_directory(PathOf("folder.xlo"));
    WriteBytes(PathOf("folder.xlo/inside.txt"), "inner");
    fs::create_symlink("folder.xlo", PathOf("to-folder.xlo"));
    fs::create_symlink("loop-b.xlo", PathOf("loop-a.xlo"));
    fs::create_symlink("loop-a.xlo", PathOf("loop-b.xlo"));
    const std::vector<std::string> before = Names(m_folder);
    const std::pair<std::string, Cause> cases[] = {
        {PathOf("pipe.xlo"), Cause::NotRegularFile},
        {PathOf("to-pipe.xlo"), Cause::NotRegularFile},
        {PathOf("folder.xlo"), Cause::BadPath},
        {PathOf("to-folder.xlo"), Cause::BadPath},
        {PathOf("loop-a.xlo"), Cause::BadPath},
    };
    for (const auto& [path, cause] : cases) {
        try {
            CTextFileWriter writer(path);
            writer.Write("text\n");
            writer.Commit();
            ADD_FAILURE() << path << " was replaced";
        } catch (const CFileError& error) {
            EXPECT_EQ(error.GetCause(), cause) << path;
            EXPECT_EQ(error.GetPath(), path);
        }
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(PathOf("pipe.xlo"))));
    EXPECT_TRUE(fs::is_symlink(PathOf("to-pipe.xlo")));
    EXPECT_TRUE(fs::is_symlink(PathOf("to-folder.xlo")));
    EXPECT_EQ(ReadBytes(PathOf("folder.xlo/inside.txt")), "inner");
    EXPECT_EQ(Names(PathOf("folder.xlo")), std::vector<std::string>{"inside.txt"});
    EXPECT_EQ(Names(m_folder), before);
}

TEST_F(TextFileTest, SaveKeepsTheOwnerAndGroupOrWritesInPlace)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "handing files to other users needs root";
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    constexpr gid_t kUsers = 100;
    fs::permissions(m_folder, fs::perms(0777));
    const struct {
        const char* what;
        uid_t ownerBefore;
        gid_t groupBefore;
        bool byNobody;   // saved by nobody, a member of kUsers; else by root
        uid_t ownerAfter;
        gid_t groupAfter;
        bool inPlace;    // the same file afterwards, not a new one in its place
    } cases[] = {
        {"root keeps any owner and group", kNobody, kUsers, false, kNobody, kUsers, false},
        {"a user keeps their own file's group", kNobody, kUsers, true, kNobody, kUsers, false},
        {"another's file that the user may write is written in place", 0, kUsers, true, 0, kUsers, true},
        {"another's file that the user may not write is replaced, keeping what the user may", 0, 0, true,
         kNobody, kNoGroup, false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = PathOf("owned" + std::to_string(++number) + ".xlo");
        WriteBytes(path, "old\r\n");
        ASSERT_EQ(chown(path.c_str(), c.ownerBefore, c.groupBefore), 0);
        ASSERT_EQ(chmod(path.c_str(), 0664), 0);
        struct stat before {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        const int result = RunInChild(false, [&] {
            const gid_t groups[] = {kUsers};
            if (c.byNobody && (setgroups(1, groups) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0))
                return 99;
            try {
                CTextFileWriter writer(path);
                writer.Write("new\n");
                writer.Commit();
                return 0;
            } catch (const CFileError& error) {
                return 10 + static_cast<int>(error.GetCause());
            }
        });
        ASSERT_EQ(result, 0);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.ownerAfter);
        EXPECT_EQ(info.st_gid, c.groupAfter);
        EXPECT_EQ(info.st_mode & 07777, 0664u);
        EXPECT_EQ(info.st_ino == before.st_ino, c.inPlace);
        EXPECT_EQ(ReadBytes(path), "new\r\n");
    }
    EXPECT_EQ(Names(m_folder), (std::vector<std::string>{"owned1.xlo", "owned2.xlo", "owned3.xlo", "owned4.xlo"}))
        << "no copy of an old file stays";
}

// --- saves that die --------------------------------------------------------------

// A save killed at any moment leaves the old file or the new one whole, and
// whatever it left in the folder is gone after the next save.
TEST_F(TextFileTest, KilledSavesLeaveNothingTheNextSaveKeeps)
{
    const std::string path = PathOf("big.xlo");
    const std::string old(1 << 20, 'o');
    const std::string text(4 << 20, 'n');   // no line end: saved as it is
    const std::string prefix = TemporaryNamePrefix("big.xlo");
    WriteBytes(path, old);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // The first round stops with the text written; the others save
            // again and again until the kill falls anywhere.
            close(started[0]);
            for (bool first = true;; first = false) {
                try {
                    CTextFileWriter writer(path);
                    writer.Write(text);
                    if (first && (round == 0 || write(started[1], "s", 1) != 1))
                        break;
                    writer.Commit();
                } catch (const CFileError&) {
                    _exit(1);
                }
            }
            if (write(started[1], "s", 1) == 1)
                pause();
            _exit(2);
        }
        ASSERT_GT(pid, 0);
        close(started[1]);
        char signal = 0;
        EXPECT_EQ(read(started[0], &signal, 1), 1);
        close(started[0]);
        usleep(static_cast<useconds_t>(round * 4000));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

        const std::string now = ReadBytes(path);
        EXPECT_TRUE(now == old || now == text) << "a file of " << now.size() << " bytes";
        for (const std::string& name : Names(m_folder))
            EXPECT_TRUE(name == "big.xlo" || name.rfind(prefix, 0) == 0) << name;

        CTextFileWriter writer(path);
        writer.Write(old);
        writer.Commit();
        EXPECT_EQ(Names(m_folder), std::vector<std::string>{"big.xlo"});
    }
}

TEST_F(TextFileTest, NextSaveRemovesOnlyTheTemporariesOfDeadSaves)
{
    const std::string path = PathOf("script.xlo");
    WriteBytes(path, "old\r\n");
    const std::string prefix = TemporaryNamePrefix("script.xlo");
    // As saves that died leave them: named after the target, and unlocked.
    for (const std::string& name : {prefix + "AbC123", prefix + "zzzzzz"})
        WriteBytes(PathOf(name), "partial");
    // Not left by a dead save of this target.
    const std::string held = prefix + "Held01";   // a living save's
    std::vector<std::string> kept = {
        "script.xlo",
        held,
        TemporaryNamePrefix("other.xlo") + "AbC123",   // another target's
        prefix + "AbC1234",                          // longer
        prefix + "AbC12",                            // shorter
        prefix + "AbC-12",                           // not of the alphabet
        "script.xlo.korvel-AbC123",                  // not hidden
        prefix + "Folder",                           // a folder
        prefix + "Link01",                           // a link, to a file of the user's
        "victim.txt",
    };
    for (const std::string& name : kept)
        if (name != "script.xlo" && name != prefix + "Folder" && name != prefix + "Link01")
            WriteBytes(PathOf(name), "keep");
    fs::create_directory(PathOf(prefix + "Folder"));
    fs::create_symlink("victim.txt", PathOf(prefix + "Link01"));

    int locked[2];
    int release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(locked[0]);
        close(release[1]);
        const int fd = open(PathOf(held).c_str(), O_RDWR);
        char done = 0;
        if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(locked[1], "l", 1) != 1 || read(release[0], &done, 1) < 0)
            _exit(1);
        _exit(0);
    }
    ASSERT_GT(pid, 0);
    close(locked[1]);
    close(release[0]);
    char signal = 0;
    ASSERT_EQ(read(locked[0], &signal, 1), 1);

    CTextFileWriter writer(path);
    writer.Write("new\n");
    writer.Commit();

    close(release[1]);
    close(locked[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(status, 0);

    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(m_folder), kept);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(ReadBytes(PathOf("victim.txt")), "keep");
}

}  // namespace
