// What the reader makes of the written text: stages with their moods,
// separate sentences and par branches on stages of their own come back as
// they were saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"
#include "xalo/DocumentFile.h"

namespace fs = std::filesystem;

namespace {

// The stage as a reader can carry it: page, agents in order, their moods.
std::string Describe(const CStageState& stage)
{
    std::string text = stage.m_pPage ? stage.m_pPage->m_strRef : "-";
    for (const CAgentSystem* agent : stage.m_agents)
        text += " " + agent->m_strId + ":" + std::to_string(stage.MoodOf(agent));
    return text;
}

// Every element outside speech content, in file order, with its stage.
void Collect(const CSeqTag& sequence, std::vector<std::string>& out)
{
    for (const auto& element : sequence.m_elements) {
        out.push_back(element->m_strName + " " + Describe(*element->m_pStageState));
        if (const auto* consult = dynamic_cast<const CConsultTag*>(element.get())) {
            for (const auto& test : consult->m_tests)
                Collect(test->m_body, out);
        } else if (const auto* par = dynamic_cast<const CParTag*>(element.get())) {
            for (const auto& branch : par->m_branches)
                Collect(*branch, out);
        }
    }
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::vector<std::string> Stages(const CKorvelDoc& document)
{
    std::vector<std::string> out;
    Collect(document.m_root, out);
    return out;
}

class ReadBackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "korvel-readback-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        a1 = doc.AddAgent("MSAgent", "a1", "Merlin");
        a2 = doc.AddAgent("Tovik", "a2", "Robby");
        p1 = doc.AddBackgroundPage("p1.html");
        p2 = doc.AddBackgroundPage("p2.html");
    }
    void TearDown() override { fs::remove_all(folder); }

    CStageState Stage(CBackgroundPage* page, std::vector<CAgentSystem*> agents,
                      std::vector<short> moods) const
    {
        CStageState stage;
        stage.m_pPage = page;
        stage.m_agents = agents;
        for (std::size_t i = 0; i < agents.size(); ++i)
            stage.m_moods[agents[i]] = moods[i];
        return stage;
    }

    template <class T>
    T& Add(CSeqTag& sequence, const CStageState& stage)
    {
        auto element = std::make_unique<T>();
        *element->m_pStageState = stage;
        return static_cast<T&>(*sequence.Append(std::move(element)));
    }

    // Saves `doc`, opens the file into `loaded` and expects a clean report.
    void SaveAndOpen()
    {
        const std::string path = (folder / "script.xlo").string();
        SaveDocument(doc, path);
        loaded.m_strAppFolder = KORVEL_BIN_DIR "/";
        const COpenReport report = OpenDocument(loaded, path);
        EXPECT_TRUE(report.IsEmpty()) << report.m_strMessageBox
                                      << (report.m_errorLines.empty() ? "" : report.m_errorLines[0]);
        EXPECT_EQ(XaloText(loaded), XaloText(doc));
    }

    fs::path folder;
    CKorvelDoc doc;
    CKorvelDoc loaded;
    CAgentSystem* a1 = nullptr;
    CAgentSystem* a2 = nullptr;
    CBackgroundPage* p1 = nullptr;
    CBackgroundPage* p2 = nullptr;
};

TEST_F(ReadBackTest, MoodsComeBackOnEveryElement)
{
    Add<CActTag>(doc.m_root, Stage(p1, {a1, a2}, {3, 1})).m_pAgent = a1;
    Add<CSpeakTag>(doc.m_root, Stage(p1, {a1, a2}, {3, 2})).m_pAgent = a2;
    CConsultTag& consult = Add<CConsultTag>(doc.m_root, Stage(p1, {a1, a2}, {2, 2}));
    consult.m_strTarget = "answer";
    CTestTag* test = consult.AddTest(std::make_unique<CTestTag>());
    test->m_strValue = "yes";
    Add<CPauseTag>(test->m_body, Stage(p1, {a1, a2}, {2, 3}));
    Add<CWaitTag>(test->m_body, Stage(p2, {a2}, {1})).m_strTarget = "ready";
    Add<CExecuteTag>(doc.m_root, Stage(p1, {a1, a2}, {2, 2})).m_strTarget = "go()";
    Add<CActTag>(doc.m_root, Stage(p2, {a2, a1}, {3, 1})).m_pAgent = a1;

    SaveAndOpen();
    EXPECT_EQ(Stages(loaded), Stages(doc));
}

