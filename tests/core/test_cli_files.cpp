// korvel-cli on the files an author has: scripts with a byte order mark, the
// longest names, hard links and read-only folders, and what saves that died
// left beside a script.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScriptFiles.h"
#include "textio/ReplacementFile.h"

namespace fs = std::filesystem;

namespace {

// What one run leaves behind. The status stays -1 unless the process exited by itself, so a crash
// cannot pass for any real exit status.
struct CRun {
    int m_nExit = -1;
    std::string m_strErr;
};

// Makes one shell word of any text. A quote inside closes the quoted part, adds an escaped quote
// and opens it again: it's becomes 'it'\''s'. An empty argument becomes '' and so still counts as
// an argument.
std::string Quoted(const std::string& arg)
{
    std::string quoted = "'";
    for (const char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs korvel-cli through the shell; `prefix` comes before it on the command
// line (another user, an environment). Standard output is not looked at.
CRun RunCli(const std::vector<std::string>& args, const std::string& prefix = "")
{
    CTempFolder capture;
    // The prefix goes in unquoted so that the shell splits it into a command and its arguments. It
    // must therefore quote its own paths and end with a space.
    std::string command = prefix + Quoted(std::string(KORVEL_BIN_DIR) + "/korvel-cli");
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    // The shell opens the capture file itself, before the prefix switches user, so that user needs
    // no right to write there.
    command += " >/dev/null 2>" + Quoted(capture.Path() + "err");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be taken out of it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(capture.Path() + "err")};
}

// EXPECT is used because ASSERT needs a function returning void. After a failed stat the zeroed
// struct gives inode 0.
ino_t InodeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// The tests use this text both as input and as expected output, so the example must already be in
// the form that format writes.
std::string Example()
{
    return ReadBytes(std::string(KORVEL_SOURCE_DIR) + "/examples/guide-tour/guide-tour.xlo");
}

TEST(CliFiles, ScriptWithAByteOrderMarkFormatsOverItselfUnchanged)
{
    CTempFolder files;
    const std::string marked = "\xEF\xBB\xBF" + Example();
    const std::string path = files.Write("marked.xlo", marked);
    const CRun run = RunCli({"format", path, "-o", path});
    EXPECT_EQ(run.m_nExit, 0);
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_EQ(ReadBytes(path), marked);
    EXPECT_EQ(RunCli({"check", path}).m_nExit, 0);
}

TEST(CliFiles, OutputsWithTheLongestNameAndHardLinksAreWritten)
{
    CTempFolder files;
    const std::string script = files.Write("script.xlo", Example());
    // 251 letters and the 4 of ".xlo" make 255 bytes, the usual limit for one name on Linux. A
    // temporary name made by adding to it would not fit.
    const std::string longest = files.Path() + std::string(251, 'n') + ".xlo";
    const CRun longRun = RunCli({"format", script, "-o", longest});
    EXPECT_EQ(longRun.m_nExit, 0) << longRun.m_strErr;
    EXPECT_EQ(ReadBytes(longest), Example());

    const std::string linked = files.Write("linked.xlo", "old");
    fs::create_hard_link(linked, files.Path() + "other-name.xlo");
    // Replacing the file by a rename would give linked.xlo a new inode and leave "old" under the
    // other name, so both are checked.
    const ino_t inode = InodeOf(linked);
    EXPECT_EQ(RunCli({"format", script, "-o", linked}).m_nExit, 0);
    EXPECT_EQ(InodeOf(linked), inode);
    EXPECT_EQ(ReadBytes(files.Path() + "other-name.xlo"), Example()) << "the link stays one file";
}

TEST(CliFiles, WritableOutputInAReadOnlyFolderIsWrittenInPlace)
{
    // Root passes over permission bits, so the tool has to run as someone else, and only root can
    // arrange that.
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "running as another user needs root and setpriv";
    CTempFolder files;
    // The other user must be able to pass through this folder to reach the script and the output.
    fs::permissions(files.Path(), fs::perms(0755));
    const std::string script = files.Write("script.xlo", Example());
    fs::create_directory(files.Path() + "locked");
    fs::create_directory(files.Path() + "data");
    const std::string out = files.Write("locked/out.xlo", "old");
    ASSERT_EQ(chown(out.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown((files.Path() + "data").c_str(), 65534, 65534), 0);
    // From here the user owns out.xlo and may write into it, but cannot create or rename anything
    // beside it.
    fs::permissions(files.Path() + "locked", fs::perms(0555));
    const std::string asUser = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups env XDG_DATA_HOME=" +
                               Quoted(files.Path() + "data") + " ";

    const CRun run = RunCli({"format", script, "-o", out}, asUser);
    EXPECT_EQ(run.m_nExit, 0) << run.m_strErr;
    EXPECT_EQ(ReadBytes(out), Example());

    // A new file needs an entry in the locked folder, so there is nothing to write in place and
    // the save fails, naming the folder.
    const std::string fresh = files.Path() + "locked/new.xlo";
    const CRun refused = RunCli({"format", script, "-o", fresh}, asUser);
    EXPECT_EQ(refused.m_nExit, 2);
    EXPECT_EQ(refused.m_strErr, "Access to " + files.Path() + "locked was denied.\n");
}

TEST(CliFiles, OpeningAScriptRemovesWhatADeadSaveLeftBesideIt)
{
    CTempFolder files;
    const std::string script = files.Write("script.xlo", Example());
    const std::string dead = files.Write(TemporaryNamePrefix("script.xlo") + "AbC123", Example());
    const std::string copy = files.Write(CopyNamePrefix("script.xlo") + "AbC123", "old content");
    // Opening is enough to clear the leftover; nothing is saved here. The two leftovers differ by
    // the prefix of their names, and only the temporary one goes.
    EXPECT_EQ(RunCli({"check", script}).m_nExit, 0);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(copy)) << "the copy may be the only old content left";
}

}  // namespace
