// Text files: line splitting on read, CR LF on write, file errors with
// their messages, and saving that never damages the old file.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "textio/DataFolder.h"
#include "textio/FileError.h"
#include "textio/ReplacementFile.h"
#include "textio/TextFile.h"

namespace fs = std::filesystem;
using Cause = CFileError::Cause;

namespace {

std::string ReadBytes(const fs::path& path)
{
    // A file that cannot be opened reads as an empty string, so where absence matters the tests
    // look at the folder's names as well.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Truncates and rewrites an existing file in place, so its permissions, owner and links stay.
    // The stream is flushed and closed on return; errors are not reported.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

mode_t ModeOf(const fs::path& path)
{
    // `stat` follows links, so this is the mode of the file a link leads to. The mask drops the
    // file type and keeps the permission, set-id and sticky bits.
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
    // Reading once more after the end must again give false, not start over or repeat the last
    // line.
    EXPECT_FALSE(reader.ReadLine(line)) << "the end stays the end";
    return lines;
}

// The same through the views, each copied before the next read.
std::vector<std::string> ReadWithViews(const std::string& path)
{
    CTextFileReader reader(path);
    std::vector<std::string> lines;
    // The view is used up to the next `ReadLine` and no longer; `emplace_back` makes a string of
    // its own from it.
    std::string_view line;
    while (reader.ReadLine(line))
        lines.emplace_back(line);
    EXPECT_FALSE(reader.ReadLine(line)) << "the end stays the end";
    return lines;
}

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process and returns its exit code. With
// `unprivileged`, a root process first becomes nobody, so that folder
// permissions apply to it.
int RunInChild(bool unprivileged, const std::function<int()>& body)
{
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once the user id is given up, the process no longer has the right
        // to change its group. 99 tells a failed switch from the codes the bodies return.
        if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(99);
        // `_exit` skips destructors, exit handlers and the parent's fixture cleanup. A failed
        // expectation in the child would not reach the parent, so a body reports through its
        // return value. It must also catch its own exceptions, or one would unwind into the
        // child's copy of the test runner.
        _exit(body());
    }
    int status = 0;
    // A child ended by a signal, such as an alarm or an abort, gives -1, which matches none of the
    // expected codes.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// What a child reports: 0 for no error, else 10 + the cause.
int SaveInChild(const std::string& path, const std::string& text, bool unprivileged,
                const std::string& spareFolder = UserDataFolder())
{
    return RunInChild(unprivileged, [&] {
        try {
            CTextFileWriter writer(path, CTextFileWriter::Durability::SyncToDisk, spareFolder);
            writer.Write(text);
            writer.Commit();
            return 0;
        } catch (const CFileError& error) {
            // The offset of 10 keeps the first cause, whatever its number, apart from success.
            return 10 + static_cast<int>(error.GetCause());
        }
    });
}

class TextFileTest : public ::testing::Test {
protected:
    TextFileTest()
    {
        // `mkdtemp` replaces the X's in the buffer it is given, so it needs a writable string and
        // not a literal.
        std::string pattern = fs::path(::testing::TempDir()) / "korvel-textio-XXXXXX";
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "no temporary folder";
        m_folder = pattern;
        // Children that run as another user must be able to reach it.
        fs::permissions(m_folder, fs::perms(0755));
    }
    // Some tests take the write permission from folders. Unless it is given back, `remove_all`
    // could not delete what is inside them when run by an ordinary user.
    ~TextFileTest() override
    {
        // The iterator enters a folder on its next step, after the loop body has restored the
        // owner's rights. `symlink_status` keeps a link to a folder from being treated as that
        // folder.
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
        // The order of a directory listing is unspecified. Hidden names are included, so a
        // leftover temporary shows up in the comparisons.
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
    // A line ends at LF, and one CR directly before it goes too: "a\r\r\n" gives "a\r". A final
    // line end opens no further line, so "\n" is one empty line and an empty file has none. The
    // `s` suffix keeps literals with NUL bytes whole.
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
        // The copying overload, the view overload and `ReadAllLines` must agree on every case.
        EXPECT_EQ(ReadWithReader(path), c.lines) << c.what;
        EXPECT_EQ(ReadWithViews(path), c.lines) << c.what;
        EXPECT_EQ(ReadAllLines(path), c.lines) << c.what;
    }
}

// Three bytes EF BB BF at the very start are a mark some editors write, not
// text; anywhere else they are text like any other.
TEST_F(TextFileTest, ByteOrderMarkAtTheVeryStartIsNoText)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        // Whether the reader should report a mark. A partial mark, or a whole one anywhere but at
        // the start, counts as text.
        bool mark;
    };
    // The literal is split before "b" because b is a hex digit and would otherwise be read as part
    // of the \xBF escape.
    const Case cases[] = {
        {"mark before the first line", "\xEF\xBB\xBF<xalo>\r\n</xalo>", {"<xalo>", "</xalo>"}, true},
        {"only the mark", "\xEF\xBB\xBF", {}, true},
        {"mark and an empty line", "\xEF\xBB\xBF\r\n", {""}, true},
        {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBFx\n", {"\xEF\xBB\xBFx"}, true},
        {"mark after the start", " \xEF\xBB\xBFx\n", {" \xEF\xBB\xBFx"}, false},
        {"mark on the second line", "a\n\xEF\xBB\xBF" "b\n", {"a", "\xEF\xBB\xBF" "b"}, false},
        {"part of a mark", "\xEF\xBBx\n", {"\xEF\xBBx"}, false},
        {"the first two bytes only", "\xEF\xBB", {"\xEF\xBB"}, false},
    };
    for (const Case& c : cases) {
        const std::string path = PathOf("marked.txt");
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadWithReader(path), c.lines) << c.what;
        EXPECT_EQ(ReadWithViews(path), c.lines) << c.what;
        EXPECT_EQ(ReadAllLines(path), c.lines) << c.what;
        // The mark is known as soon as the file is open: this reader has not read a single line.
        EXPECT_EQ(CTextFileReader(path).HadByteOrderMark(), c.mark) << c.what;
    }
}