// Two elements on one stage whose agents stand in another order: no scene
// change separates them, so the reader gives both the scene's order. The
// mood line must name the agents in that order or the file would change at
// its next save.
TEST_F(ReadBackTest, MoodLineFollowsTheScenesOrderOfAgents)
{
    Add<CActTag>(doc.m_root, Stage(p1, {a1, a2}, {1, 1})).m_pAgent = a1;
    Add<CActTag>(doc.m_root, Stage(p1, {a2, a1}, {2, 3})).m_pAgent = a2;

    EXPECT_NE(XaloText(doc).find("<mood assign=\"a1:unhappy,a2:neutral\"/>"),
              std::string::npos);
    SaveAndOpen();
}

TEST_F(ReadBackTest, SentencesComeBackOneByOne)
{
    CSpeakTag& speak = Add<CSpeakTag>(doc.m_root, Stage(p1, {a1}, {1}));
    speak.m_pAgent = a1;
    for (const char* text : {"First.", "Second.", "Third."})
        Add<CContentTag>(speak.m_content, {}).m_strText = text;

    SaveAndOpen();
    ASSERT_EQ(loaded.m_root.m_elements.size(), 1u);
    const auto* back = dynamic_cast<const CSpeakTag*>(loaded.m_root.m_elements[0].get());
    ASSERT_NE(back, nullptr);
    std::vector<std::string> texts;
    for (const auto& element : back->m_content.m_elements) {
        if (const auto* sentence = dynamic_cast<const CContentTag*>(element.get()))
            texts.push_back(sentence->m_strText);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"First.", "Second.", "Third."}));
}

TEST_F(ReadBackTest, ParBranchesOnOtherStagesComeBackWithTheirStages)
{
    CParTag& par = Add<CParTag>(doc.m_root, Stage(p1, {a1}, {1}));
    Add<CActTag>(*par.AddBranch(), Stage(p1, {a1}, {2})).m_pAgent = a1;
    CSeqTag* other = par.AddBranch();
    Add<CActTag>(*other, Stage(p2, {a1, a2}, {1, 3})).m_pAgent = a2;
    Add<CPauseTag>(*other, Stage(p2, {a1, a2}, {1, 3}));
    par.AddBranch();
    Add<CActTag>(doc.m_root, Stage(p1, {a1}, {2})).m_pAgent = a1;

    SaveAndOpen();
    EXPECT_EQ(Stages(loaded), Stages(doc));
    ASSERT_EQ(loaded.m_root.m_elements.size(), 2u);
    const auto* back = dynamic_cast<const CParTag*>(loaded.m_root.m_elements[0].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_branches.size(), 3u);
}

// A branch that leaves the par's stage at its first, a middle or its last
// element opens its own scenes and closes them before "</seq>": the par's
// scene stays open around it, and every element comes back on its stage.
TEST_F(ReadBackTest, ParBranchesThatChangeStageAnywhereComeBackWithTheirStages)
{
    const CStageState parStage = Stage(p1, {a1}, {1});
    const CStageState other = Stage(p2, {a1, a2}, {1, 3});
    const struct {
        const char* where;
        std::vector<bool> onOtherStage;
    } cases[] = {
        {"start", {true, false, false}},
        {"middle", {false, true, false}},
        {"end", {false, false, true}},
        {"back and forth", {true, false, true}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.where);
        doc.m_root.DeleteAll();
        CParTag& par = Add<CParTag>(doc.m_root, parStage);
        Add<CActTag>(*par.AddBranch(), parStage).m_pAgent = a1;
        CSeqTag* changing = par.AddBranch();
        for (bool onOther : each.onOtherStage)
            Add<CPauseTag>(*changing, onOther ? other : parStage);
        Add<CActTag>(doc.m_root, parStage).m_pAgent = a1;

        const std::string text = XaloText(doc);
        const std::size_t branch = text.find("<seq>", text.find("</seq>", text.find("<par>")));
        const std::size_t end = text.find("</seq>", branch);
        ASSERT_NE(end, std::string::npos);
        const std::string written = text.substr(branch, end - branch);
        const std::size_t firstLine = written.find('\n') + 1;
        EXPECT_EQ(written.compare(written.find_first_not_of(' ', firstLine), 6, "<scene"), 0)
            << written;
        EXPECT_EQ(Count(written, "<scene"), Count(written, "</scene>")) << written;

        SaveAndOpen();
        EXPECT_EQ(Stages(loaded), Stages(doc));
    }
}

}  // namespace
