// Clauses of single elements and the stage transition between snapshots.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GeneratorTestKit.h"
#include "generator/ElementGeneration.h"
#include "model/Spot.h"

namespace {

// Checks the clauses of one element at a time, in a context whose variable and first case number
// are chosen by the test. The first group feeds pairs of stages to GenerateTransition; the second
// passes elements to GenerateElement with an unchanged stage, so that only their own clauses
// appear. The speech group then chains elements as a sequence does, each after the stage of the
// one before, and follows emotion, mood and stage from the speaker into the content. Agents are
// echoes that write their calls as plain text such as A.Show(), which makes the expected strings
// readable.
class GeneratorElements : public ::testing::Test {
protected:
    // Different numbers let changepage(0) and changepage(1) show which page was used.
    GeneratorElements()
    {
        m_pages[0].m_nNumber = 0;
        m_pages[1].m_nNumber = 1;
    }

    // The emotion tables are reached through free functions and so are shared by the tests. Some
    // tests add an entry for joy while another expects an empty Play() for it, which holds only if
    // entries do not outlast their test.
    CEmotionTablesGuard m_tables;
    CEchoAgent m_a{"A"}, m_b{"B"}, m_c{"C"};
    CBackgroundPage m_pages[2];
};

// --- stage transition ---------------------------------------------------------

struct TransitionCase {
    const char* name;
    // Tells a missing previous stage, passed as null, from a previous stage that is there but
    // empty.
    bool hasPrevious;
    std::vector<int> previousAgents;   // indices into A, B, C
    int previousPage;                  // -1: none
    std::vector<int> agents;
    int page;
    const char* expected;              // with N = 2 and k = 5
};

// A clause lists shows, then hides, then the page change. One agent call is assigned to ReqN, and
// the page waits for that request; a page change alone has nothing to wait for, so it advances
// CaseN itself. When the stage was empty before, the first agent's show is moved behind the others
// and becomes the tracked one: agents A, B, C give B, C, then Req2=A.Show().
TEST_F(GeneratorElements, TransitionClausesFollowTheStageDifference)
{
    const TransitionCase cases[] = {
        {"first stage shows agent and page", false, {}, -1, {0}, 0,
         "case 5: Req2=A.Show();changepage(0);break;\n"},
        {"same stage", true, {0}, 0, {0}, 0, ""},
        {"same agents in another order", true, {0, 1}, 0, {1, 0}, 0, ""},
        {"nothing before, nothing now", false, {}, -1, {}, -1, ""},
        {"an agent joins", true, {0}, 0, {0, 1}, 0, "case 5: Req2=B.Show();break;\n"},
        {"an agent is replaced", true, {0}, 0, {1}, 0, "case 5: Req2=B.Show();A.Hide();break;\n"},
        {"shows and hides keep their orders", true, {0, 1}, 0, {2, 0}, 0,
         "case 5: Req2=C.Show();B.Hide();break;\n"},
        {"all shown at the start: the tracked show goes last", false, {}, -1, {0, 1, 2}, -1,
         "case 5: B.Show();C.Show();Req2=A.Show();break;\n"},
        {"all shown after an empty stage", true, {}, 0, {0, 1}, 0,
         "case 5: B.Show();Req2=A.Show();break;\n"},
        {"everyone leaves", true, {0, 1}, 0, {}, 0, "case 5: Req2=A.Hide();B.Hide();break;\n"},
        {"only the page changes", true, {0}, 0, {0}, 1,
         "case 5: changepage(1);Case2++;fini++;break;\n"},
        {"a page at the start", false, {}, -1, {}, 0,
         "case 5: changepage(0);Case2++;fini++;break;\n"},
        {"a page after none", true, {0}, -1, {0}, 1,
         "case 5: changepage(1);Case2++;fini++;break;\n"},
        {"a show and a page wait for the show", true, {0}, 0, {0, 1}, 1,
         "case 5: Req2=B.Show();changepage(1);break;\n"},
        {"losing the page hides nothing", true, {0}, 0, {1}, -1, ""},
    };
    CAgentSystem* agents[] = {&m_a, &m_b, &m_c};
    // Agents are added in the order of the indices, since the order of shows and hides is part of
    // what is checked.
    auto fill = [&](CStageState& stage, const std::vector<int>& indices, int page) {
        for (int index : indices)
            stage.m_agents.push_back(agents[index]);
        // A negative index means no page, which is a null pointer and not page 0.
        stage.m_pPage = page < 0 ? nullptr : &m_pages[page];
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CStageState previous, current;
        fill(previous, c.previousAgents, c.previousPage);
        fill(current, c.agents, c.page);
        CGenerationContext context = ContextAt(2, 5);
        GenerateTransition(current, context, c.hasPrevious ? &previous : nullptr);
        EXPECT_EQ(context.Text(), c.expected);
        // Looks at the first character of the expected text: a transition takes one number if it
        // writes a clause and none if it writes nothing.
        EXPECT_EQ(context.m_nCase, *c.expected ? 6 : 5);
    }
}

// The number comes from the page object at the time of generating. The 7 matches no position in a
// list, so a page numbered by position would show up here.
TEST_F(GeneratorElements, TransitionUsesThePagesCurrentNumber)
{
    CBackgroundPage page;
    page.m_nNumber = 7;
    CStageState current;
    current.m_pPage = &page;
    CGenerationContext context = ContextAt(1, 0);
    GenerateTransition(current, context, nullptr);
    EXPECT_EQ(context.Text(), "case 0: changepage(7);Case1++;fini++;break;\n");
}

// --- element clauses ----------------------------------------------------------

struct ClauseCase {
    const char* name;
    // A function rather than an element, because the table is constant and the element must be
    // handed over to a sequence that owns it.
    std::function<std::unique_ptr<CTag>()> make;
    const char* expected;   // with N = 2, k = 5 and the element's stage unchanged
    // Separate from the text because an element may take no number at all, as a new balloon
    // without a positive pause does.
    int casesTaken;
};

TEST_F(GeneratorElements, ElementClauses)
{
    // Differs from the 30,40 that the move elements carry, so the text shows whether the spot or
    // the coordinates were used.
    CSpot door{"door", 7, 8};
    CEchoAgent tovik{"T", "Tovik"};
    // No table is filled for this system; its emotion still writes a Play call, only without an
    // animation.
    CEchoAgent other{"X", "Talvex"};
    CEmotionTablesGuard::AddEmotion(MSAgentEmotionTables(), "joy", "Surprised");
    // A second animation under the same name; the first one added has to be played.
    CEmotionTablesGuard::AddEmotion(MSAgentEmotionTables(), "joy", "Later");
    CEmotionTablesGuard::AddEmotion(MSAgentEmotionTables(), "calm", "");
    CEmotionTablesGuard::AddEmotion(TovikEmotionTables(), "joy", "Smile");
    // Belongs to no sequence, like a label that a goto names but the script never defines.
    CLabelTag unplaced;
    unplaced.m_strId = "ghost";

    auto act = [](CAgentSystem* agent) {
        auto element = std::make_unique<CActTag>();
        element->m_pAgent = agent;
        element->m_strAct = "Wave";
        return element;
    };
    // Sets the coordinates even when the target is a spot. A move to a missing spot must then only
    // advance, and not fall back on 30,40.
    auto move = [](CAgentSystem* agent, int target, CSpot* spot) {
        auto element = std::make_unique<CMoveTag>();
        element->m_pAgent = agent;
        element->m_nTarget = target;
        element->m_pSpot = spot;
        element->m_nX = 30;
        element->m_nY = 40;
        return element;
    };
    auto emotion = [](CAgentSystem* agent, const std::string& name) {
        auto element = std::make_unique<CEmotionTag>();
        AddAssignment(*element, agent, name, 80);
        return element;
    };
    auto balloon = [](int pause) {
        auto element = std::make_unique<CNewBalloonTag>();
        element->m_nPause = pause;
        return element;
    };
    auto gotoLabel = [](CLabelTag* label) {
        auto element = std::make_unique<CGotoTag>();
        element->m_pLabel = label;
        return element;
    };
    // What an element writes when it has nothing to do. It still has to raise Case2 and fini, or
    // the page would stay on this clause.
    const char* advance = "case 5: Case2++;fini++;break;\n";

    const ClauseCase cases[] = {
        {"base element", [] { return std::make_unique<CTag>(); }, advance, 1},
        {"act", [&] { return act(&m_a); }, "case 5: Req2=A.Play(Wave);break;\n", 1},
        {"act without agent", [&] { return act(nullptr); }, advance, 1},
        {"move to coordinates", [&] { return move(&m_a, kMoveToXY, &door); },
         "case 5: Req2=A.MoveTo(30,40);break;\n", 1},
        {"move to a location", [&] { return move(&m_a, kMoveToLocation, nullptr); },
         "case 5: Req2=A.MoveTo(30,40);break;\n", 1},
        {"move with no target kind", [&] { return move(&m_a, kMoveNotChosen, nullptr); },
         "case 5: Req2=A.MoveTo(30,40);break;\n", 1},
        {"move to a spot", [&] { return move(&m_a, kMoveToSpot, &door); },
         "case 5: Req2=A.MoveTo(7,8);break;\n", 1},
        {"move to a missing spot", [&] { return move(&m_a, kMoveToSpot, nullptr); }, advance, 1},
        {"move without agent", [&] { return move(nullptr, kMoveToXY, nullptr); }, advance, 1},
        {"execute",
         [] {
             auto element = std::make_unique<CExecuteTag>();
             element->m_strTarget = "start(1)";
             return element;
         },
         "case 5: parent.content.start(1);Case2++;fini++;break;\n", 1},
        {"wait",
         [] {
             auto element = std::make_unique<CWaitTag>();
             element->m_strTarget = "ready";
             return element;
         },
         "case 5: if(parent.content.ready!=0){Case2++;fini++;}else{setTimeout(\"main()\",100);};"
         "break;\n",
         1},
        {"pause",
         [] {
             auto element = std::make_unique<CPauseTag>();
             element->m_nPause = 500;
             return element;
         },
         "case 5: Case2++;setTimeout(\"main()\",500);break;\n", 1},
        {"new balloon without pause", [&] { return balloon(0); }, "", 0},
        {"new balloon with a negative pause", [&] { return balloon(-3); }, "", 0},
        {"new balloon with a pause", [&] { return balloon(250); },
         "case 5: Case2++;setTimeout(\"main()\",250);break;\n", 1},
        {"emotion plays the entry's first animation", [&] { return emotion(&m_a, "joy"); },
         "case 5: Req2=A.Play(Surprised);break;\n", 1},
        {"emotion of a Tovik agent", [&] { return emotion(&tovik, "joy"); },
         "case 5: Req2=T.Play(Smile);break;\n", 1},
        {"emotion without an entry", [&] { return emotion(&m_a, "rage"); },
         "case 5: Req2=A.Play();break;\n", 1},
        {"emotion whose entry has no animation", [&] { return emotion(&m_a, "calm"); },
         "case 5: Req2=A.Play();break;\n", 1},
        {"emotion of a system without tables", [&] { return emotion(&other, "joy"); },
         "case 5: Req2=X.Play();break;\n", 1},
        {"emotion without assignment", [] { return std::make_unique<CEmotionTag>(); }, advance, 1},
        {"emotion whose agent is unknown", [&] { return emotion(nullptr, "joy"); }, advance, 1},
        {"par without branches", [] { return std::make_unique<CParTag>(); }, advance, 1},
        {"goto to a label used but not defined", [&] { return gotoLabel(&unplaced); }, advance, 1},
        {"goto without a label", [&] { return gotoLabel(nullptr); }, advance, 1},
    };
    for (const ClauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new holder for each case, so that the element has its place in a sequence and is freed
        // at the end of the pass.
        CSeqTag holder;
        CTag* element = holder.Append(c.make());
        // A copy with the same content means no stage difference, so no transition clause is
        // written and the element's own clause starts at 5.
        CStageState previous = *element->m_pStageState;
        CGenerationContext context = ContextAt(2, 5);
        GenerateElement(*element, context, &previous);
        EXPECT_EQ(context.Text(), c.expected);
        EXPECT_EQ(context.m_nCase, 5 + c.casesTaken);
        // Even a par, which numbers its branches with further variables, must leave the context on
        // the variable it came with.
        EXPECT_EQ(context.m_nCaseVariable, 2);
    }
}

// With no previous stage both the agent and the page are new. The transition takes case 0 and
// waits for the show, so the script call in case 1 runs on a stage that is already set.
TEST_F(GeneratorElements, ElementWritesItsTransitionFirst)
{
    CSeqTag sequence;
    CExecuteTag* execute = AddTo<CExecuteTag>(sequence);
    execute->m_strTarget = "f()";
    SetStage(*execute, {&m_a}, &m_pages[1]);
    CGenerationContext context = ContextAt(1, 0, "  ");
    GenerateElement(*execute, context, nullptr);
    EXPECT_EQ(context.Text(),
              "  case 0: Req1=A.Show();changepage(1);break;\n"
              "  case 1: parent.content.f();Case1++;fini++;break;\n");
}

// A label writes no clause of its own; it notes the number that comes next. With a stage change
// the transition takes 4 and the label gets 5, so a jump arrives behind the transition.
TEST_F(GeneratorElements, LabelTakesTheNumberOfTheNextClause)
{
    struct {
        const char* name;
        bool stageChanges;
        int expectedCase;
    } cases[] = {{"same stage as before", false, 4}, {"after its own transition", true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSeqTag sequence;
        CLabelTag* label = AddTo<CLabelTag>(sequence);
        label->m_strId = "end";
        if (c.stageChanges)
            SetStage(*label, {&m_a});
        // An empty stage, equal to that of a label left as it was made, so only the second case
        // has a difference to write.
        CStageState previous;
        CGenerationContext context = ContextAt(1, 4);
        GenerateElement(*label, context, &previous);
        EXPECT_EQ(label->m_nCase, c.expectedCase);
        EXPECT_EQ(context.m_nCase, c.expectedCase);
        // Reads the number stored in the label, so it gives the right line only after
        // GenerateElement has passed the label.
        EXPECT_EQ(GenerateGotoCase(*label, "    "),
                  "    case \"end\": Case1=" + std::to_string(c.expectedCase) + ";break;\n");
    }
}

// Three clauses: case 3 brings in the goto's own stage, case 4 goes from there to the label's
// stage, and case 5 jumps. Since the jump lands behind the label's transition, the goto has to
// make that change itself.
TEST_F(GeneratorElements, GotoChangesToTheStageAtItsLabel)
{
    CSeqTag sequence;
    CLabelTag* label = AddTo<CLabelTag>(sequence);
    label->m_strId = "top";
    SetStage(*label, {&m_b}, &m_pages[0]);
    CGotoTag* jump = AddTo<CGotoTag>(sequence);
    jump->m_pLabel = label;
    SetStage(*jump, {&m_a}, &m_pages[1]);

    CStageState previous = *jump->m_pStageState;
    // Only the agents are removed and the page stays, so case 3 shows A without a page change.
    previous.m_agents.clear();
    CGenerationContext context = ContextAt(1, 3);
    GenerateElement(*jump, context, &previous);
    EXPECT_EQ(context.Text(),
              "case 3: Req1=A.Show();break;\n"
              "case 4: Req1=B.Show();A.Hide();changepage(0);break;\n"
              "case 5: goto(\"top\");fini++;break;\n");
}

// --- speech content -----------------------------------------------------------

class GeneratorSpeech : public GeneratorElements {
protected:
    // Makes a speak element unless the caller names another kind, and returns that kind's own
    // pointer type.
    template <class Speech = CSpeakTag>
    Speech* AddSpeech(CSeqTag& sequence, CAgentSystem* agent)
    {
        Speech* speech = AddTo<Speech>(sequence);
        speech->m_pAgent = agent;
        return speech;
    }
    static void AddSentence(CSpeakTag& speech, const std::string& text)
    {
        AddTo<CContentTag>(speech.m_content)->m_strText = text;
    }
    static void AddEmotion(CSpeakTag& speech, CAgentSystem* agent, const std::string& name,
                           int intensity)
    {
        AddAssignment(*AddTo<CEmotionTag>(speech.m_content), agent, name, intensity);
    }
    // The clauses of a sequence's elements in a switch on Case1 from case 0,
    // each element after the one before it.
    static std::string Clauses(CSeqTag& sequence)
    {
        CGenerationContext context = ContextAt(1, 0);
        // The first element has nothing before it, so a stage that is not empty is shown in full;
        // later ones write only their difference to the element before.
        const CStageState* previous = nullptr;
        for (const auto& element : sequence.m_elements) {
            GenerateElement(*element, context, previous);
            previous = element->m_pStageState.get();
        }
        return context.Text();
    }
};

// The first sentence gets the full strength and each later one half of the value before, rounded
// down. A value below 5 counts as 0: from 100 come 50, 25, 12 and 6, and the 3 that would follow
// becomes 0. In the same way 9 is followed by 0, since its half is 4, and an emotion that starts
// at 4 never colours a sentence.
TEST_F(GeneratorSpeech, EmotionStrengthHalvesFromSentenceToSentence)
{
    struct {
        int intensity;
        std::vector<int> strengths;   // of the sentences after the emotion
    } cases[] = {
        {80, {80, 40, 20, 10, 5, 0}},
        {100, {100, 50, 25, 12, 6, 0}},
        {10, {10, 5, 0}},
        {9, {9, 0}},
        {4, {0}},
        {0, {0}},
        // Twice these lies beyond int: the emotion still colours the speech.
        {1073741823, {1073741823, 536870911, 268435455}},
        {1073741824, {1073741824, 536870912, 268435456}},
        {2147483647, {2147483647, 1073741823, 536870911}},
        {-2147483647 - 1, {0}},
    };
    CEmotionTablesGuard::AddEmotion(MSAgentEmotionTables(), "joy", "Surprised");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intensity);
        CSeqTag sequence;
        CSpeakTag* speak = AddSpeech(sequence, &m_a);
        AddEmotion(*speak, &m_a, "joy", c.intensity);
        // The emotion itself plays whatever its strength, so this clause is expected for 0 and for
        // negative values too. It takes case 0, which is why sentence i stands at i + 1.
        std::string expected = "case 0: Req1=A.Play(Surprised);break;\n";
        for (std::size_t i = 0; i < c.strengths.size(); ++i) {
            const std::string text = "s" + std::to_string(i);
            AddSentence(*speak, text);
            const int strength = c.strengths[i];
            expected += "case " + std::to_string(i + 1) + ": Req1=A.Speak(" + text + "," +
                        (strength > 0 ? "joy" : "") + "," + std::to_string(strength) +
                        ",neutral);break;\n";
        }
        EXPECT_EQ(Clauses(sequence), expected);
    }
}