TEST_F(TextFileTest, LongFilesSplitTheSameWhereverTheBlocksEnd)
{
    // Line lengths and ends vary so that CR LF pairs, lone CRs and line
    // starts fall on every kind of position, including a few very long lines.
    std::vector<std::string> expected;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 612 in a scattered order; the largest product, about 158 million,
        // still fits an int.
        std::string line(static_cast<std::size_t>((i * 7919) % 613), static_cast<char>('a' + i % 26));
        // This picks i = 1, 5001, 10001 and 15001, lines of 300001 to 315001 bytes.
        if (i % 5000 == 1)
            line.assign(300000 + i, 'L');
        // A CR with no LF after it must stay inside its line.
        if (i % 11 == 0)
            line += "\rmid";
        expected.push_back(line);
        // Two lines in three end in CR LF and the third in LF alone.
        bytes += line + (i % 3 ? "\r\n" : "\n");
    }
    // The file ends in a CR that no LF follows, so it stays text.
    bytes += "tail\r";
    expected.push_back("tail\r");
    const std::string path = PathOf("long.txt");
    WriteBytes(path, bytes);

    const auto read = ReadWithReader(path);
    ASSERT_EQ(read.size(), expected.size());
    // Comparing line by line names the first line that differs, where a failed comparison of the
    // whole vectors would bury it in megabytes of output.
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
    // A folder, and a path that uses a file as a folder, are bad paths. An empty path counts as
    // not found, and its message then begins with the blank.
    const Case cases[] = {
        {PathOf("missing.txt"), Cause::FileNotFound, PathOf("missing.txt") + " was not found."},
        {PathOf("folder"), Cause::BadPath, PathOf("folder") + " contains an incorrect path."},
        {PathOf("plain.txt/inner.txt"), Cause::BadPath,
         PathOf("plain.txt/inner.txt") + " contains an incorrect path."},
        {"", Cause::FileNotFound, " was not found."},
    };
    for (const Case& c : cases) {
        // Both ways of opening must throw by themselves: the reader does so in its constructor,
        // before any line is asked for.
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
        // `FileIsReadable` answers false for the same paths instead of throwing.
        EXPECT_FALSE(FileIsReadable(c.path)) << c.path;
    }
    EXPECT_TRUE(FileIsReadable(PathOf("plain.txt")));
    WriteBytes(PathOf("empty.txt"), "");
    // Having nothing to read does not make a file unreadable.
    EXPECT_TRUE(FileIsReadable(PathOf("empty.txt")));
}

TEST_F(TextFileTest, FileWithoutReadPermissionIsRefused)
{
    const std::string path = PathOf("secret.txt");
    WriteBytes(path, "hidden\n");
    fs::permissions(path, fs::perms::none);
    // Permissions do not stop root, so the check runs as nobody when the tests run as root. The
    // codes are 1 for wrongly readable, 2 for opened and 3 for the wrong cause.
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
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does so
    // here.
    const std::string pipe = PathOf("pipe.xlo");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    fs::create_symlink("pipe.xlo", PathOf("to-pipe.xlo"));
    fs::create_directory(PathOf("folder.xlo"));
    fs::create_symlink("folder.xlo", PathOf("to-folder.xlo"));
    // The links are judged by what they lead to, so each gets the same cause as its target.
    const std::pair<std::string, Cause> cases[] = {
        {pipe, Cause::NotRegularFile},
        {PathOf("to-pipe.xlo"), Cause::NotRegularFile},
        {PathOf("folder.xlo"), Cause::BadPath},
        {PathOf("to-folder.xlo"), Cause::BadPath},
    };
    for (const auto& [path, cause] : cases) {
        // The init-captures are there because C++17 lambdas cannot capture structured bindings
        // directly.
        const int result = RunInChild(false, [&, cause = cause, &path = path] {
            // If one of the calls below blocks, SIGALRM ends the child after ten seconds.
            // `RunInChild` then returns -1 and the test fails instead of hanging.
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
    // `what()` has to be the full sentence with the path filled in, and the cause and the path
    // must also stay available separately for callers.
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
    // Values without a cause of their own, 0 among them, become Generic. EFBIG matters further
    // down: it is the error of a write past the file size limit, so those tests expect Generic.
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
    // Text that already holds CR LF gets a second CR, since the conversion looks at the LF alone.
    // That keeps the text exact: on reading, one CR goes with the LF and the other comes back as a
    // character.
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
        // The text arrives in pieces, one of them empty, and the conversion must come out as if it
        // had been written at once.
        writer.Write("<xalo>\n  <seq>");
        writer.Write("");
        writer.Write("\n\r\n\0end\n"s);
        writer.Commit();
    }
    // The given CR stays in front of the added one, hence the CR CR LF, and the NUL neither ends
    // the text nor gets lost.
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
        // Until the commit, anyone who opens the file must see the old text.
        EXPECT_EQ(ReadBytes(path), "old\r\n");
        // The text waits unnamed, or under a name that marks it as this
        // target's temporary.
        for (const std::string& name : Names(m_folder))
            EXPECT_TRUE(name == "script.xlo" || name.rfind(TemporaryNamePrefix("script.xlo"), 0) == 0)
                << name;
        writer.Commit();
    }
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    // The new content is in a new file, so the old mode has to be carried over; the default would
    // have followed the umask.
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"script.xlo"});
}

TEST_F(TextFileTest, NewFileGetsTheDefaultPermissions)
{
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{0}}) {
        const std::string path = PathOf("fresh" + std::to_string(mask) + ".html");
        // The umask belongs to the whole process, so it is put back before the check and before
        // other tests run.
        const mode_t previous = umask(mask);
        {
            CTextFileWriter writer(path);
            writer.Write("x");
            writer.Commit();
        }
        umask(previous);
        // The mode an ordinary newly created file gets: 0644 for mask 022, 0640 for 027 and 0666
        // for 0.
        EXPECT_EQ(ModeOf(path), 0666u & ~mask) << "umask " << mask;
    }
}

