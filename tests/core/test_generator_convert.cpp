// korvel-cli convert: the page it writes is the one the editor writes for
// the same file, and its failures come back as exit status and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "GeneratorTestKit.h"
#include "generator/EmotionFileReader.h"
#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "textio/TextFile.h"
#include "xalo/DocumentFile.h"

namespace fs = std::filesystem;

namespace {

// Runs the korvel-cli program through the shell and compares its exit status, its error output and
// the page it writes with what is expected. The fixture saves a small script into a folder of its
// own, and the expected page is built inside the test process from that same saved file. Both
// sides therefore start from the same bytes, and the comparison covers reading as well as
// generating. This folder holds the program and also serves as its data folder.
const std::string kBin = std::string(KORVEL_BIN_DIR) + "/";

// Binary mode keeps the CR LF line ends, which are part of the comparison. A file that cannot be
// opened gives an empty string.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct CRun {
    // Stays -1 when the program did not end by exiting, so it differs from any real exit status.
    int status = -1;
    std::string err;
};

class ConvertCommand : public ::testing::Test {
protected:
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    ConvertCommand()
        : m_folder(fs::temp_directory_path() /
                   ("korvel_convert_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(m_folder);
    }
    ~ConvertCommand() override { fs::remove_all(m_folder); }

    // A script with a speech, so that the emotion files shape the page.
    std::string SaveScript(const std::string& name)
    {
        // The document ends with this function, so the tests and the program share nothing but the
        // saved file.
        CKorvelDoc document;
        CAgentSystem* guide = document.AddAgent("MSAgent", "Guide", "Merlin");
        CBackgroundPage* page = document.AddBackgroundPage("intro.html");
        CSpeakTag* speak = AddTo<CSpeakTag>(document.m_root);
        speak->m_pAgent = guide;
        AddTo<CContentTag>(speak->m_content)->m_strText = "Hello";
        SetStage(*speak, {guide}, page);
        SetStage(*AddPause(document.m_root, 300), {guide}, page);
        const std::string path = (m_folder / name).string();
        SaveDocument(document, path);
        return path;
    }

    // The page the editor writes for `path`, with its CR LF line ends.
    static std::string EditorPage(const std::string& path)
    {
        // Declared before the document and the loading of the emotion files, so it is in place
        // before the tables are filled and goes last.
        CEmotionTablesGuard tables;
        CKorvelDoc document;
        // OpenDocument is given only the script's path, so the folder has to be in the document
        // beforehand.
        document.m_strAppFolder = kBin;
        OpenDocument(document, path);
        // An ASSERT would not compile here, since it returns without a value and this function
        // returns a string.
        EXPECT_TRUE(LoadEmotionFiles(kBin).empty());
        return ToCrLf(BuildPresentation(document));
    }

    // The arguments go to the shell as they are, so callers put their paths in quotes themselves.
    CRun Run(const std::string& arguments)
    {
        // The shell empties this file at each run, so a test with several runs reads only the
        // messages of the latest.
        const fs::path errFile = m_folder / "stderr.txt";
        const std::string command =
            "'" + kBin + "korvel-cli' convert " + arguments + " 2>'" + errFile.string() + "'";
        CRun run;
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not the exit status; on Linux an exit with 2 arrives as
        // 512 and has to be unpacked.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.err = ReadBytes(errFile);
        return run;
    }

    fs::path m_folder;
};

TEST_F(ConvertCommand, WritesTheEditorsPageBesideTheScript)
{
    ASSERT_TRUE(fs::exists(kBin + "korvel-cli")) << "build korvel-cli first";
    const std::string script = SaveScript("talk.xlo");
    const CRun run = Run("'" + script + "' --data-dir '" + kBin + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string page = ReadBytes(m_folder / "XALO.html");
    EXPECT_EQ(page, EditorPage(script));
    // Equal pages could both lack the speech; this makes sure that the script's content got
    // through.
    EXPECT_NE(page.find("Req1=Guide.Speak("), std::string::npos);
}

TEST_F(ConvertCommand, OutputOptionNamesTheFile)
{
    const std::string script = SaveScript("talk.xlo");
    const std::string out = (m_folder / "elsewhere.html").string();
    const CRun run = Run("'" + script + "' -o '" + out + "' --data-dir '" + kBin + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadBytes(out), EditorPage(script));
    EXPECT_FALSE(fs::exists(m_folder / "XALO.html"));
}

TEST_F(ConvertCommand, FileErrorsGiveStatusTwoAndTheStandardMessage)
{
    const std::string script = SaveScript("talk.xlo");
    const std::string missing = (m_folder / "missing.xlo").string();
    // The folder "no" is never created, so the page cannot be opened for writing.
    const std::string badOut = (m_folder / "no" / "page.html").string();
    struct {
        const char* name;
        std::string arguments;
        std::string message;
    } cases[] = {
        {"missing script", "'" + missing + "' --data-dir '" + kBin + "'",
         missing + " was not found.\n"},
        {"output folder missing", "'" + script + "' -o '" + badOut + "' --data-dir '" + kBin + "'",
         badOut + " contains an incorrect path.\n"},
        {"no definition files", "'" + script + "' --data-dir '" + m_folder.string() + "'",
         (m_folder / "xaloattribute.txt").string() + " was not found.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.message);
        // The cases share one folder, and a failed run must not leave a page under the default
        // name either.
        EXPECT_FALSE(fs::exists(m_folder / "XALO.html"));
    }
}

TEST_F(ConvertCommand, ProblemsThatDoNotStopTheEditorDoNotStopConverting)
{
    // Definition files without the emotion files, and a script with an
    // attribute the definitions do not know.
    const fs::path data = m_folder / "data";
    fs::create_directories(data);
    fs::copy_file(kBin + "xaloattribute.txt", data / "xaloattribute.txt");
    fs::copy_file(kBin + "xalomaf.txt", data / "xalomaf.txt");
    const std::string script = SaveScript("talk.xlo");
    std::string text = ReadBytes(script);
    const std::size_t speak = text.find("<speak ");
    ASSERT_NE(speak, std::string::npos) << text;
    // The searched text with its space is 7 characters long, so the new attribute lands in front
    // of the existing ones.
    text.insert(speak + 7, "loudness=\"9\" ");
    // The temporary stream closes at the end of this statement, so the changed script is on disk
    // before the program starts.
    std::ofstream(script, std::ios::binary) << text;

    const CRun run = Run("'" + script + "' --data-dir '" + data.string() + "/'");
    EXPECT_EQ(run.status, 1) << "the opening had messages";
    EXPECT_EQ(run.err.rfind("------ XALO ATTRIBUTE ERROR(S) ------\n", 0), 0u) << run.err;
    // The heading and the two messages about emotion files make three lines, which leaves exactly
    // one for the unknown attribute.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 4) << run.err;
    EXPECT_NE(run.err.find((data / "MSAgent-emo.txt").string() + " was not found.\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find((data / "Tovik-emo.txt").string() + " was not found.\n"),
              std::string::npos)
        << run.err;
    // Status 1 comes with a written page, unlike status 2 in the test above.
    EXPECT_NE(ReadBytes(m_folder / "XALO.html").find("Req1=Guide.Speak("), std::string::npos);
}

}  // namespace
