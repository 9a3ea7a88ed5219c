// Saving a document to a file: the bytes written and what a failed save
// leaves behind.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "generator/PresentationWriter.h"
#include "support/ScriptFactory.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"
#include "xalo/DocumentFile.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The stream closes on return, so the bytes are in the file before the test goes on to save over
// it.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

// Counts direct entries only, so a folder counts as one whatever it holds.
int EntryCount(const fs::path& folder)
{
    return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Caps the size of files this process may write, so that a save fails part
// way through; the previous cap comes back at the end of the scope.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // The default action of SIGXFSZ ends the process; with the signal ignored, a write past
        // the cap returns an error that the save can report.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cap = m_previous;
        // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise
        // the soft one again without privileges.
        cap.rlim_cur = bytes;
        m_bActive = setrlimit(RLIMIT_FSIZE, &cap) == 0;
    }
    ~FileSizeCap()
    {
        // The limit goes back before the handler, so the signal's default action is not in force
        // while the cap still applies.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // False when the cap could not be set; a save would then not fail for its size.
    bool Active() const { return m_bActive; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_bActive = false;
};

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "korvel-save-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so the folder's name is taken from it
        // only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;

        CAgentSystem* agent = doc.AddAgent("Tovik", "guide", "Robby");
        CBackgroundPage* page = doc.AddBackgroundPage("intro.html");
        auto speak = std::make_unique<CSpeakTag>();
        speak->m_pAgent = agent;
        speak->m_pStageState->m_pPage = page;
        speak->m_pStageState->m_agents = {agent};
        auto sentence = std::make_unique<CContentTag>();
        sentence->m_strText = "Welcome.";
        speak->m_content.Append(std::move(sentence));
        doc.m_root.Append(std::move(speak));
    }
    void TearDown() override { fs::remove_all(folder); }

    // A script whose text is many times `bytes` long.
    void GrowScript(std::size_t bytes)
    {
        while (XaloText(doc).size() < 4 * bytes) {
            for (int i = 0; i < 50; ++i) {
                auto execute = std::make_unique<CExecuteTag>();
                execute->m_strTarget = std::string(60, 'x');
                doc.m_root.Append(std::move(execute));
            }
        }
    }

    fs::path folder;
    CKorvelDoc doc;
};

TEST_F(SaveTest, SavedFileHoldsExactlyTheShownText)
{
    const fs::path path = folder / "script.xlo";
    // A longer old file must not leave a tail behind.
    WriteBytes(path, std::string(5000, '#'));

    SaveDocument(doc, path.string());

    const std::string saved = ReadBytes(path);
    EXPECT_EQ(saved, XaloText(doc));
    EXPECT_NE(saved.find("\r\n            Welcome.\r\n"), std::string::npos);
    for (std::size_t i = saved.find('\n'); i != std::string::npos; i = saved.find('\n', i + 1))
        ASSERT_EQ(saved[i - 1], '\r') << "line end at " << i << " is not CR LF";
    EXPECT_EQ(saved.substr(saved.size() - 9), "\r\n</xalo>");
    EXPECT_EQ(EntryCount(folder), 1) << "no temporary file stays behind";
}

// A large script leaves the writer block by block while it is written; the
// file holds the same bytes as the text shown, for many blocks of scenes
// and moods and for deep nesting; a small one with every kind and a byte
// order mark leaves at the end.
TEST_F(SaveTest, ScriptsSaveExactlyTheirTextInBlocks)
{
    const fs::path path = folder / "large.xlo";
    const struct {
        std::function<void(CKorvelDoc&)> build;
        bool large;
    } cases[] = {
        {[](CKorvelDoc& document) { BuildLinearScript(document, 40000); }, true},
        {[](CKorvelDoc& document) { BuildNestedScript(document, 300); }, true},
        {[](CKorvelDoc& document) {
             BuildRandomScript(document, 7);
             document.m_bByteOrderMark = true;
         },
         false},
    };
    for (const auto& c : cases) {
        CKorvelDoc document;
        c.build(document);
        SaveDocument(document, path.string());
        const std::string text = XaloText(document);
        EXPECT_EQ(text.size() > (std::size_t{1} << 18), c.large) << "blocks to hand on";
        EXPECT_TRUE(ReadBytes(path) == text) << "saved " << ReadBytes(path).size() << " of " << text.size();
    }
}

TEST_F(SaveTest, SaveIntoAMissingFolderFailsAndCreatesNothing)
{
    const fs::path path = folder / "missing" / "script.xlo";
    EXPECT_THROW(SaveDocument(doc, path.string()), CFileError);
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_EQ(EntryCount(folder), 0);
}