TEST_F(TextFileTest, UncommittedWriterLeavesNoTrace)
{
    const std::string kept = PathOf("kept.xlo");
    WriteBytes(kept, "keep me\r\n");
    {
        // Leaving the scope without `Commit` gives the save up, as happens when an exception
        // passes through a caller.
        CTextFileWriter writer(kept);
        writer.Write("never\n");
    }
    {
        CTextFileWriter writer(PathOf("never.xlo"));
        writer.Write("never\n");
    }
    // A file with a second link is written in place: given up part-way, it
    // gets its old content back.
    const std::string linked = PathOf("linked.xlo");
    WriteBytes(linked, "keep me too\r\n");
    fs::create_hard_link(linked, PathOf("link.xlo"));
    {
        CTextFileWriter writer(linked);
        // Enough text that part of it has to reach the disk before the writer goes. The check
        // below proves that the old content really was overwritten and had to be restored.
        writer.Write(std::string(200000, 'n'));
        EXPECT_NE(ReadBytes(linked), "keep me too\r\n") << "written into";
    }
    EXPECT_EQ(ReadBytes(kept), "keep me\r\n");
    EXPECT_EQ(ReadBytes(linked), "keep me too\r\n");
    // The target that did not exist before has not come into being, and no temporary or safety
    // copy is left.
    EXPECT_EQ(Names(m_folder), (std::vector<std::string>{"kept.xlo", "link.xlo", "linked.xlo"}));
}

