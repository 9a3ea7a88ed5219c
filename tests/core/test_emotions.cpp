/*
 * Checks how emotion text becomes tables and how those tables become voice settings. Lines go
 * through the reader into a CEmotionTables, and the reader tests compare a one-line text picture
 * of the result with an expected string. The file tests write small files to disk and load them
 * into two program-wide tables, which outlive a test, so the fixtures clear them afterwards. The
 * last tests load the real files and mix their values with a formula per system, checking that
 * voices differ and stay in range.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "generator/EmotionFileReader.h"
#include "generator/EmotionTables.h"
#include "generator/SpeechParameters.h"
#include "model/AgentSystem.h"

namespace {

// "name[Anim:weight,...] speed/volume/pitch; ..." - a compact picture of a
// table that a failing case prints whole.
std::string Describe(const std::vector<CEmotionEntry>& table)
{
    // An empty table gives an empty string, so a pair of empty tables prints as just the bar with
    // its blanks.
    std::string out;
    for (const CEmotionEntry& entry : table) {
        // The separator goes before an entry unless it is the first, so no trailing "; " has to be
        // cut off.
        if (!out.empty())
            out += "; ";
        out += entry.m_strName + "[";
        for (std::size_t i = 0; i < entry.m_animations.size(); ++i) {
            if (i > 0)
                out += ",";
            // Animations keep the order they have in the entry, so an expected string also pins
            // the order in which the lines were read.
            out += entry.m_animations[i].m_strAnimation + ":" +
                   std::to_string(entry.m_animations[i].m_nWeight);
        }
        // The closing bracket is written even without animations: an entry b with only zeros
        // prints as "b[] 0/0/0".
        out += "] " + std::to_string(entry.m_nSpeed) + "/" + std::to_string(entry.m_nVolume) +
               "/" + std::to_string(entry.m_nPitch);
    }
    return out;
}

// Moods stand left of the bar and emotions right, so a name that lands in the wrong table shows
// up. With no moods the text starts with the bar, as in " | fear[Afraid:2] 1/1/1".
std::string Describe(const CEmotionTables& tables)
{
    return Describe(tables.m_moods) + " | " + Describe(tables.m_emotions);
}

// Lines are given without their line ends, the way the reader takes them. The expected text is the
// output of Describe for both tables, and the name appears only when the case fails.
struct ReaderCase {
    const char* name;
    std::vector<std::string> lines;
    const char* expected;
};

// A speech block for two entries. Values run by column, so the first entry gets 1/3/5 and the
// second 2/4/6. It must stay above kReaderCases, whose initializers copy it: within one source
// file such objects are initialized in order of definition.
const std::vector<std::string> kSpeech123 = {"#speech", "speed 1 2", "volume 3 4", "pitch 5 6"};

// Takes its first list by value, so it can append to its own copy and leave shared lists such as
// kSpeech123 unchanged. Calls nest to put a speech block between a head and a tail.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Input runs by column, expected text by entry. With "Wave 2 0 -3" and "Nod 0 5 1" under a, b and
// c, the first column gives a Wave:2, the second gives b Nod:5, and the third drops -3 and gives c
// Nod:1. Columns count from the start of the table, not of the section: after "#moods a b" a later
// "#moods c" with "Y 7" adds Y to a, and c stays at 0/0/0.
const ReaderCase kReaderCases[] = {
    {"worked file",
     {"#moods happy neutral unhappy", "Pleased 1 0 0", "#speech", "speed 10 0 -10",
      "volume 5 0 -5", "pitch 20 0 -20", "#emotions joy", "Surprised 1", "#speech", "speed 30",
      "volume 10", "pitch 40", "#end"},
     "happy[Pleased:1] 10/5/20; neutral[] 0/0/0; unhappy[] -10/-5/-20 | joy[Surprised:1] 30/10/40"},
    {"only positive weights make records",
     {"#moods a b c", "Wave 2 0 -3", "Nod 0 5 1", "#speech", "speed 1 2 3", "volume 4 5 6",
      "pitch 7 8 9", "#end"},
     "a[Wave:2] 1/4/7; b[Nod:5] 2/5/8; c[Nod:1] 3/6/9 | "},
    {"second name after a comma is dropped, leading @ too",
     Join({"#moods a b", "Happy,Rest 1 0", "@Wave 0 1"}, Join(kSpeech123, {"#end"})),
     "a[Happy:1] 1/3/5; b[Wave:1] 2/4/6 | "},
    {"empty line ends reading",
     Join({"#moods a b", "X 1 1"},
          Join(kSpeech123, {"", "#emotions joy", "Y 1", "#speech", "speed 1", "volume 1",
                            "pitch 1", "#end"})),
     "a[X:1] 1/3/5; b[X:1] 2/4/6 | "},
    {"an empty first line does not end reading",
     Join({"", "#moods a b", "X 1 1"}, Join(kSpeech123, {"#end"})),
     "a[X:1] 1/3/5; b[X:1] 2/4/6 | "},
    {"speech line with trailing blank and a value per entry is taken",
     {"#moods a b", "X 1 0", "#speech", "speed 1 2 ", "volume 3 4 ", "pitch 5 6", "#end"},
     "a[X:1] 1/3/5; b[] 2/4/6 | "},
    {"speech line with trailing blank and too few values is not taken",
     {"#moods a b", "X 1 0", "#speech", "speed 1 ", "volume 3 4", "pitch 5 6", "#end"},
     // "volume" is read as the missing value of b's speed, so b's speed
     // becomes 0 and both volumes are lost.
     "a[X:1] 1/0/5; b[] 0/0/6 | "},
    {"speech line without trailing blank is taken whatever its count",
     {"#moods a b", "X 1 0", "#speech", "speed 1", "volume 3 4", "pitch 5 6", "#end"},
     "a[X:1] 1/3/5; b[] 0/4/6 | "},
    {"animation line without trailing blank sets the count the next lines need",
     Join({"#moods a b", "X 1", "Y 3 "}, Join(kSpeech123, {"#end"})),
     "a[X:1,Y:3] 1/3/5; b[] 2/4/6 | "},
    {"animation line with trailing blank and too few values is not taken",
     Join({"#moods a b", "Y 3 "}, Join(kSpeech123, {"#end"})),
     // The next lines are read as values and then as animation lines.
     "a[Y:3,speed:1,volume:3,pitch:5] 0/0/0; b[speed:2,volume:4,pitch:6] 0/0/0 | "},
    {"section without its speech block swallows the rest",
     {"#moods a b", "X 1 0", "#emotions joy", "Y 1", "#speech", "speed 1", "volume 2", "pitch 3",
      "#end"},
     "a[X:1] 0/0/0; b[] 0/0/0 | "},
    {"values of a second section land on the table's first entries",
     Join(Join({"#moods a b", "X 1 0"}, kSpeech123),
          {"#moods c", "Y 7", "#speech", "speed 9", "volume 10", "pitch 11", "#end"}),
     "a[X:1,Y:7] 9/10/11; b[] 2/4/6; c[] 0/0/0 | "},
    {"values beyond the entries are ignored",
     {"#moods a b", "X 1 2 3", "#speech", "speed 1 2 3", "volume 3 4 5", "pitch 5 6 7", "#end"},
     "a[X:1] 1/3/5; b[X:2] 2/4/6 | "},
    {"several blanks act as one, tabs belong to the word",
     {"#moods  a\tb   c", "X   1    2", "#speech", "speed  1   2", "volume 3 4", "pitch 5 6",
      "#end"},
     "a\tb[X:1] 1/3/5; c[X:2] 2/4/6 | "},
    {"a percent sign ends the line",
     Join({"#moods a b", "X 1%2 9"}, Join(kSpeech123, {"#end"})),
     "a[X:1,2:9] 1/3/5; b[] 2/4/6 | "},
    {"signed values",
     {"#moods a b", "X +4 -4", "#speech", "speed +7 -7", "volume -0 12x", "pitch - 3", "#end"},
     "a[X:4] 7/0/0; b[] -7/12/3 | "},
};

TEST(EmotionReader, ReadsTablesAsTheFormatDefines)
{
    for (const ReaderCase& c : kReaderCases) {
        // New tables for each case, because sections append entries and one case would otherwise
        // show up in the next.
        CEmotionTables tables;
        ReadEmotionLines(c.lines, tables);
        // A failing case does not stop the loop, so one run reports them all by name.
        EXPECT_EQ(Describe(tables), c.expected) << c.name;
    }
}

// Feeds the reader line by line to see the state it stops in, which ReadEmotionLines does not hand
// back.
TEST(EmotionReader, EndsBetweenSectionsOnlyAfterTheEndMarker)
{
    const std::vector<std::string> complete = Join({"#moods a b", "X 1 1"}, Join(kSpeech123, {"#end"}));
    // The same lines as the complete list but for "#end", so a difference between the two readers
    // can only come from that marker.
    const std::vector<std::string> unfinished = Join({"#moods a b", "X 1 1"}, kSpeech123);
    CEmotionTables tables;
    CEmotionFileReader reader(tables);
    for (const std::string& line : complete)
        ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(reader.State(), CEmotionFileReader::EState::kBetweenSections);

    CEmotionTables other;
    CEmotionFileReader open(other);
    for (const std::string& line : unfinished)
        open.ReadLine(line);
    // After the pitch line the reader still waits for a further speech line; nothing but the
    // marker would have taken it out of the section. The values are already in the table by then,
    // which is why both pictures match.
    EXPECT_EQ(open.State(), CEmotionFileReader::EState::kSpeechLineStart);
    EXPECT_EQ(Describe(other), Describe(tables)) << "a missing end marker loses nothing";
}

// No line in the list is empty, since an empty line can end reading and would hide those after it.
// The string with a zero byte is built with an explicit length of 3, as it would otherwise be cut
// to nothing.
TEST(EmotionReader, SurvivesArbitraryText)
{
    // Errors are never reported, so any byte soup must read without harm.
    const std::vector<std::string> lines = {
        "#moods", "#moods ", "#emotions x y", "@", "@@,,", ",", "X ,1 2", "#", "##speech",
        "#speech extra", "speed", "speed ", "pitch 99999999999999999999 -99999999999999999999",
        "#emotions a%b c", "%%%%", std::string("\0\x01\xff", 3), "\t\t", "#end", "#end", "#moods z",
    };
    // Turns the list so that every line comes first once and the sections open at different
    // points. With start 3 reading begins at "@" and the three lines before it move to the end.
    for (std::size_t start = 0; start < lines.size(); ++start) {
        CEmotionTables tables;
        std::vector<std::string> rotated(lines.begin() + start, lines.end());
        rotated.insert(rotated.end(), lines.begin(), lines.begin() + start);
        ReadEmotionLines(rotated, tables);
        // What the tables hold depends on the turn, so only the rule that holds for all of them is
        // checked: a stored animation has a weight above zero.
        for (const auto* table : {&tables.m_moods, &tables.m_emotions})
            for (const CEmotionEntry& entry : *table)
                for (const CEmotionAnimation& animation : entry.m_animations)
                    EXPECT_GT(animation.m_nWeight, 0);
    }
}

// Three entries differ only in case or position. "joy" must find the first and not the later one
// holding "Late", and "Joy" must find its own.
TEST(EmotionTables, LookupsTakeTheFirstExactName)
{
    CEmotionTables tables;
    tables.m_emotions.emplace_back("joy");
    tables.m_emotions.back().m_animations = {{"Pleased", 2}, {"Wave", 1}};
    tables.m_emotions.emplace_back("Joy");
    tables.m_emotions.back().m_animations = {{"Other", 1}};
    tables.m_emotions.emplace_back("joy");
    tables.m_emotions.back().m_animations = {{"Late", 1}};
    tables.m_emotions.emplace_back("calm");
    tables.m_moods.emplace_back("happy");
    tables.m_moods.back().m_nPitch = 7;

    // The first animation in the entry is expected.
    EXPECT_EQ(tables.EmotionAnimation("joy"), "Pleased");
    EXPECT_EQ(tables.EmotionAnimation("Joy"), "Other");
    // An unknown name and an entry without animations both give an empty string, so a caller
    // cannot tell them apart by the result.
    EXPECT_EQ(tables.EmotionAnimation("JOY"), "");
    EXPECT_EQ(tables.EmotionAnimation("calm"), "") << "an entry without animations";
    EXPECT_EQ(tables.MoodValues("happy").m_nPitch, 7);
    // An unknown mood reads as zeros, not as an error.
    EXPECT_EQ(tables.MoodValues("sad").m_nPitch, 0);
    EXPECT_EQ(tables.FindMood("joy"), nullptr) << "moods and emotions are separate tables";
}

// Compares addresses, not contents: the lookup must return the very tables the two functions refer
// to, so that what is loaded through one is seen through the other.
TEST(EmotionTables, SystemTextSelectsTheProgramWideTables)
{
    EXPECT_EQ(EmotionTablesForSystemText("MSAgent"), &MSAgentEmotionTables());
    EXPECT_EQ(EmotionTablesForSystemText("Tovik"), &TovikEmotionTables());
    EXPECT_NE(&MSAgentEmotionTables(), &TovikEmotionTables());
    // Near misses in case, a trailing blank or an inner blank must not match, and neither may an
    // empty text. The result is then a null pointer that callers have to check.
    for (const char* other : {"", "Talvex", "msagent", "Tovik ", "MS Agent"})
        EXPECT_EQ(EmotionTablesForSystemText(other), nullptr) << other;
}

// A scratch folder for files written by a test, removed afterwards.
class EmotionFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        m_folder = std::filesystem::temp_directory_path() /
                   ("korvel-emotions-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are used again, so a run that broke off may have left a folder of this name
        // with old files in it.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    // The tables are cleared as well as the folder, because they belong to the program and their
    // entries would reach the next test.
    void TearDown() override
    {
        std::filesystem::remove_all(m_folder);
        MSAgentEmotionTables().Clear();
        TovikEmotionTables().Clear();
    }
    // Ends in a slash because the tests and the loader put the file name straight after it.
    std::string Folder() const { return m_folder.string() + "/"; }
    // Binary mode writes line ends exactly as given, which the CR LF test relies on. The stream is
    // a temporary, so the file is closed when the statement ends and can be read at once.
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }
    // Puts a mood in one system and an emotion in the other, so that a load which adds to old
    // entries instead of replacing them is noticed.
    static void Prefill()
    {
        MSAgentEmotionTables().m_moods.emplace_back("stale");
        TovikEmotionTables().m_emotions.emplace_back("stale");
    }

    std::filesystem::path m_folder;
};

// By column, happy gets 1/2/3 and Pleased, neutral gets zeros and no animation, and joy gets 5/6/7
// and Wave:4.
const char kSmallFile[] = "#moods happy neutral\nPleased 1 0\n#speech\nspeed 1 0\nvolume 2 0\n"
                          "pitch 3 0\n#emotions joy\nWave 4\n#speech\nspeed 5\nvolume 6\npitch 7\n#end\n";

TEST_F(EmotionFiles, CrLfAndLfLineEndsReadAlike)
{
    std::string crlf;
    for (char c : std::string(kSmallFile))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Write("lf.txt", kSmallFile);
    Write("crlf.txt", crlf);
    CEmotionTables lf, cr;
    ReadEmotionFile(Folder() + "lf.txt", lf);
    ReadEmotionFile(Folder() + "crlf.txt", cr);
    // The LF result is checked against fixed text first; comparing only the two files would pass
    // if both were read wrongly in the same way.
    EXPECT_EQ(Describe(lf), "happy[Pleased:1] 1/2/3; neutral[] 0/0/0 | joy[Wave:4] 5/6/7");
    EXPECT_EQ(Describe(cr), Describe(lf));
}

TEST_F(EmotionFiles, EmptyLineInAFileEndsReading)
{
    Write("cut.txt", "#moods a\nX 1\n#speech\nspeed 1\n\nvolume 2\npitch 3\n#end\n");
    CEmotionTables tables;
    ReadEmotionFile(Folder() + "cut.txt", tables);
    // Only the speed line stands before the empty line, so volume and pitch keep their zeros.
    EXPECT_EQ(Describe(tables), "a[X:1] 1/0/0 | ");
}

TEST_F(EmotionFiles, LoadsBothSystemsFromTheProgramFolder)
{
    // The exact pictures below have no "stale" entry, so they also prove that loading replaced the
    // old contents.
    Prefill();
    Write("MSAgent-emo.txt", kSmallFile);
    Write("Tovik-emo.txt", "#emotions fear\nAfraid 2\n#speech\nspeed 1\nvolume 1\npitch 1\n#end\n");
    EXPECT_TRUE(LoadEmotionFiles(Folder()).empty());
    EXPECT_EQ(Describe(MSAgentEmotionTables()),
              "happy[Pleased:1] 1/2/3; neutral[] 0/0/0 | joy[Wave:4] 5/6/7");
    EXPECT_EQ(Describe(TovikEmotionTables()), " | fear[Afraid:2] 1/1/1");
}

// Goes through three failures in turn: one file absent, a folder in its place, and neither file
// there. In all of them the stale entries must be gone, so a failed load never leaves old values
// in use.
TEST_F(EmotionFiles, MissingFileIsReportedOnceAndLeavesEmptyTables)
{
    Prefill();
    Write("Tovik-emo.txt", kSmallFile);
    const std::vector<std::string> problems = LoadEmotionFiles(Folder());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], Folder() + "MSAgent-emo.txt was not found.");
    EXPECT_TRUE(MSAgentEmotionTables().m_moods.empty());
    EXPECT_TRUE(MSAgentEmotionTables().m_emotions.empty());
    // A problem with the first file does not keep the second from loading.
    EXPECT_EQ(Describe(TovikEmotionTables()),
              "happy[Pleased:1] 1/2/3; neutral[] 0/0/0 | joy[Wave:4] 5/6/7");

    Prefill();
    // The name now exists but cannot be read as a file, which has its own message. Tovik-emo.txt
    // is still there from the first step, so one problem is expected again.
    std::filesystem::create_directory(m_folder / "MSAgent-emo.txt");
    const std::vector<std::string> unreadable = LoadEmotionFiles(Folder());
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_EQ(unreadable[0], Folder() + "MSAgent-emo.txt contains an incorrect path.");
    EXPECT_TRUE(MSAgentEmotionTables().m_moods.empty());

    Prefill();
    // The subfolder is never created, so both files fail, and the problems come in the order
    // MSAgent, Tovik.
    const std::vector<std::string> both = LoadEmotionFiles(Folder() + "absent/");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0].find("MSAgent-emo.txt"), std::string::npos);
    EXPECT_NE(both[1].find("Tovik-emo.txt"), std::string::npos);
    EXPECT_TRUE(MSAgentEmotionTables().m_moods.empty());
    EXPECT_TRUE(TovikEmotionTables().m_emotions.empty());
}

// The files shipped beside the program.
class ShippedEmotionFiles : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests below can count on
    // filled tables. The macro must be a string literal, as the slash is joined to it at compile
    // time.
    void SetUp() override { ASSERT_TRUE(LoadEmotionFiles(KORVEL_BIN_DIR "/").empty()); }
    void TearDown() override
    {
        MSAgentEmotionTables().Clear();
        TovikEmotionTables().Clear();
    }
};

// One row per system, so the same checks run on both. The tables are held as a function and
// fetched inside the test, after SetUp has loaded them.
struct ShippedSystem {
    const char* system;
    CEmotionTables& (*tables)();
    CSpeechFormula formula;
    // Plausible ranges of the control's speed, volume and pitch settings.
    int low[3];
    // Both limits are inclusive and indexed 0 speed, 1 volume, 2 pitch, the order in which the
    // range check builds its values.
    int high[3];
};

const ShippedSystem kShipped[] = {
    {"MSAgent", MSAgentEmotionTables,
     {{1.0, 0.1, 140.0}, {1.0, 100.0, 35000.0}, {10.0, 0.1, 100.0}},
     {50, 0, 50}, {300, 65535, 400}},
    {"Tovik", TovikEmotionTables,
     {{1.0, 0.01, -2.0}, {1.0, 0.05, 80.0}, {1.0, 0.02, 0.0}},
     {-10, 0, -10}, {10, 100, 10}},
};

// Adding emotions to the files is fine, but the moods must be exactly these three in this order.
TEST_F(ShippedEmotionFiles, HoldTheThreeMoodsAndTheCommonEmotions)
{
    const std::set<std::string> required = {"joy", "sadness", "anger", "surprise",
                                            "fear", "disgust", "pride", "confusion"};
    for (const ShippedSystem& shipped : kShipped) {
        SCOPED_TRACE(shipped.system);
        const CEmotionTables& tables = shipped.tables();
        // Has to be fatal, because the next lines index entries 0 to 2.
        ASSERT_EQ(tables.m_moods.size(), 3u);
        EXPECT_EQ(tables.m_moods[0].m_strName, "happy");
        EXPECT_EQ(tables.m_moods[1].m_strName, "neutral");
        EXPECT_EQ(tables.m_moods[2].m_strName, "unhappy");
        // Neutral is all zeros, so it shifts none of the three voice values.
        const CEmotionEntry& neutral = tables.m_moods[1];
        EXPECT_EQ(neutral.m_nSpeed, 0);
        EXPECT_EQ(neutral.m_nVolume, 0);
        EXPECT_EQ(neutral.m_nPitch, 0);

        EXPECT_GE(tables.m_emotions.size(), 8u);
        std::set<std::string> names;
        for (const CEmotionEntry& entry : tables.m_emotions) {
            names.insert(entry.m_strName);
            // Asks by name as a caller would, so an entry without an animation fails here.
            EXPECT_FALSE(tables.EmotionAnimation(entry.m_strName).empty()) << entry.m_strName;
        }
        for (const CEmotionEntry& mood : tables.m_moods)
            EXPECT_NE(mood.FirstAnimation(), nullptr) << mood.m_strName;
        for (const std::string& name : required)
            EXPECT_EQ(names.count(name), 1u) << name;
    }
}

TEST_F(ShippedEmotionFiles, MoodsAndEmotionsSoundDifferentWithinTheControlsRange)
{
    for (const ShippedSystem& shipped : kShipped) {
        SCOPED_TRACE(shipped.system);
        const CEmotionTables& tables = shipped.tables();
        // Returns the three values as a vector so that they compare as a whole and can go into a
        // set. An empty emotion with strength 0 leaves the voice of the mood alone.
        auto params = [&](const std::string& emotion, int strength, const std::string& mood) {
            const CSpeechParameters p = MixSpeechParameters(tables, shipped.formula, emotion, strength, mood);
            return std::vector<int>{p.m_nSpeed, p.m_nVolume, p.m_nPitch};
        };
        // The set drops equal voices, so its size tells how many different ones were added.
        std::set<std::vector<int>> voices;
        for (const char* mood : {"happy", "neutral", "unhappy"})
            voices.insert(params("", 0, mood));
        EXPECT_EQ(voices.size(), 3u) << "each mood has its own voice";

        for (const CEmotionEntry& entry : tables.m_emotions) {
            // At a quarter of full strength the emotion must still change at least one of the
            // three values, or it would be lost when they become whole numbers.
            EXPECT_NE(params(entry.m_strName, 25, "neutral"), params("", 0, "neutral"))
                << entry.m_strName;
            voices.insert(params(entry.m_strName, 100, "neutral"));
            // Emotions fade by halves from their intensity; the neutral mood
            // must stay inside what the control accepts all the way.
            for (int strength = 100; strength >= 5; strength /= 2) {
                // Integer halving from 100 gives the strengths 100, 50, 25, 12 and 6; the next, 3,
                // is below 5 and ends the loop.
                const std::vector<int> p = params(entry.m_strName, strength, "neutral");
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(p[i], shipped.low[i]) << entry.m_strName << " " << strength;
                    EXPECT_LE(p[i], shipped.high[i]) << entry.m_strName << " " << strength;
                }
            }
        }
        // The three mood voices are in the same set, so an emotion at full strength may match
        // neither another emotion nor a mood. Eight emotions, for example, need 11 different
        // voices.
        EXPECT_EQ(voices.size(), 3 + tables.m_emotions.size()) << "every emotion sounds its own way";
    }
}

} // namespace