TEST_F(SaveTest, SaveFailingPartWayLeavesTheOldFileAsItWas)
{
    const fs::path path = folder / "script.xlo";
    const std::string old = "<xalo>\r\n  the previous version\r\n</xalo>";
    WriteBytes(path, old);
    const std::size_t cap = 4096;
    GrowScript(cap);

    {
        FileSizeCap limit(cap);
        ASSERT_TRUE(limit.Active());
        EXPECT_THROW(SaveDocument(doc, path.string()), CFileError);
    }

    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(EntryCount(folder), 1) << "the partial temporary file is removed";
    // The same document saves once the cause is gone.
    SaveDocument(doc, path.string());
    EXPECT_EQ(ReadBytes(path), XaloText(doc));
}

TEST_F(SaveTest, ScriptWithTheLongestNameTheFolderTakesSaves)
{
    if (pathconf(folder.c_str(), _PC_NAME_MAX) < 255)
        GTEST_SKIP() << "the temporary folder takes shorter names";
    const fs::path path = folder / (std::string(251, 's') + ".xlo");
    SaveDocument(doc, path.string());   // a new file
    SaveDocument(doc, path.string());   // over the old one
    EXPECT_EQ(ReadBytes(path), XaloText(doc));
    EXPECT_EQ(EntryCount(folder), 1);
}

// The folder takes no new file but the script may be written: it is saved
// in place, the old content copied first to the user's data folder.
TEST_F(SaveTest, WritableScriptInAReadOnlyFolderIsSavedInPlace)
{
    const fs::path locked = folder / "locked";
    const fs::path data = folder / "data";
    fs::create_directory(locked);
    fs::create_directory(data);
    const fs::path path = locked / "script.xlo";
    WriteBytes(path, "old");
    fs::permissions(locked, fs::perms(0555));
    if (geteuid() == 0) {
        // Root writes any folder: the save runs as a user.
        fs::permissions(folder, fs::perms(0755));
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(data.c_str(), 65534, 65534), 0);
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        try {
            SaveDocument(doc, path.string());
            _exit(0);
        } catch (const CFileError&) {
            _exit(1);
        }
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadBytes(path), XaloText(doc));
    EXPECT_EQ(EntryCount(locked), 1);
    EXPECT_EQ(EntryCount(data / "korvel"), 0) << "the copy goes after the save";
}

TEST_F(SaveTest, SaveOntoAFolderFailsAndLeavesItsContents)
{
    const fs::path target = folder / "script.xlo";
    fs::create_directory(target);
    WriteBytes(target / "keep.txt", "keep");

    EXPECT_THROW(SaveDocument(doc, target.string()), CFileError);

    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(ReadBytes(target / "keep.txt"), "keep");
    EXPECT_EQ(EntryCount(folder), 1);
}

TEST_F(SaveTest, SaveThroughALinkWritesItsFileAndKeepsTheLink)
{
    fs::create_directory(folder / "real");
    WriteBytes(folder / "real" / "script.xlo", "old");
    fs::create_symlink("real/script.xlo", folder / "link.xlo");

    SaveDocument(doc, (folder / "link.xlo").string());

    EXPECT_TRUE(fs::is_symlink(folder / "link.xlo"));
    EXPECT_EQ(fs::read_symlink(folder / "link.xlo"), "real/script.xlo");
    EXPECT_EQ(ReadBytes(folder / "real" / "script.xlo"), XaloText(doc));
    EXPECT_EQ(EntryCount(folder / "real"), 1);
}

TEST_F(SaveTest, SaveOntoAPipeIsRefused)
{
    const fs::path pipe = folder / "script.xlo";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    try {
        SaveDocument(doc, pipe.string());
        ADD_FAILURE() << "the pipe was replaced";
    } catch (const CFileError& error) {
        EXPECT_EQ(std::string(error.what()), pipe.string() + " is not a regular file.");
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(EntryCount(folder), 1);
}

// The script and the presentation page: whatever a killed writer left is
// gone after the next write of the same file.
TEST_F(SaveTest, WritesKilledPartWayAreCleanedUpByTheNextOne)
{
    GrowScript(1 << 17);
    const fs::path script = folder / "script.xlo";
    const fs::path page = folder / "XALO.html";
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"script", [&] { SaveDocument(doc, script.string()); }},
        {"page", [&] { WritePresentation(doc, page.string()); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        for (int round = 0; round < 6; ++round) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                for (;;)
                    write();
            }
            ASSERT_GT(pid, 0);
            usleep(static_cast<useconds_t>(2000 + round * 5000));
            kill(pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFSIGNALED(status));
            write();
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(name == "script.xlo" || name == "XALO.html") << name;
            }
        }
    }
}

}  // namespace