TEST_F(TextFileTest, WriterRefusesBadTargets)
{
    WriteBytes(PathOf("file"), "");
    // A missing folder on the way to a new file is a bad path here, although a missing file gives
    // FileNotFound on reading.
    const std::pair<std::string, Cause> cases[] = {
        {PathOf("no/such/folder/x.xlo"), Cause::BadPath},
        {PathOf("file/x.xlo"), Cause::BadPath},
        {PathOf("folder/"), Cause::BadPath},
    };
    for (const auto& [path, cause] : cases) {
        try {
            CTextFileWriter writer(path);
            // Reached when the constructor accepts the path: the refusal must come before the
            // caller writes anything.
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
    // The NUL in the old content makes sure that the whole file is compared and not just a C
    // string.
    const std::string old = "<xalo>\r\n\0old</xalo>\r\n"s;
    WriteBytes(path, old);
    // Without write permission on the folder no name in it can be added, replaced or removed. The
    // file's own mode stays as it was.
    fs::permissions(locked, fs::perms(0555));

    // The child's code carries the cause, so this also proves that the save was refused for the
    // right reason and did not just crash.
    EXPECT_EQ(SaveInChild(path, "new text\n", true), 10 + static_cast<int>(Cause::AccessDenied));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Names(locked), std::vector<std::string>{"script.xlo"});
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const std::string path = PathOf("big.xlo");
    const std::string old = "small old file\r\n";
    // A small save fails on its last block; a large one on a block that the
    // writer hands on while it converts the next; one of whole blocks on the
    // last block the helper writes, which only the commit waits for (66
    // lines fill a block, a line is 1002 bytes on the disk).
    const struct {
        int lines;
        // The first two limits fall far short of the 100200 and 4008000 bytes to be written. The
        // third is 1320 * 1002 - 1 = 1322639, one byte less than the whole text, so the very last
        // write fails.
        rlim_t limit;
    } cases[] = {{100, 4096}, {4000, 1536 * 1024}, {66 * 20, 66 * 20 * 1002 - 1}};
    for (const auto& c : cases) {
        WriteBytes(path, old);
        // The child may not write more than the limit to any file.
        const int result = RunInChild(false, [&] {
            // By default SIGXFSZ would kill the child. Ignored, it lets the write fail with EFBIG,
            // which the writer must turn into an exception.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            // The limit is set in the child, so the parent can still write files of its own. 98
            // tells a failed set-up from the writer's errors.
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 98;
            try {
                CTextFileWriter writer(path);
                // The error may come out of a later `Write` or out of `Commit`; the test accepts
                // either, as both stand in the same try block.
                for (int i = 0; i < c.lines; ++i)
                    writer.Write(std::string(1000, 'x') + "\n");
                writer.Commit();
                return 0;
            } catch (const CFileError& error) {
                return 10 + static_cast<int>(error.GetCause());
            }
        });
        EXPECT_EQ(result, 10 + static_cast<int>(Cause::Generic)) << c.lines << " lines";
        EXPECT_EQ(ReadBytes(path), old) << c.lines << " lines";
        EXPECT_EQ(Names(m_folder), std::vector<std::string>{"big.xlo"}) << c.lines << " lines";
    }
}

// Many blocks, in pieces of every size: a new file and one written in place
// (it has a second link) get the same bytes in the same order.
TEST_F(TextFileTest, LargeTextArrivesWholeAndInOrder)
{
    std::string text;
    // The number in front makes lines distinguishable, so swapped or repeated blocks would show.
    // The varying length keeps line ends from falling at regular distances.
    for (int i = 0; text.size() < 5'000'000; ++i)
        text += "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '.') + "\n";
    const std::string linked = PathOf("linked.xlo");
    WriteBytes(linked, "old\r\n");
    fs::create_hard_link(linked, PathOf("link.xlo"));
    for (const std::string& path : {PathOf("new.xlo"), linked}) {
        {
            CTextFileWriter writer(path);
            std::size_t at = 0;
            // Pieces of 1, 4, 13, 40, 121 bytes and so on, wrapped to stay between 1 and 200003. A
            // piece is at least one byte, so the loop ends.
            for (std::size_t piece = 1; at < text.size(); piece = piece * 3 % 200'003 + 1) {
                // `substr` shortens the last piece to what is left; `at` may then pass the end,
                // which the loop condition allows for.
                writer.Write(std::string_view(text).substr(at, piece));
                at += piece;
            }
            writer.Commit();
        }
        // Compared inside EXPECT_TRUE so that a failure does not print two texts of five
        // megabytes.
        EXPECT_TRUE(ReadBytes(path) == ToCrLf(text)) << path;
    }
    // The other name shows the new text as well, which it would not if the file had been replaced.
    EXPECT_EQ(ReadBytes(PathOf("link.xlo")), ToCrLf(text));
}

// The temporary's name adds to the target's: it must still fit the folder,
// and still be told apart from the temporaries of other targets.
TEST(TemporaryNames, FitTheFolderAndBelongToOneTarget)
{
    // 255 is the usual limit of a folder; the smaller ones force names to be shortened much
    // earlier.
    for (const std::size_t nameMax : {std::size_t{255}, std::size_t{143}, std::size_t{32}}) {
        for (std::size_t length = 1; length <= nameMax; ++length) {
            const std::string name(length, 'n');
            std::string other = name;
            // The two names differ in their last character alone, the part that plain cutting
            // would lose first.
            other.back() = 'o';
            const std::string prefix = TemporaryNamePrefix(name, nameMax);
            ASSERT_FALSE(prefix.empty()) << length;
            // The 6 are the characters that follow the prefix in a temporary's name, such as
            // "AbC123".
            EXPECT_LE(prefix.size() + 6, nameMax) << length;
            EXPECT_EQ(prefix.front(), '.') << "hidden";
            // If two targets shared a prefix, a save of one could take the other's temporary for
            // its own leftover and remove it.
            EXPECT_NE(prefix, TemporaryNamePrefix(other, nameMax)) << length;
            // The leading dot, ".korvel-" and the six characters add 1 + 8 + 6 = 15 bytes. With a
            // limit of 255, names up to 240 bytes therefore appear whole.
            if (length + 15 <= nameMax) {
                EXPECT_EQ(prefix, "." + name + ".korvel-");
            }
            EXPECT_LE(CopyNamePrefix(name, nameMax).size() + 6, nameMax) << length;
        }
    }
    // 10 + 15 = 25 bytes fit into 31, so nothing is shortened.
    EXPECT_EQ(TemporaryNamePrefix("script.xlo", 31), ".script.xlo.korvel-");
    // 20 + 15 = 35 bytes do not fit, and the shortened form does not fit into 31 either. The empty
    // result tells the caller so.
    EXPECT_EQ(TemporaryNamePrefix(std::string(20, 'n'), 31), "") << "no name of the form fits";

    // A shortened name is never cut inside a character.
    std::string accented;
    for (int i = 0; i < 125; ++i)
        accented += "\xC3\xA9";
    accented += "x.xlo";
    ASSERT_EQ(accented.size(), 255u);
    const std::string prefix = TemporaryNamePrefix(accented, 255);
    // The accented letter is the pair C3 A9. A cut inside one would leave a C3 without its A9, and
    // the counts would differ.
    EXPECT_EQ(std::count(prefix.begin(), prefix.end(), '\xC3'), std::count(prefix.begin(), prefix.end(), '\xA9'));
}

TEST_F(TextFileTest, NamesAsLongAsTheFolderTakesSave)
{
    // `pathconf` gives -1 when it fails or has no limit to tell, and the test is skipped then too.
    if (pathconf(m_folder.c_str(), _PC_NAME_MAX) < 255)
        GTEST_SKIP() << "the temporary folder takes shorter names";
    std::string accented;
    for (int i = 0; i < 125; ++i)
        accented += "\xC3\xA9";
    // 236 + 4 = 240 bytes is the longest name whose temporary still holds it whole, and 241 is the
    // first that must be shortened. The last two names fill all 255 bytes, one of them with
    // two-byte characters.
    const std::vector<std::string> names = {
        std::string(236, 'a') + ".xlo", std::string(237, 'b') + ".xlo", std::string(251, 'c') + ".xlo",
        accented + "x.xlo",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const std::string path = PathOf(name);
        // The first pass creates the file and the second replaces it. The writer is destroyed at
        // the end of each pass.
        for (const bool exists : {false, true}) {
            if (exists)
                WriteBytes(path, "old\r\n");
            CTextFileWriter writer(path);
            writer.Write("new\n");
            writer.Commit();
            EXPECT_EQ(ReadBytes(path), "new\r\n");
            EXPECT_EQ(Names(m_folder), std::vector<std::string>{name});
        }

        // What a dead save of this file left goes with the next save; a dead
        // save's of a name that differs only at its end stays.
        std::string other = name;
        // Five from the end is the character just before ".xlo", so the two names differ where a
        // shortened name keeps the least.
        other[other.size() - 5] = 'Z';
        const std::string stale = PathOf(TemporaryNamePrefix(name) + "AbC123");
        const std::string others = PathOf(TemporaryNamePrefix(other) + "AbC123");
        WriteBytes(stale, "partial");
        WriteBytes(others, "partial");
        // `WriteBytes` reports no error. Without these checks, a name too long to be created would
        // look like a leftover that had been removed.
        ASSERT_TRUE(fs::exists(stale));
        ASSERT_TRUE(fs::exists(others));
        CTextFileWriter writer(path);
        writer.Write("again\n");
        writer.Commit();
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(others));
        // Removed so that the listing for the next name is exact again.
        fs::remove(others);
        fs::remove(path);
    }
}

