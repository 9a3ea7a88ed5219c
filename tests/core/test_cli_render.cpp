// `korvel-cli render`: the canvas's picture of the whole script written as
// SVG by the command itself or as PNG by the program it hands over to, the
// opening reported as the other commands report it, and a PNG too long
// for the format refused with the advice to write SVG.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/ScriptPicture.h"
#include "model/BoxWidth.h"
#include "model/ScriptEdits.h"
#include "support/ScriptFiles.h"

namespace {

// Runs the built korvel-cli as a child process through the shell and checks what `render` leaves
// behind: the exit code, both output streams and the files in the working folder. RunCli fills one
// CRun per command, and RenderTest gives the tests a folder that already holds tour.xlo.
// PictureSize lays a script out inside the test process, so the sizes expected of an SVG or PNG
// come from CScriptPicture and not from numbers written here. Exit code 0 means a picture without
// messages, 1 a picture with messages, and 2 a refusal.
struct CRun {
    int m_nExit = -1;
    std::string m_strOut;
    std::string m_strErr;
};

// Runs `program` (korvel-cli of the build unless given) in `folder`.
CRun RunCli(const std::string& folder, const std::vector<std::string>& args,
            const std::string& program = std::string(KORVEL_BIN_DIR) + "/korvel-cli")
{
    // The output is captured in a folder of its own, so these two files do not turn up among those
    // the tests look for in `folder`. Path() is joined to names without a separator and so has to
    // end in one.
    CTempFolder capture;
    // The cd happens in the child shell, so names such as tour.xlo resolve in `folder` while the
    // test process keeps its own working directory. With && the program is not run at all if the
    // cd fails.
    std::string command = "cd '" + folder + "' && '" + program + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    command += " >'" + capture.Path() + "out' 2>'" + capture.Path() + "err'";
    // std::system returns a wait status, not an exit code: on Linux an exit with 2 comes back as
    // 512. The macros below unpack it, and -1 marks a command that did not exit normally, which no
    // real exit code equals.
    const int status = std::system(command.c_str());
    CRun run;
    run.m_nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.m_strOut = ReadBytes(capture.Path() + "out");
    run.m_strErr = ReadBytes(capture.Path() + "err");
    return run;
}

const char kAgent[] = "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

// The number of pauses sets the height of the picture, as each is one more element in the scene: 3
// make an ordinary script, 1100 one that is too long for PNG. The speak's text holds & and double
// quotes so that the SVG test can see them escaped.
std::string Body(int pauses)
{
    std::string body = "<scene agents=\"a1\">\n<page ref=\"page.html\">\n"
                       "<speak agent=\"a1\">\nWelcome & \"hello\".\n</speak>\n"
                       "<consult target=\"answer\">\n<test value=\"1\">\n<pause pause=\"1\"/>\n</test>\n"
                       "<test value=\"2\">\n<pause pause=\"2\"/>\n</test>\n</consult>\n";
    for (int i = 0; i < pauses; ++i)
        body += "<pause pause=\"400\"/>\n";
    return body + "</page>\n</scene>\n";
}

// The size the picture of `text` has, as the core lays it out.
std::pair<int, int> PictureSize(const std::string& text, bool contents)
{
    CKorvelDoc document;
    UseBuildData(document);
    OpenText(document, text);
    SettleParStages(document.m_root);
    // `contents` is the counterpart of the --contents flag. A test has to give both the same value
    // before it compares this size with a rendered file.
    const CScriptPicture picture(document.m_root, CLayoutOptions{BoxWidth(), contents});
    return {picture.Width(), picture.Height()};
}

// A PNG file's width and height from its header, or (-1, -1).
std::pair<int, int> PngSize(const std::string& bytes)
{
    // 24 bytes are the least that hold everything read here: 8 of signature, 4 of chunk length, 4
    // of chunk type, then the width at 16 and the height at 20. The size is tested first so that
    // nothing is read past the end.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {-1, -1};
    // PNG stores numbers with the highest byte first: 00 00 01 2C gives 0, 0, 1 and then 1 << 8 |
    // 0x2C = 300. Without the cast a byte of 0x80 or more could be negative as a char and spoil
    // the higher bits.
    const auto word = [&](std::size_t at) {
        int value = 0;
        for (std::size_t k = 0; k < 4; ++k)
            value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
        return value;
    };
    return {word(16), word(20)};
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() { files.Write("tour.xlo", Script(kAgent, Body(3))); }

    bool Exists(const std::string& name) const { return std::filesystem::exists(files.Path() + name); }

    CTempFolder files;
};

TEST_F(RenderTest, SvgAndPngShowTheWholeScriptWithOrWithoutContents)
{
    // Has to be the same text as the fixture wrote to tour.xlo, because the expected sizes are
    // laid out from this copy and not from the file.
    const std::string text = Script(kAgent, Body(3));
    // Both passes write to the same two names, so the second also shows that an existing picture
    // is replaced.
    for (const bool contents : {false, true}) {
        std::vector<std::string> flags;
        if (contents)
            flags.push_back("--contents");
        std::vector<std::string> svgArgs{"render", "tour.xlo", "-o", "tour.svg"};
        svgArgs.insert(svgArgs.end(), flags.begin(), flags.end());
        const CRun svg = RunCli(files.Path(), svgArgs);
        EXPECT_EQ(svg.m_nExit, 0) << svg.m_strErr;
        EXPECT_EQ(svg.m_strOut + svg.m_strErr, "");
        const std::string picture = ReadBytes(files.Path() + "tour.svg");
        const auto [width, height] = PictureSize(text, contents);
        EXPECT_NE(picture.find("width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\""),
                  std::string::npos)
            << picture.substr(0, 300);
        EXPECT_NE(picture.find(">Speak</text>"), std::string::npos);
        // One check serves both passes: the spoken text must be there with --contents and must be
        // missing without it. It is searched for in its escaped form because the SVG is read as
        // raw text.
        EXPECT_EQ(picture.find(">Welcome &amp; &quot;hello&quot;.</text>") != std::string::npos, contents);
        // The closing tag and its line break are 7 characters, so a last match at size - 7 means
        // that the file ends with them and was not cut short.
        EXPECT_EQ(picture.rfind("</svg>\n"), picture.size() - 7);

        // Upper-case extensions name the same formats.
        std::vector<std::string> pngArgs{"render", "tour.xlo", "-o", "tour.PNG"};
        pngArgs.insert(pngArgs.end(), flags.begin(), flags.end());
        const CRun png = RunCli(files.Path(), pngArgs);
        EXPECT_EQ(png.m_nExit, 0) << png.m_strErr;
        EXPECT_EQ(png.m_strOut + png.m_strErr, "");
        EXPECT_EQ(PngSize(ReadBytes(files.Path() + "tour.PNG")), std::make_pair(width, height));
    }
    // The two layouts must differ in width. If they were equal, the size checks above could not
    // notice a --contents flag that had no effect.
    EXPECT_GT(PictureSize(text, true).first, PictureSize(text, false).first);
}

TEST_F(RenderTest, TheOpeningsMessagesGoToStandardErrorAndThePictureIsWrittenAllTheSame)
{
    files.Write("faulty.xlo", Script(kAgent, "<scene agents=\"a1\">\n<page ref=\"page.html\">\n"
                                             "<speak agent=\"a1\" mood=\"x\">\nHi.\n</speak>\n"
                                             "</page>\n</scene>\n"));
    const CRun check = RunCli(files.Path(), {"check", "faulty.xlo"});
    // Must hold before the loop, which takes the output of check as its expected text. The same
    // messages come on standard output from check and on standard error from render.
    ASSERT_EQ(check.m_nExit, 1);
    for (const char* output : {"faulty.svg", "faulty.png"}) {
        const CRun run = RunCli(files.Path(), {"render", "faulty.xlo", "-o", output});
        EXPECT_EQ(run.m_nExit, 1) << output;
        EXPECT_EQ(run.m_strOut, "");
        EXPECT_EQ(run.m_strErr, check.m_strOut) << output;
        EXPECT_TRUE(Exists(output)) << output;
    }
}

TEST_F(RenderTest, APngLongerThanTheFormatHoldsIsRefusedWithTheAdviceToWriteSvg)
{
    // 1,100 boxes of 30 pixels and more: over 32,767 pixels high.
    files.Write("long.xlo", Script(kAgent, Body(1100)));
    const CRun png = RunCli(files.Path(), {"render", "long.xlo", "-o", "long.png"});
    EXPECT_EQ(png.m_nExit, 2);
    EXPECT_EQ(png.m_strOut, "");
    EXPECT_EQ(png.m_strErr, std::string("korvel-cli: long.png: ") + RasterTooLargeMessage() + "\n");
    EXPECT_FALSE(Exists("long.png"));

    const CRun svg = RunCli(files.Path(), {"render", "long.xlo", "-o", "long.svg"});
    EXPECT_EQ(svg.m_nExit, 0) << svg.m_strErr;
    // Confirms that the script really passes the limit: 1,100 boxes of 30 pixels make 33,000.
    // Smaller boxes would make this fail and show that Body needs more pauses.
    EXPECT_GT(PictureSize(Script(kAgent, Body(1100)), false).second, 32767);
    EXPECT_TRUE(Exists("long.svg"));
}

TEST_F(RenderTest, WrongCommandLinesAndFilesAreRefusedBeforeAnythingIsWritten)
{
    // `err` is compared as a prefix, so the empty one of the missing output folder accepts
    // whatever wording follows. The row with plain "svg" shows that the extension needs its dot.
    const struct {
        std::vector<std::string> args;
        std::string err;   // how standard error starts
    } cases[] = {
        {{"render", "tour.xlo"}, "korvel-cli: render needs -o OUT.svg or -o OUT.png\n"},
        {{"render", "tour.xlo", "-o", "tour.jpg"}, "korvel-cli: render writes SVG or PNG: OUT must end in .svg or .png\n"},
        {{"render", "tour.xlo", "-o", "svg"}, "korvel-cli: render writes SVG or PNG: OUT must end in .svg or .png\n"},
        {{"render", "tour.xlo", "-o", "a.svg", "--height", "100"}, "korvel-cli: --height is only for layout\n"},
        {{"render", "tour.xlo", "-o", "a.svg", "--lint"}, "korvel-cli: only check takes --lint\n"},
        {{"render", "tour.xlo", "-o", "a.svg", "--force"}, "korvel-cli: only format takes --force\n"},
        {{"render", "-o", "a.svg"}, "korvel-cli: render needs a FILE\n"},
        {{"render", "missing.xlo", "-o", "a.svg"}, "missing.xlo was not found.\n"},
        {{"render", "missing.xlo", "-o", "a.png"}, "missing.xlo was not found.\n"},
        {{"render", "tour.xlo", "-o", "no-such-folder/a.svg"}, ""},
    };
    for (const auto& each : cases) {
        const CRun run = RunCli(files.Path(), each.args);
        EXPECT_EQ(run.m_nExit, 2) << each.args.back();
        EXPECT_EQ(run.m_strOut, "");
        // Searching backwards from position 0 can match at the start only, which makes this a
        // starts-with test. An empty `err` passes it with no output at all, hence the check after
        // it that something was printed.
        EXPECT_EQ(run.m_strErr.rfind(each.err, 0), 0u) << run.m_strErr;
        EXPECT_NE(run.m_strErr, "") << each.args.back();
    }
    EXPECT_FALSE(Exists("a.svg"));
    EXPECT_FALSE(Exists("a.png"));
    EXPECT_FALSE(Exists("tour.jpg"));

    // A script called *.svg is not overwritten by its own picture.
    files.Write("script.svg", Script(kAgent, Body(1)));
    // The input and output are the same file spelled in two ways, so a plain comparison of the two
    // names would miss it.
    const CRun self = RunCli(files.Path(), {"render", "script.svg", "-o", "./script.svg"});
    EXPECT_EQ(self.m_nExit, 2);
    EXPECT_EQ(self.m_strErr, "korvel-cli: script.svg: the output would replace the input\n");
    EXPECT_EQ(ReadBytes(files.Path() + "script.svg"), Script(kAgent, Body(1)));
}

TEST_F(RenderTest, ThePngProgramIsTakenFromKorvelCliOwnFolderOnly)
{
    // A copy of korvel-cli alone in a folder: the build's korvel-render is
    // on PATH but is not the one beside this copy.
    CTempFolder alone;
    const std::string copy = alone.Path() + "korvel-cli";
    std::filesystem::copy_file(std::string(KORVEL_BIN_DIR) + "/korvel-cli", copy);
    ::chmod(copy.c_str(), 0755);
    // The build folder goes first, so a search along PATH would find korvel-render there, write
    // tour.png and fail the checks below. An unset PATH is replaced by an empty string, since a
    // std::string cannot be built from null.
    const std::string path = std::string(KORVEL_BIN_DIR) + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    ::setenv("PATH", path.c_str(), 1);
    const std::vector<std::string> args{"render", "tour.xlo", "-o", "tour.png", "--data-dir", BuildDataFolder()};
    const CRun run = RunCli(files.Path(), args, copy);
    EXPECT_EQ(run.m_nExit, 2);
    // The message must name the path beside the copy. The reason after the colon is left open.
    EXPECT_EQ(run.m_strErr.rfind("korvel-cli: cannot start " + alone.Path() + "korvel-render: ", 0), 0u)
        << run.m_strErr;
    EXPECT_FALSE(Exists("tour.png"));

    // The SVG needs no other program.
    const CRun svg = RunCli(files.Path(), {"render", "tour.xlo", "-o", "tour.svg", "--data-dir", BuildDataFolder()}, copy);
    EXPECT_EQ(svg.m_nExit, 0) << svg.m_strErr;
}

}  // namespace