TEST_F(GeneratorSpeech, EveryContentElementAgesTheEmotion)
{
    // A balloon break and a second emotion count as steps too; a new speak
    // starts without emotion.
    CSeqTag sequence;
    CSpeakTag* speak = AddSpeech(sequence, &m_a);
    AddEmotion(*speak, &m_a, "joy", 80);
    // Without a pause this writes no clause, yet it uses up the step at 80, so "one" is spoken
    // with 40.
    AddTo<CNewBalloonTag>(speak->m_content);
    AddSentence(*speak, "one");
    // The new emotion replaces what was left of joy and starts at its own full value: "two" has 50
    // and "three" 25.
    AddEmotion(*speak, &m_a, "anger", 50);
    AddSentence(*speak, "two");
    AddSentence(*speak, "three");
    CSpeakTag* next = AddSpeech(sequence, &m_a);
    AddSentence(*next, "four");
    EXPECT_EQ(Clauses(sequence),
              "case 0: Req1=A.Play();break;\n"
              "case 1: Req1=A.Speak(one,joy,40,neutral);break;\n"
              "case 2: Req1=A.Play();break;\n"
              "case 3: Req1=A.Speak(two,anger,50,neutral);break;\n"
              "case 4: Req1=A.Speak(three,anger,25,neutral);break;\n"
              "case 5: Req1=A.Speak(four,,0,neutral);break;\n");
}