TEST_F(TextFileTest, WriterIsSpentAfterCommit)
{
    const std::string path = PathOf("once.txt");
    CTextFileWriter writer(path);
    writer.Write("one\n");
    writer.Commit();
    // A commit ends the writer's work for good: later calls throw, and the committed file stays as
    // it is.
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
        // Both paths are relative to the test folder, but what a link says is resolved from the
        // folder the link lies in. So "real/up.xlo" with "../d.xlo" leads to "d.xlo".
        std::vector<std::pair<std::string, std::string>> links;   // name, what it says
        std::string saved;                                        // the path saved to
        std::string file;                                         // the file it leads to
        // False for the dangling link, where the save has to create the file that the link names.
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
        // A link may be made before its target exists, so the order within a chain does not
        // matter.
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
            // The links must survive with their text unchanged: putting the new file over the
            // link's name would turn the link into a plain file.
            EXPECT_TRUE(fs::is_symlink(PathOf(name))) << name;
            EXPECT_EQ(fs::read_symlink(PathOf(name)).string(), target) << name;
        }
    }
    // Both folders are searched, because a temporary might lie beside the link or beside the file
    // it leads to.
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
    // Two links that name each other lead to no file. The system reports this as ELOOP, which
    // counts as a bad path.
    fs::create_symlink("loop-b.xlo", PathOf("loop-a.xlo"));
    fs::create_symlink("loop-a.xlo", PathOf("loop-b.xlo"));
    // Taken after the set-up, so that the last check shows that no refused save added or removed a
    // name.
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
    // `symlink_status` looks at the entry itself and does not follow links, so a link put in the
    // pipe's place would not pass.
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
    constexpr gid_t kNoGroup = 65534;
    constexpr gid_t kUsers = 100;
    // Nobody must be able to create files here, or the cases that replace a file could not happen.
    fs::permissions(m_folder, fs::perms(0777));
    const struct {
        const char* what;
        uid_t ownerBefore;
        gid_t groupBefore;
        // The child's main group is 65534 and `kUsers` is a supplementary one. A new file would
        // therefore start in the wrong group, and in the second case the save has to hand it over
        // to `kUsers`.
        bool byNobody;   // saved by nobody, a member of kUsers; else by root
        uid_t ownerAfter;
        gid_t groupAfter;
        bool inPlace;    // the same file afterwards, not a new one in its place
        bool sticky;     // in a shared folder where only owners may replace files
    } cases[] = {
        {"root keeps any owner and group", kNobody, kUsers, false, kNobody, kUsers, false, false},
        {"a user keeps their own file's group", kNobody, kUsers, true, kNobody, kUsers, false, false},
        {"another's file that the user may write is written in place", 0, kUsers, true, 0, kUsers, true, false},
        {"another's file that the user may not write is replaced, keeping what the user may", 0, 0, true,
         kNobody, kNoGroup, false, false},
        {"another's file in a shared folder is written in place", 0, kUsers, true, 0, kUsers, true, true},
    };
    fs::create_directory(m_folder / "shared");
    // The leading 1 is the sticky bit: anyone may create files, but a file can be replaced or
    // removed only by its owner, the folder's owner or root. The fifth case is thus the third with
    // replacing ruled out.
    fs::permissions(m_folder / "shared", fs::perms(01777));
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "owned" + std::to_string(++number) + ".xlo";
        const std::string path = c.sticky ? PathOf("shared/" + name) : PathOf(name);
        WriteBytes(path, "old\r\n");
        ASSERT_EQ(chown(path.c_str(), c.ownerBefore, c.groupBefore), 0);
        // Set explicitly so that the umask has no say. The group's write permission is what lets
        // the child write files of group `kUsers`; in the fourth case the group is root's, so it
        // may just read.
        ASSERT_EQ(chmod(path.c_str(), 0664), 0);
        struct stat before {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        const int result = RunInChild(false, [&] {
            const gid_t groups[] = {kUsers};
            // `setuid` comes last because the two calls before it need root.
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
        // The inode number tells the two ways apart. A replacement is created while the old file
        // still exists, so it cannot have the same number.
        EXPECT_EQ(info.st_ino == before.st_ino, c.inPlace);
        EXPECT_EQ(ReadBytes(path), "new\r\n");
    }
    EXPECT_EQ(Names(m_folder),
              (std::vector<std::string>{"owned1.xlo", "owned2.xlo", "owned3.xlo", "owned4.xlo", "shared"}))
        << "no copy of an old file stays";
    EXPECT_EQ(Names(m_folder / "shared"), std::vector<std::string>{"owned5.xlo"});
}

// --- saves that cannot replace the file ---------------------------------------------

// Hands a file to the user that RunInChild(true, ...) runs as.
void GiveToChildUser(const fs::path& path)
{
    // When the tests do not run as root, the child stays the same user and owns the file already.
    if (geteuid() == 0) {
        EXPECT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
}

// The same number before and after a save means that the file was written in place, a different
// one that it was replaced.
ino_t InodeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// Every extended attribute of a file, read by the system's own calls.
std::map<std::string, std::string> AttributesOf(const fs::path& path)
{
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t size = listxattr(path.c_str(), names, sizeof names);
    // The list is one buffer of names, each ended by a NUL, so the step is the name's length plus
    // one. On an error `size` is -1 and the map stays empty.
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        char value[4096];
        const ssize_t length = getxattr(path.c_str(), names + at, value, sizeof value);
        // The length is passed along because values may hold NUL bytes. An unreadable value still
        // gets an entry, so that it shows in a comparison.
        attributes[names + at] = length < 0 ? "(unreadable)" : std::string(value, static_cast<std::size_t>(length));
    }
    return attributes;
}

// The access ACL of `mode` with read for one more user, in the form the
// system keeps it as the attribute system.posix_acl_access.
std::string AccessAclGrantingRead(mode_t mode, uid_t reader)
{
    std::string blob;
    // Appends the lowest byte first, whatever the byte order of the machine: `put(2, 4)` gives 02
    // 00 00 00.
    const auto put = [&blob](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            blob += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const auto entry = [&put](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    };
    // Stands in the entries that name no particular user or group.
    constexpr std::uint32_t kNoId = 0xffffffff;
    put(2, 4);                                  // version
    entry(0x01, (mode >> 6) & 7, kNoId);        // owner
    entry(0x02, 4, reader);                     // the named user
    entry(0x04, (mode >> 3) & 7, kNoId);        // owning group
    // The mask caps what the named user and the group get, so it must include read or the grant
    // would have no effect. Where an ACL has a mask, the file's group bits show it: for 0640 it is
    // 4, and the mode still reads 0640.
    entry(0x10, ((mode >> 3) & 7) | 4, kNoId);  // mask
    entry(0x20, mode & 7, kNoId);               // others
    return blob;
}

// A file with a second hard link, or with an attribute that only the system
// may give, cannot be replaced without losing that: it is written in place.
// A plain file is replaced, and its new file gets the old one's attributes.
TEST_F(TextFileTest, SaveKeepsHardLinksAndExtendedAttributes)
{
    const struct {
        const char* what;
        bool linked;
        bool systemAttribute;   // needs root to give, and a user to save
        bool inPlace;
    } cases[] = {
        {"a plain file is replaced", false, false, false},
        {"a file with another link is written in place", true, false, true},
        {"a file with an attribute only the system gives is written in place", false, true, true},
    };
    // The child that runs as nobody must be free to replace the file, so that writing in place is
    // due to the attribute and not to the folder.
    fs::permissions(m_folder, fs::perms(0777));
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.systemAttribute && geteuid() != 0)
            continue;   // no one else may give it, and root may give any
        const fs::path path = PathOf("kept" + std::to_string(++number) + ".xlo");
        WriteBytes(path, "old\r\n");
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        // The length is given because the text contains a NUL: 6 + 1 + 10 = 17 bytes, of which a
        // plain C string would keep 6.
        const std::string note("a note\0with a NUL", 17);
        // Some file systems take no user attributes. That error skips the test; another one fails
        // it.
        if (setxattr(path.c_str(), "user.korvel.note", note.data(), note.size(), 0) != 0) {
            ASSERT_EQ(errno, ENOTSUP);
            GTEST_SKIP() << "the temporary folder's file system has no user attributes";
        }
        const std::string acl = AccessAclGrantingRead(0640, kNobody);
        // Set after the `chmod`, which on a file with an ACL would change the ACL's entries.
        ASSERT_EQ(setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0) << errno;
        if (c.linked)
            fs::create_hard_link(path, PathOf("other-name.xlo"));
        if (c.systemAttribute) {
            // Given while the process is still root. Saved by root, the attribute could simply be
            // given again, so the save below runs as nobody.
            ASSERT_EQ(setxattr(path.c_str(), "security.korvel", "label", 5, 0), 0) << errno;
            GiveToChildUser(path);
        }
        const auto attributes = AttributesOf(path);
        // Makes sure the set-up worked, the note and the ACL and perhaps the label, before the
        // comparison after the save relies on it.
        ASSERT_EQ(attributes.size(), c.systemAttribute ? 3u : 2u);
        const ino_t inode = InodeOf(path);

        EXPECT_EQ(SaveInChild(path, "new\n", c.systemAttribute), 0);

        EXPECT_EQ(ReadBytes(path), "new\r\n");
        EXPECT_EQ(AttributesOf(path), attributes);
        EXPECT_EQ(ModeOf(path), 0640u);
        // Content, attributes and mode must match either way; the inode shows which way was taken.
        EXPECT_EQ(InodeOf(path) == inode, c.inPlace);
        if (c.linked) {
            // The second name must show the new text, and the link count of 2 proves that both are
            // still the same file.
            EXPECT_EQ(ReadBytes(PathOf("other-name.xlo")), "new\r\n");
            EXPECT_EQ(fs::hard_link_count(path), 2u);
            fs::remove(PathOf("other-name.xlo"));
        }
    }
    for (const std::string& name : Names(m_folder))
        EXPECT_EQ(name.find(".korvel-"), std::string::npos) << "no copy or temporary stays: " << name;
}

