// The previous version a save keeps as NAME~: a copy of the bytes, beside
// the file or, where its folder takes no new files, in the data folder.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "textio/BackupCopy.h"
#include "textio/FileError.h"
#include "textio/TextFile.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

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

// Runs `body` in a child process that is not root, so that folder
// permissions hold for it; its exit code.
int RunAsNobody(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(99);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class BackupCopyTest : public ::testing::Test {
protected:
    BackupCopyTest()
    {
        std::string pattern = fs::path(::testing::TempDir()) / "korvel-backup-XXXXXX";
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "no temporary folder";
        m_root = pattern;
        fs::permissions(m_root, fs::perms::all);
        fs::create_directories(m_root / "scripts");
        m_data = (m_root / "data").string() + "/";
    }
    ~BackupCopyTest() override
    {
        std::error_code ignored;
        fs::permissions(m_root / "scripts", fs::perms::owner_all, ignored);
        fs::remove_all(m_root, ignored);
    }

    fs::path m_root;
    std::string m_data;
};

}  // namespace

// The backup holds every byte of the old file, LF line ends and a missing
// last line end included; a second save's backup replaces the first.
TEST_F(BackupCopyTest, KeepsTheOldBytesBesideTheFile)
{
    const fs::path script = m_root / "scripts" / "tale.xlo";
    WriteBytes(script, "<xalo>\nfirst");
    EXPECT_EQ(KeepPreviousVersion(script, m_data), script.string() + "~");
    EXPECT_EQ(ReadBytes(script.string() + "~"), "<xalo>\nfirst");

    WriteBytes(script, "<xalo>\r\nsecond\r\n");
    KeepPreviousVersion(script, m_data);
    EXPECT_EQ(ReadBytes(script.string() + "~"), "<xalo>\r\nsecond\r\n");
    EXPECT_FALSE(fs::exists(m_data)) << "nothing goes to the data folder";
}

TEST_F(BackupCopyTest, ANewFileHasNothingToKeep)
{
    const fs::path script = m_root / "scripts" / "new.xlo";
    EXPECT_EQ(KeepPreviousVersion(script, m_data), "");
    EXPECT_FALSE(fs::exists(script.string() + "~"));
}

// A script reached through a link: the backup is named after the link and
// holds the target's bytes; the link stays a link, and the save that follows
// puts its content into the target.
TEST_F(BackupCopyTest, ALinkedScriptStaysALink)
{
    const fs::path target = m_root / "target.xlo";
    const fs::path link = m_root / "scripts" / "linked.xlo";
    WriteBytes(target, "old content");
    fs::create_symlink(target, link);

    EXPECT_EQ(KeepPreviousVersion(link, m_data), link.string() + "~");
    CTextFileWriter writer(link, CTextFileWriter::Durability::NoSync, m_data);
    writer.Write("new content");
    writer.Commit();

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::is_symlink(link.string() + "~"));
    EXPECT_EQ(ReadBytes(link.string() + "~"), "old content");
    EXPECT_EQ(ReadBytes(target), "new content");
    EXPECT_FALSE(fs::exists(target.string() + "~")) << "the backup lies beside the script the author opened";
}

// The file's own permissions and owner are not touched: the backup is a new
// file, the script the same file as before.
TEST_F(BackupCopyTest, TheScriptKeepsItsInodeAndMode)
{
    const fs::path script = m_root / "scripts" / "kept.xlo";
    WriteBytes(script, "text");
    fs::permissions(script, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    struct stat before {};
    ASSERT_EQ(stat(script.c_str(), &before), 0);
    KeepPreviousVersion(script, m_data);
    struct stat after {};
    ASSERT_EQ(stat(script.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadBytes(script), "text");
}

// A folder that takes no new files: the backup goes to the data folder,
// which is made for it.
TEST_F(BackupCopyTest, AReadOnlyFolderSendsTheBackupToTheDataFolder)
{
    const fs::path folder = m_root / "scripts";
    const fs::path script = folder / "locked.xlo";
    WriteBytes(script, "before");
    fs::permissions(m_root, fs::perms::all);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    fs::permissions(script, fs::perms::all);
    const std::string data = m_data;
    const int result = RunAsNobody([&] {
        try {
            return KeepPreviousVersion(script, data) == data + "locked.xlo~" ? 0 : 1;
        } catch (const CFileError&) {
            return 2;
        }
    });
    ASSERT_EQ(result, 0);
    EXPECT_FALSE(fs::exists(folder / "locked.xlo~"));
    EXPECT_EQ(ReadBytes(m_data + "locked.xlo~"), "before");
}