// The animation of the emotion still runs, but the sentence after it gets an empty name and 0
// where a speak would give joy and 80. A Think call also has no mood argument.
TEST_F(GeneratorSpeech, ThinkCarriesNoEmotionButPlaysIt)
{
    CEmotionTablesGuard::AddEmotion(MSAgentEmotionTables(), "joy", "Surprised");
    CSeqTag sequence;
    CThinkTag* think = AddSpeech<CThinkTag>(sequence, &m_a);
    AddEmotion(*think, &m_a, "joy", 80);
    AddSentence(*think, "hmm");
    EXPECT_EQ(Clauses(sequence),
              "case 0: Req1=A.Play(Surprised);break;\n"
              "case 1: Req1=A.Think(hmm,,0);break;\n");
}

TEST_F(GeneratorSpeech, SentenceMoodComesFromTheSpeakersMood)
{
    struct {
        bool hasMood;
        short mood;
        const char* name;
    } cases[] = {{true, kMoodHappy, "happy"},     {true, kMoodNeutral, "neutral"},
                 {true, kMoodUnhappy, "unhappy"}, {true, 9, "neutral"},
                 {false, 0, "neutral"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSeqTag sequence;
        CSpeakTag* speak = AddSpeech(sequence, &m_a);
        SetStage(*speak, {&m_a, &m_b});
        // Without an entry for the speaker the mood is neutral, the same as for the value 9, which
        // is none of the named moods.
        if (c.hasMood)
            speak->m_pStageState->m_moods[&m_a] = c.mood;
        // The other agent is unhappy in all cases, so taking the mood from the wrong agent would
        // show in the text.
        speak->m_pStageState->m_moods[&m_b] = kMoodUnhappy;
        AddSentence(*speak, "hi");
        // Copied after agents and moods are set, so that it equals the speaker's stage and the
        // sentence is case 0.
        CStageState previous = *speak->m_pStageState;
        CGenerationContext context = ContextAt(1, 0);
        GenerateElement(*speak, context, &previous);
        EXPECT_EQ(context.Text(), std::string("case 0: Req1=A.Speak(hi,,0,") + c.name + ");break;\n");
    }
}

// The speaker's transition comes once, before the content. Case 1 and case 2 follow without
// another, although the balloon break was given a different agent and page.
TEST_F(GeneratorSpeech, ContentTakesTheSpeakersStageAndAddsNoTransition)
{
    CSeqTag sequence;
    CSpeakTag* speak = AddSpeech(sequence, &m_a);
    SetStage(*speak, {&m_a}, &m_pages[1]);
    AddSentence(*speak, "one");
    AddTo<CNewBalloonTag>(speak->m_content)->m_nPause = 100;
    // A stale stage on a content element must not leak into the page.
    SetStage(*speak->m_content.m_elements[1], {&m_b}, &m_pages[0]);
    EXPECT_EQ(Clauses(sequence),
              "case 0: Req1=A.Show();changepage(1);break;\n"
              "case 1: Req1=A.Speak(one,,0,neutral);break;\n"
              "case 2: Case1++;setTimeout(\"main()\",100);break;\n");
    // Generating has overwritten the stages in the tree itself: the balloon break, which held B
    // and the first page, now agrees with the speaker.
    for (const auto& element : speak->m_content.m_elements) {
        EXPECT_TRUE(element->m_pStageState->ShowsSameStage(*speak->m_pStageState));
        EXPECT_EQ(element->m_pStageState->m_pPage, &m_pages[1]);
    }
}

// A sentence and an emotion take one advancing clause apiece, so the numbering goes on as usual.
// The emotion is not played even though its own agent is known.
TEST_F(GeneratorSpeech, SpeechWithoutAgentOnlyAdvances)
{
    for (bool think : {false, true}) {
        SCOPED_TRACE(think ? "think" : "speak");
        CSeqTag sequence;
        CSpeakTag* speech = think ? AddSpeech<CThinkTag>(sequence, nullptr)
                                  : AddSpeech(sequence, nullptr);
        AddSentence(*speech, "lost");
        AddEmotion(*speech, &m_a, "joy", 80);
        EXPECT_EQ(Clauses(sequence),
                  "case 0: Case1++;fini++;break;\n"
                  "case 1: Case1++;fini++;break;\n");
    }
}

// A sentence takes its agent from the speech around it. Placed directly in a sequence it has none,
// and its text does not reach the page.
TEST_F(GeneratorSpeech, SentenceOutsideSpeechOnlyAdvances)
{
    CSeqTag sequence;
    AddTo<CContentTag>(sequence)->m_strText = "stray";
    EXPECT_EQ(Clauses(sequence), "case 0: Case1++;fini++;break;\n");
}

}  // namespace