// The folder takes no new file, the file may be written: it is, from a copy
// of its old content in the spare folder, which goes afterwards. That folder
// is the one given, else the user's data folder.
TEST_F(TextFileTest, WritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    const fs::path locked = m_folder / "locked";
    const fs::path data = m_folder / "data";
    fs::create_directory(locked);
    fs::create_directory(data);
    // The child needs to create the spare folders inside this one.
    GiveToChildUser(data);
    const fs::path path = locked / "script.xlo";
    WriteBytes(path, "old\r\n");
    GiveToChildUser(path);
    // The folder is closed after the file has been created in it. The file itself stays writable
    // for its owner.
    fs::permissions(locked, fs::perms(0555));
    const ino_t inode = InodeOf(path);

    const std::pair<const char*, std::function<void()>> saves[] = {
        {"spare folder given",
         [&] {
             // This folder does not exist yet: the writer has to make it.
             CTextFileWriter writer(path, CTextFileWriter::Durability::SyncToDisk, (data / "given/").string());
             writer.Write("given\n");
             writer.Commit();
         }},
        {"the user's data folder",
         [&] {
             // Runs in the child, so the environment of the test process stays as it was.
             setenv("XDG_DATA_HOME", data.c_str(), 1);
             CTextFileWriter writer(path);
             writer.Write("default\n");
             writer.Commit();
         }},
    };
    for (const auto& [what, save] : saves) {
        SCOPED_TRACE(what);
        const int result = RunInChild(true, [&save = save] {
            try {
                save();
                return 0;
            } catch (const CFileError& error) {
                return 10 + static_cast<int>(error.GetCause());
            }
        });
        EXPECT_EQ(result, 0);
    }
    // The second save's text stands in the file, and the unchanged inode below proves that neither
    // save replaced it.
    EXPECT_EQ(ReadBytes(path), "default\r\n");
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(Names(locked), std::vector<std::string>{"script.xlo"});
    EXPECT_EQ(Names(data), (std::vector<std::string>{"given", "korvel"})) << "the spare folders are made";
    EXPECT_TRUE(Names(data / "given").empty()) << "the copy goes after the save";
    EXPECT_TRUE(Names(data / "korvel").empty()) << "the copy goes after the save";
}

