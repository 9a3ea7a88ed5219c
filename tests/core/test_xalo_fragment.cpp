// Boxes as XALO text for the clipboard: written as the writer writes them,
// read back as the same boxes, and typed by hand as a bare sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "xalo/DocumentFile.h"
#include "xalo/XaloFragment.h"

namespace fs = std::filesystem;

namespace {

const std::string kDataFolder = std::string(KORVEL_SOURCE_DIR) + "/data/";

// Two agents, two spots (Bob starts on one), a label, a speak, a move to
// the other spot and a go-to outside the page.
const char* const kScript =
    "<xalo>\n"
    "  <head>\n"
    "    <spot id=\"door\" location=\"10,20\"/>\n"
    "    <spot id=\"desk\" location=\"-5,5\"/>\n"
    "    <spot id=\"unused\" location=\"1,1\"/>\n"
    "    <agent id=\"Anna\" character=\"merlin\" system=\"MSAgent\" x=\"0\" y=\"0\" agreeableness=\"50\" activity=\"50\"/>\n"
    "    <agent id=\"Bob\" character=\"genie\" system=\"Tovik\" spot=\"door\" agreeableness=\"40\" activity=\"60\"/>\n"
    "    <agent id=\"Carl\" character=\"robby\" system=\"MSAgent\" x=\"3\" y=\"4\" agreeableness=\"50\" activity=\"50\"/>\n"
    "  </head>\n"
    "  <body>\n"
    "    <seq>\n"
    "      <scene agents=\"Anna,Bob\">\n"
    "        <page ref=\"intro.html\">\n"
    "          <label id=\"intro\"/>\n"
    "          <speak agent=\"Anna\">\n"
    "            Hello\n"
    "          </speak>\n"
    "          <move agent=\"Anna\" spot=\"desk\"/>\n"
    "        </page>\n"
    "      </scene>\n"
    "      <goto to=\"intro\"/>\n"
    "    </seq>\n"
    "  </body>\n"
    "</xalo>";

class Fragment : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("korvel-fragment-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        Open(m_source, kScript);
        m_target.m_strAppFolder = kDataFolder;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void Open(CKorvelDoc& document, const std::string& text)
    {
        const fs::path path = m_folder / "script.xlo";
        std::ofstream(path, std::ios::binary) << text;
        document.m_strAppFolder = kDataFolder;
        ASSERT_TRUE(OpenDocument(document, path.string()).IsEmpty());
    }

    std::vector<const CTag*> Elements(const CKorvelDoc& document, std::size_t first, std::size_t count)
    {
        std::vector<const CTag*> elements;
        for (std::size_t i = first; i < first + count; ++i)
            elements.push_back(document.m_root.m_elements.at(i).get());
        return elements;
    }

    static std::vector<const CTag*> AllOf(const CKorvelDoc& document)
    {
        std::vector<const CTag*> elements;
        for (const auto& element : document.m_root.m_elements)
            elements.push_back(element.get());
        return elements;
    }

    fs::path m_folder;
    CKorvelDoc m_source;
    CKorvelDoc m_target;
};

TEST_F(Fragment, SequenceTextIsTheBodyAsTheWriterWritesItWithItsStage)
{
    // The speak and the move: their scene and page come with them, closed
    // at the end as the writer closes a sequence.
    EXPECT_EQ(FragmentSequenceText(Elements(m_source, 1, 2)),
              "<seq>\r\n"
              "  <scene agents=\"Anna,Bob\">\r\n"
              "    <page ref=\"intro.html\">\r\n"
              "      <speak agent=\"Anna\">\r\n"
              "        Hello\r\n"
              "      </speak>\r\n"
              "      <move agent=\"Anna\" spot=\"desk\"/>\r\n"
              "    </page>\r\n"
              "  </scene>\r\n"
              "</seq>\r\n");
    // Off the page the go-to stands bare.
    EXPECT_EQ(FragmentSequenceText(Elements(m_source, 3, 1)), "<seq>\r\n  <goto to=\"intro\"/>\r\n</seq>\r\n");
}

TEST_F(Fragment, ScriptTextDeclaresOnlyWhatTheElementsUse)
{
    const std::string text = FragmentScriptText(m_source, Elements(m_source, 1, 2));
    // Bob is on stage and starts on the door; the move goes to the desk.
    // Carl and the unused spot are not part of it.
    EXPECT_EQ(text.substr(0, text.find("<body>")),
              "<xalo>\r\n"
              "  <head>\r\n"
              "    <spot id=\"door\" location=\"10,20\"/>\r\n"
              "    <spot id=\"desk\" location=\"-5,5\"/>\r\n"
              "    <agent id=\"Anna\" character=\"merlin\" system=\"MSAgent\" x=\"0\" y=\"0\" agreeableness=\"50\" activity=\"50\"/>\r\n"
              "    <agent id=\"Bob\" character=\"genie\" system=\"Tovik\" spot=\"door\" agreeableness=\"40\" activity=\"60\"/>\r\n"
              "  </head>\r\n"
              "  ");
    EXPECT_EQ(text.substr(text.size() - 18), "  </body>\r\n</xalo>");
}

TEST_F(Fragment, ScriptTextReadsBackAsTheSameBoxesForEveryKind)
{
    // Every kind, nested consults and pars, changing stages and moods: each
    // top-level element and the whole script go through the text and back.
    CKorvelDoc random;
    BuildRandomScript(random, 17);
    std::vector<std::vector<const CTag*>> selections{AllOf(random)};
    for (const auto& element : random.m_root.m_elements)
        selections.push_back({element.get()});
    for (const auto& selection : selections) {
        const CReadFragment read = ReadFragment(FragmentScriptText(random, selection), m_target, kDataFolder);
        ASSERT_TRUE(read.m_messages.empty()) << read.m_messages.front();
        ASSERT_TRUE(read.HasElements());
        EXPECT_EQ(FragmentSequenceText(AllOf(*read.m_pDocument)), FragmentSequenceText(selection));
    }
}

TEST_F(Fragment, ReadingKeepsTheBoxWidthOfTheScript)
{
    const int before = BoxWidth();
    ReadFragment(FragmentScriptText(m_source, AllOf(m_source)), m_target, kDataFolder);
    EXPECT_EQ(BoxWidth(), before);
}

TEST_F(Fragment, BareSequenceTypedByHandResolvesNamesInTheTarget)
{
    CKorvelDoc target;
    Open(target, kScript);
    // LF line ends and an indentation of its own, as a text editor leaves it.
    const std::string typed =
        "\n<seq>\n"
        "<scene agents=\"Bob\">\n"
        "<page ref=\"other.html\">\n"
        "<act agent=\"Bob\" act=\"Wave\"/>\n"
        "<move agent=\"Zed\" spot=\"door\"/>\n"
        "</page>\n"
        "</scene>\n"
        "</seq>\n";
    const CReadFragment read = ReadFragment(typed, target, kDataFolder);
    ASSERT_TRUE(read.m_messages.empty()) << read.m_messages.front();
    ASSERT_EQ(read.m_pDocument->m_root.m_elements.size(), 2u);
    const auto& act = static_cast<const CActTag&>(*read.m_pDocument->m_root.m_elements[0]);
    ASSERT_NE(act.m_pAgent, nullptr);
    EXPECT_EQ(act.m_pAgent->m_strId, "Bob");
    EXPECT_EQ(act.m_pAgent->m_strCharacter, "genie");
    EXPECT_EQ(act.m_strAct, "Wave");
    const auto& move = static_cast<const CMoveTag&>(*read.m_pDocument->m_root.m_elements[1]);
    // Nobody is called Zed there; the spot is the target's.
    EXPECT_EQ(move.m_pAgent, nullptr);
    ASSERT_NE(move.m_pSpot, nullptr);
    EXPECT_EQ(move.m_pSpot->m_nX, 10);
    ASSERT_NE(act.m_pStageState->m_pPage, nullptr);
    EXPECT_EQ(act.m_pStageState->m_pPage->m_strRef, "other.html");
}

TEST_F(Fragment, TextThatHoldsNoBoxesGivesNone)
{
    for (const char* text : {"", "Hello there", "<seq>\n</seq>\n"}) {
        const CReadFragment read = ReadFragment(text, m_target, kDataFolder);
        EXPECT_FALSE(read.HasElements()) << text;
    }
    // A tag the definitions do not know is reported.
    const CReadFragment broken = ReadFragment("<seq>\n<dance agent=\"Anna\"/>\n</seq>", m_target, kDataFolder);
    EXPECT_FALSE(broken.m_messages.empty());
}

TEST_F(Fragment, GotoWithoutItsLabelKeepsTheNameOnAnUnplacedLabel)
{
    const CReadFragment read = ReadFragment(FragmentScriptText(m_source, Elements(m_source, 3, 1)), m_target, kDataFolder);
    ASSERT_TRUE(read.HasElements());
    const auto& jump = static_cast<const CGotoTag&>(*read.m_pDocument->m_root.m_elements[0]);
    ASSERT_NE(jump.m_pLabel, nullptr);
    EXPECT_EQ(jump.m_pLabel->m_strId, "intro");
    EXPECT_EQ(jump.m_pLabel->m_pParent, nullptr);
}

}  // namespace