TEST(UserDataFolder, FollowsTheUsersDataHome)
{
    // A null value stands for a variable that was not set and is removed again.
    const auto restore = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // Copied into strings at once, because a later `setenv` may invalidate the pointer that
    // `getenv` returned.
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    const std::string data = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    // Kept separately, because a variable set to nothing must be restored as empty and not
    // removed.
    const bool hadData = getenv("XDG_DATA_HOME") != nullptr;
    setenv("HOME", "/home/author", 1);
    // An absolute data home is used as given. A relative or empty one is ignored in favour of
    // .local/share under HOME, the same as when it is unset.
    const std::pair<const char*, std::string> cases[] = {
        {"/data/of/author", "/data/of/author/korvel/"},
        {"relative/data", "/home/author/.local/share/korvel/"},
        {"", "/home/author/.local/share/korvel/"},
    };
    for (const auto& [value, folder] : cases) {
        setenv("XDG_DATA_HOME", value, 1);
        EXPECT_EQ(UserDataFolder(), folder) << value;
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataFolder(), "/home/author/.local/share/korvel/");
    restore("HOME", home.empty() ? nullptr : home.c_str());
    restore("XDG_DATA_HOME", hadData ? data.c_str() : nullptr);
}

// Neither a new file nor writing in place: the folder is what stops the save.
TEST_F(TextFileTest, WhereNothingCanWriteTheFileTheErrorNamesItsFolder)
{
    const fs::path locked = m_folder / "locked";
    const fs::path data = m_folder / "data";
    fs::create_directory(locked);
    fs::create_directory(data);
    WriteBytes(locked / "read-only.xlo", "old\r\n");
    fs::permissions(locked / "read-only.xlo", fs::perms(0444));
    WriteBytes(locked / "writable.xlo", "old\r\n");
    GiveToChildUser(locked / "read-only.xlo");
    GiveToChildUser(locked / "writable.xlo");
    fs::permissions(locked, fs::perms(0555));
    fs::permissions(data, fs::perms(0555));   // no room for a copy either
    // Each case closes every way to save: the first file may not be written, the second does not
    // exist, and the third and fourth are writable but have no place for the copy that writing in
    // place needs.
    const struct {
        const char* file;
        std::string spare;
    } cases[] = {
        {"read-only.xlo", (m_folder / "spare/").string()},
        {"new.xlo", (m_folder / "spare/").string()},
        {"writable.xlo", (data / "korvel/").string()},
        {"writable.xlo", ""},
    };
    // Lets the child create "spare/" if it wants to, so the first two cases cannot fail merely for
    // want of a spare folder.
    GiveToChildUser(m_folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with the copy in " + c.spare);
        const int result = RunInChild(true, [&] {
            try {
                CTextFileWriter writer((locked / c.file).string(), CTextFileWriter::Durability::SyncToDisk, c.spare);
                writer.Write("new\n");
                writer.Commit();
                return 1;
            } catch (const CFileError& error) {
                // The message must name the folder and not the file, since the folder's
                // permissions are what the user has to change.
                return error.GetCause() == Cause::AccessDenied &&
                               error.what() == "Access to " + locked.string() + " was denied."
                           ? 0
                           : 2;
            }
        });
        EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(Names(locked), (std::vector<std::string>{"read-only.xlo", "writable.xlo"}));
    EXPECT_EQ(ReadBytes(locked / "writable.xlo"), "old\r\n");
    // Nothing was left behind in the folder that could not take the copy.
    EXPECT_TRUE(Names(data).empty());
}

// Hitting the cap lowers it to nothing, so that putting the old content back
// fails as well.
extern "C" void CapFileSizesAtNothing(int)
{
    // The hard limit drops to zero too, so an unprivileged process cannot raise it again.
    const rlimit nothing{0, 0};
    setrlimit(RLIMIT_FSIZE, &nothing);
}

// A write in place that fails part-way puts the old content back from the
// copy, which then goes; where that fails too, the copy stays and the error
// says where it is. The copy lies beside the file, or in the spare folder
// when the file's folder takes no new files.
TEST_F(TextFileTest, FailedWriteInPlacePutsTheOldContentBack)
{
    // A few dozen bytes, well below the 4096 allowed: the safety copy can be written in full, and
    // so can the restored content while the limit stands.
    const std::string old = "<xalo>\r\n  the old content\r\n</xalo>";
    const struct {
        const char* what;
        bool readOnlyFolder;   // else the file has a second link
        bool restoreFails;
    } cases[] = {
        {"linked file, put back", false, false},
        {"linked file, the copy stays", false, true},
        {"read-only folder, put back", true, false},
        {"read-only folder, the copy stays", true, true},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = m_folder / std::to_string(++number);
        const fs::path data = m_folder / ("data" + std::to_string(number));
        fs::create_directory(folder);
        fs::create_directory(data);
        GiveToChildUser(data);
        const fs::path path = folder / "script.xlo";
        WriteBytes(path, old);
        GiveToChildUser(path);
        // Either condition rules out replacing the file: the closed folder takes no new one, and a
        // replacement would break the second link.
        if (c.readOnlyFolder)
            fs::permissions(folder, fs::perms(0555));
        else
            fs::create_hard_link(path, folder / "link.xlo");
        const ino_t inode = InodeOf(path);

        const int result = RunInChild(c.readOnlyFolder, [&] {
            // With the signal ignored, the write fails and the limit stays at 4096, so restoring
            // works. With the handler, the first write over the limit sets it to zero, and
            // restoring fails as well.
            std::signal(SIGXFSZ, c.restoreFails ? CapFileSizesAtNothing : SIG_IGN);
            const rlimit limit{4096, 4096};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 98;
            try {
                CTextFileWriter writer(path.string(), CTextFileWriter::Durability::SyncToDisk, (data / "").string());
                // Far more than the limit, so the save must fail after the old content has already
                // been overwritten in part.
                writer.Write(std::string(100000, 'n'));
                writer.Commit();
                return 1;
            } catch (const CFileError& error) {
                // Empty when the old content is back in place; otherwise the path of the copy that
                // the user now depends on.
                const std::string kept = error.GetKeptCopy();
                const std::string message = "An unexpected error occurred while accessing " + path.string() + ".";
                if (kept.empty())
                    return error.what() == message ? 10 : 2;
                // The second sentence is added to the usual message only where a copy was kept.
                // The codes 10 and 20 tell the two outcomes apart, and 2 and 3 mean a wrong
                // message.
                return error.what() == message + " It could not be put back as it was: its previous content is kept in " +
                                           kept + "."
                           ? 20
                           : 3;
            }
        });
        EXPECT_EQ(result, c.restoreFails ? 20 : 10);
        EXPECT_EQ(InodeOf(path), inode);
        // The folder in which the writer is expected to put the copy in this case.
        const fs::path copyFolder = c.readOnlyFolder ? data : folder;
        std::vector<std::string> copies;
        // The prefix is searched for without its first character and anywhere in the name, so a
        // copy is also found with something else in front.
        for (const std::string& name : Names(copyFolder))
            if (name.find(CopyNamePrefix("script.xlo").substr(1)) != std::string::npos)
                copies.push_back(name);
        if (!c.restoreFails) {
            EXPECT_EQ(ReadBytes(path), old);
            EXPECT_TRUE(copies.empty());
            continue;
        }
        // Exactly one copy stays, and below it must hold the old content complete.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copyFolder / copies[0]), old);
        // The copy is the only old content left: later saves leave it.
        EXPECT_EQ(SaveInChild(path, "later\n", c.readOnlyFolder, (data / "").string()), 0);
        EXPECT_EQ(ReadBytes(path), "later\r\n");
        EXPECT_TRUE(fs::exists(copyFolder / copies[0]));
    }
}

// --- saves that die --------------------------------------------------------------

// A save killed at any moment leaves the old file or the new one whole, and
// whatever it left in the folder is gone after the next save.
TEST_F(TextFileTest, KilledSavesLeaveNothingTheNextSaveKeeps)
{
    const std::string path = PathOf("big.xlo");
    // The two contents differ in size and in every byte, so a mixture or a cut-off file matches
    // neither.
    const std::string old(1 << 20, 'o');
    const std::string text(4 << 20, 'n');   // no line end: saved as it is
    const std::string prefix = TemporaryNamePrefix("big.xlo");
    WriteBytes(path, old);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child reports through this pipe that it is under way, so the kill is timed from that
        // moment and not from the fork.
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        std::fflush(nullptr);
        // Forked by hand because `RunInChild` waits for its child to end, while this one has to be
        // killed from outside.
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
        // With the parent's copy of the write end closed, the read below sees the end of the pipe
        // if the child dies early, instead of waiting for ever.
        close(started[1]);
        char signal = 0;
        EXPECT_EQ(read(started[0], &signal, 1), 1);
        close(started[0]);
        // The delay grows from 0 to 44 milliseconds over the twelve rounds, so the kills fall on
        // different stages of a save.
        usleep(static_cast<useconds_t>(round * 4000));
        // SIGKILL cannot be caught, so no destructor or handler gets to tidy up.
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child that left through `_exit` has failed to save, and the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

        const std::string now = ReadBytes(path);
        // Written as a condition so that a failure prints the size and not megabytes of text.
        EXPECT_TRUE(now == old || now == text) << "a file of " << now.size() << " bytes";
        for (const std::string& name : Names(m_folder))
            EXPECT_TRUE(name == "big.xlo" || name.rfind(prefix, 0) == 0) << name;

        // This save clears away what the killed one left, and it restores the old content that the
        // next round starts from.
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
    // A leftover is recognised by the target's own prefix followed by exactly six letters or
    // digits, by being a regular file, and by carrying no lock. Each of these names fails one of
    // the conditions or is no temporary at all.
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
    // The target exists already, and the folder and the link are made below in their own way.
    for (const std::string& name : kept)
        if (name != "script.xlo" && name != prefix + "Folder" && name != prefix + "Link01")
            WriteBytes(PathOf(name), "keep");
    fs::create_directory(PathOf(prefix + "Folder"));
    fs::create_symlink("victim.txt", PathOf(prefix + "Link01"));

    // One pipe tells the parent that the lock is held, the other tells the child that it may end.
    int locked[2];
    int release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(locked[0]);
        // If the child kept its own copy of this write end, its read would never see the pipe
        // close.
        close(release[1]);
        const int fd = open(PathOf(held).c_str(), O_RDWR);
        char done = 0;
        // The lock lasts as long as the child keeps the file open. The read returns 0 once the
        // parent closes its end, and the child then leaves with 0.
        if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(locked[1], "l", 1) != 1 || read(release[0], &done, 1) < 0)
            _exit(1);
        _exit(0);
    }
    ASSERT_GT(pid, 0);
    close(locked[1]);
    close(release[0]);
    char signal = 0;
    // The save must not start before the lock is held, or it would rightly take the file for a
    // dead save's.
    ASSERT_EQ(read(locked[0], &signal, 1), 1);

    CTextFileWriter writer(path);
    writer.Write("new\n");
    writer.Commit();

    // Closing this end releases the child, whose exit code then confirms that it held the lock
    // throughout.
    close(release[1]);
    close(locked[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(status, 0);

    // `Names` returns a sorted list, so the expected one is sorted the same way.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(m_folder), kept);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    // The link was neither followed nor removed: the file behind it is untouched.
    EXPECT_EQ(ReadBytes(PathOf("victim.txt")), "keep");
}

}  // namespace
