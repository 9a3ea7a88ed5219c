/*
 * Fills a CKorvelDoc with generated content for tests and benchmarks: random scripts from a seed,
 * long flat scripts and deeply nested ones. These three builders clear the document, let
 * AddRecords create agents, spots and pages, and then append elements that hold raw pointers to
 * those records, so the records must come first and outlive the elements. Most elements pass
 * through WithStage, which gives them their own copy of the stage they play on. RoughenTexts is
 * different: it takes a document that is already built and overwrites many of its texts in place
 * with awkward ones.
 */
#include "support/ScriptFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"

namespace {

// A small generator of our own: the standard distributions differ between
// libraries, and a seed must give the same document everywhere.
class CRandom {
public:
    // The + 1 turns seed 0 into state 1. A state of 0 would stay 0 through the shifts and xors of
    // Next(), and every draw would be the same. The multiplication moves neighbouring seeds far
    // apart.
    explicit CRandom(unsigned seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    // Advances the state with three xor-shifts and returns bits 11 to 42 of it. Each draw depends
    // on the ones before, so adding or removing a single call changes everything a seed generates
    // after that point.
    std::uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<std::uint32_t>(m_state >> 11);
    }
    // Gives 0 to bound - 1. A bound of 0 or less gives 0 without using up a draw, which also
    // avoids a modulo by zero.
    int Below(int bound) { return bound <= 0 ? 0 : static_cast<int>(Next() % static_cast<unsigned>(bound)); }
    // Both ends are included. An empty range gives low: Between(0, -1) calls Below(0) and returns
    // 0, which RandomPar relies on for a branch without elements.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // Below(100) gives 0 to 99, so 0 percent never hits and 100 percent always does.
    bool Chance(int percent) { return Below(100) < percent; }
    // The list must not be empty: Below(0) returns 0, and items[0] would then read past the end.
    // The result is a reference into the list, valid only as long as the list is.
    template <class T>
    const T& Pick(const std::vector<T>& items) { return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))]; }

private:
    std::uint64_t m_state;
};

// Some words end a sentence, and others carry a hyphen, an underscore, brackets, a colon, a comma
// or a format sign, so sentence ends and special characters turn up in the middle of a text.
const std::vector<std::string> kWords = {"Hello", "world", "and", "welcome", "to", "the",
                                         "show.", "Look", "here!", "What", "a", "day?",
                                         "nice-to", "see_you", "42", "(again)", "a:b,c", "%d"};
const std::vector<std::string> kActs = {"Wave", "GestureLeft", "Greet", "Surprised", "Read More"};
const std::vector<std::string> kEmotions = {"happy", "sad", "angry", "surprised", "bored"};
// Numbers, quoted texts and bare words, as authors type them.
const std::vector<std::string> kTestValues = {"-1", "0", "1", "2", "7", "2.5", "-0.25", "yes",
                                              "no", "", "'yes'", "a b", "'it is'", "true"};
const std::vector<std::string> kTargets = {"ready", "answer", "nextSlide()", "showPicture(2)",
                                           "count", "done"};

// Writes the stage's values into the state object the element already has. The caller may go on
// changing its own stage without touching elements made earlier.
std::unique_ptr<CTag> WithStage(std::unique_ptr<CTag> element, const CStageState& stage)
{
    *element->m_pStageState = stage;
    return element;
}

// The document's records, made first so that elements can point at them.
void AddRecords(CKorvelDoc& document, int agents, int spots, int pages, CRandom& random)
{
    for (int i = 0; i < spots; ++i)
        document.AddSpot("spot" + std::to_string(i + 1), random.Between(-50, 800),
                         random.Between(-50, 600));
    // Agents alternate between the two systems, and their positions cycle through 1, 2 and 3. An
    // agent placed on a spot stores the spot's name, formed like the names above; the others get
    // coordinates, which may be negative.
    for (int i = 0; i < agents; ++i) {
        CAgentSystem* agent = document.AddAgent(i % 2 ? "Tovik" : "MSAgent",
                                                "agent" + std::to_string(i + 1),
                                                i % 2 ? "Tovik Girl" : "Merlin");
        agent->m_nPosition = i % 3 + 1;
        if (agent->m_nPosition == kPositionSpot)
            agent->m_strSpot = "spot" + std::to_string(i + 1);
        else {
            agent->m_nX = random.Between(-20, 900);
            agent->m_nY = random.Between(-20, 700);
        }
        // About half the agents keep an empty voice; the index in the number makes the other
        // voices differ.
        if (random.Chance(50))
            agent->m_strVoice = "{CA141FD0-AC7F-11D1-97A3-00600" + std::to_string(8000 + i) + "}";
        agent->m_nAgreeableness = random.Between(0, 100);
        agent->m_nActivity = random.Between(0, 100);
    }
    // At least one page is needed, since RandomStage and LinearStage index into the pages without
    // checking for an empty list.
    for (int i = 0; i < pages; ++i)
        document.AddBackgroundPage("pages/page" + std::to_string(i + 1) + ".html");
}

// Builds random element trees into a document that already has its records.
class CRandomScript {
public:
    CRandomScript(CKorvelDoc& document, unsigned seed) : m_doc(document), m_random(seed) {}

    void Build();

private:
    // With needPage the result has a page for certain; without it, the stage may come back empty.
    CStageState RandomStage(bool needPage);
    CStageState Evolve(const CStageState& stage, bool needPage);
    void Fill(CSeqTag& sequence, CStageState stage, bool needPage, int count, int depth,
              bool fixedStage);
    std::unique_ptr<CTag> RandomElement(const CStageState& stage, int depth);
    std::unique_ptr<CTag> RandomSpeech();
    std::unique_ptr<CTag> RandomEmotion();
    std::unique_ptr<CTag> RandomMove();
    std::unique_ptr<CTag> RandomConsult(const CStageState& stage, int depth);
    std::unique_ptr<CTag> RandomPar(const CStageState& stage, int depth);
    std::string Sentence();
    // Picks from all agents of the document, not only those on the current stage, so an element
    // may address an agent that is not shown. Build makes at least one agent, so the list is not
    // empty.
    CAgentSystem* AnyAgent() { return m_random.Pick(m_agents); }

    CKorvelDoc& m_doc;
    CRandom m_random;
    // Raw pointers to agents the document owns, collected by Build once the records exist.
    std::vector<CAgentSystem*> m_agents;
    // Labels created so far, owned by the element tree. The count also numbers the next label.
    std::vector<CLabelTag*> m_placedLabels;
    // Gotos that have no label yet; Build gives them one when the tree is complete.
    std::vector<CGotoTag*> m_gotos;
};

// Works in a fixed order: records, the agent list, the element tree, then the goto targets. Each
// step uses what the one before has made.
void CRandomScript::Build()
{
    // One to four agents, up to three spots and one to three pages. Only spots may be missing, and
    // RandomMove checks for that.
    AddRecords(m_doc, m_random.Between(1, 4), m_random.Between(0, 3), m_random.Between(1, 3),
               m_random);
    for (const auto& agent : m_doc.m_agents)
        m_agents.push_back(agent.get());

    // Between 3 and 30 elements at the top. The depth of 3 lets consults and pars nest up to three
    // levels.
    Fill(m_doc.m_root, RandomStage(false), false, m_random.Between(3, 30), 3, false);

    // With gotos but no label there would be nothing to pick from, so a closing label is added.
    // Without gotos the document can do without one.
    if (!m_gotos.empty() && m_placedLabels.empty()) {
        auto* label = static_cast<CLabelTag*>(m_doc.m_root.Append(std::make_unique<CLabelTag>()));
        label->m_strId = "end";
        m_doc.m_labels.push_back(label);
        m_placedLabels.push_back(label);
    }
    // Gotos get their labels last, so that some jump forward.
    for (CGotoTag* jump : m_gotos)
        jump->m_pLabel = m_random.Pick(m_placedLabels);
}

// When no page is needed, about one stage in four is empty, without page or agents. Otherwise it
// gets a page and any number of agents from none to all, each with a mood of its own.
CStageState CRandomScript::RandomStage(bool needPage)
{
    CStageState stage;
    if (!needPage && m_random.Chance(25))
        return stage;
    stage.m_pPage = m_doc.m_pages[static_cast<std::size_t>(m_random.Below(static_cast<int>(m_doc.m_pages.size())))].get();
    std::vector<CAgentSystem*> candidates = m_agents;
    const int count = m_random.Below(static_cast<int>(candidates.size()) + 1);
    for (int i = 0; i < count; ++i) {
        const std::size_t index = static_cast<std::size_t>(m_random.Below(static_cast<int>(candidates.size())));
        CAgentSystem* agent = candidates[index];
        // Taking the chosen agent out of the candidates keeps it from appearing twice on a stage.
        // The order of the draws becomes the order on the stage. As count is at most the number of
        // agents, the candidates do not run out before the loop ends.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        stage.m_agents.push_back(agent);
        stage.m_moods[agent] = static_cast<short>(m_random.Between(kMoodHappy, kMoodUnhappy));
    }
    return stage;
}

// Half the time the stage stays as it is. Otherwise a draw of 5 or 6 changes only the moods, 7
// changes the agents but keeps the page, and 8 or 9 makes a new stage. A draw that does not apply
// also ends in a new stage, such as 5 when no agent is shown.
CStageState CRandomScript::Evolve(const CStageState& stage, bool needPage)
{
    const int change = m_random.Below(10);
    if (change < 5)
        return stage;
    if (change < 7 && !stage.m_agents.empty()) {
        CStageState moods = stage;
        for (CAgentSystem* agent : moods.m_agents)
            moods.m_moods[agent] = static_cast<short>(m_random.Between(kMoodHappy, kMoodUnhappy));
        return moods;
    }
    if (change == 7 && stage.m_pPage) {
        // Asks for a page even though it is replaced at once, because RandomStage(false) could
        // return the empty stage and skip the agents.
        CStageState agents = RandomStage(true);
        agents.m_pPage = stage.m_pPage;
        return agents;
    }
    return RandomStage(needPage);
}

// A stage that shows the same agents as the one before keeps their order:
// no scene tag stands between the two, so the file cannot tell it apart.
CStageState KeepOrder(CStageState stage, const CStageState& before)
{
    // Only the order is taken over; the moods are keyed by agent and stay those of the new stage.
    // If the stage before shows A, B and the new one B, A, the result is A, B with the new moods.
    if (stage.ShowsSameStage(before))
        stage.m_agents = before.m_agents;
    return stage;
}

// Elements with changing stages, or with one stage when `fixedStage` (a
// par branch).
void CRandomScript::Fill(CSeqTag& sequence, CStageState stage, bool needPage, int count,
                         int depth, bool fixedStage)
{
    for (int i = 0; i < count; ++i) {
        // The first element stands on exactly the stage passed in, so the caller decides how a
        // sequence begins. From the second on, each stage develops from the one just before it.
        if (!fixedStage && i > 0)
            stage = KeepOrder(Evolve(stage, needPage), stage);
        // The element gets the stage too, because a consult or par builds its inner stages from
        // the one it stands on.
        sequence.Append(WithStage(RandomElement(stage, depth), stage));
    }
}

std::unique_ptr<CTag> CRandomScript::RandomElement(const CStageState& stage, int depth)
{
    // At depth 0 the draw stops before 12 and 13, the consult and the par, and this ends the
    // recursion. Speeches, labels and gotos have two cases each and so come twice as often as the
    // rest.
    const int kinds = depth > 0 ? 14 : 12;
    switch (m_random.Below(kinds)) {
    case 0: {
        auto act = std::make_unique<CActTag>();
        act->m_pAgent = AnyAgent();
        act->m_strAct = m_random.Pick(kActs);
        return act;
    }
    case 1:
    case 2:
        return RandomSpeech();
    case 3:
        return RandomMove();
    case 4:
        return RandomEmotion();
    case 5: {
        auto execute = std::make_unique<CExecuteTag>();
        execute->m_strTarget = m_random.Pick(kTargets);
        return execute;
    }
    case 6: {
        auto pause = std::make_unique<CPauseTag>();
        pause->m_nPause = m_random.Between(0, 5000);
        return pause;
    }
    case 7: {
        auto wait = std::make_unique<CWaitTag>();
        wait->m_strTarget = m_random.Pick(kTargets);
        return wait;
    }
    case 8:
    case 9: {
        auto label = std::make_unique<CLabelTag>();
        // The number is taken before the label joins the list, so ids run from "label 1" upwards
        // without repeats. The space in them is part of the id.
        label->m_strId = "label " + std::to_string(m_placedLabels.size() + 1);
        // Both lists keep raw pointers. These stay valid when the unique_ptr moves into the tree,
        // since the label itself does not move.
        m_doc.m_labels.push_back(label.get());
        m_placedLabels.push_back(label.get());
        return label;
    }
    case 10:
    case 11: {
        auto jump = std::make_unique<CGotoTag>();
        // The label stays open here; a label created later must be able to become the target.
        m_gotos.push_back(jump.get());
        return jump;
    }
    case 12:
        return RandomConsult(stage, depth);
    default:
        return RandomPar(stage, depth);
    }
}

// One to six words. About one gap in five is two spaces wide, so the text shows whether repeated
// spaces survive.
std::string CRandomScript::Sentence()
{
    std::string text = m_random.Pick(kWords);
    for (int words = m_random.Below(6); words > 0; --words)
    {
        text += m_random.Chance(20) ? "  " : " ";
        text += m_random.Pick(kWords);
    }
    return text;
}

std::unique_ptr<CTag> CRandomScript::RandomSpeech()
{
    // Both branches convert to a pointer to CSpeakTag, from which CThinkTag derives, so the rest
    // of the function treats them alike.
    std::unique_ptr<CSpeakTag> speech =
        m_random.Chance(30) ? std::make_unique<CThinkTag>() : std::make_unique<CSpeakTag>();
    speech->m_pAgent = AnyAgent();
    // A speech may stay empty. Of its items about 60 percent are sentences, 20 percent balloons
    // and 20 percent emotions. They get no stage here; only the speech as a whole does, in Fill.
    for (int items = m_random.Between(0, 5); items > 0; --items) {
        const int kind = m_random.Below(10);
        if (kind < 6) {
            auto sentence = std::make_unique<CContentTag>();
            sentence->m_strText = Sentence();
            speech->m_content.Append(std::move(sentence));
        } else if (kind < 8) {
            auto balloon = std::make_unique<CNewBalloonTag>();
            // Zero is drawn on its own so that balloons without a pause are common; the other
            // range starts at 1.
            balloon->m_nPause = m_random.Chance(50) ? 0 : m_random.Between(1, 3000);
            speech->m_content.Append(std::move(balloon));
        } else {
            speech->m_content.Append(RandomEmotion());
        }
    }
    return speech;
}

std::unique_ptr<CTag> CRandomScript::RandomEmotion()
{
    auto emotion = std::make_unique<CEmotionTag>();
    // There may be no assignment at all, and the same agent can be drawn more than once.
    for (int count = m_random.Between(0, 3); count > 0; --count) {
        auto assignment = std::make_unique<CEmotionAssignment>();
        assignment->m_pAgent = AnyAgent();
        assignment->m_strEmotion = m_random.Pick(kEmotions);
        // Half the intensities are exactly 100; the others run from -10 to 150, so values below 0
        // and above 100 occur too.
        assignment->m_nIntensity = m_random.Chance(50) ? 100 : m_random.Between(-10, 150);
        emotion->m_assignments.push_back(std::move(assignment));
    }
    return emotion;
}

std::unique_ptr<CTag> CRandomScript::RandomMove()
{
    auto move = std::make_unique<CMoveTag>();
    move->m_pAgent = AnyAgent();
    // The empty check comes first, as there is no spot to index in a document without any. Moves
    // to a spot carry a pointer, the other two kinds carry coordinates.
    if (!m_doc.m_spots.empty() && m_random.Chance(40)) {
        move->m_nTarget = kMoveToSpot;
        move->m_pSpot = m_doc.m_spots[static_cast<std::size_t>(m_random.Below(static_cast<int>(m_doc.m_spots.size())))].get();
    } else {
        move->m_nTarget = m_random.Chance(50) ? kMoveToXY : kMoveToLocation;
        move->m_nX = m_random.Between(-100, 1000);
        move->m_nY = m_random.Between(-100, 800);
    }
    return move;
}

std::unique_ptr<CTag> CRandomScript::RandomConsult(const CStageState& stage, int depth)
{
    auto consult = std::make_unique<CConsultTag>();
    consult->m_strTarget = m_random.Pick(kTargets);
    // Inside a consult that stands on a page, each stage must have a page as well. RandomPar
    // follows the same rule.
    const bool needPage = stage.m_pPage != nullptr;
    for (int tests = m_random.Between(0, 3); tests > 0; --tests) {
        auto test = std::make_unique<CTestTag>();
        test->m_strValue = m_random.Pick(kTestValues);
        *test->m_pStageState = stage;
        // The test itself takes the consult's stage, but its body starts on another one about half
        // the time. The body may also be empty.
        CStageState first = m_random.Chance(50) ? stage : RandomStage(needPage);
        Fill(test->m_body, first, needPage, m_random.Between(0, 4), depth - 1, false);
        consult->AddTest(std::move(test));
    }
    return consult;
}

// Most branches stand on one stage, the par's or another; the others change
// stage at their start, in their middle or at their end.
std::unique_ptr<CTag> CRandomScript::RandomPar(const CStageState& stage, int depth)
{
    auto par = std::make_unique<CParTag>();
    const bool needPage = stage.m_pPage != nullptr;
    for (int branches = m_random.Between(0, 3); branches > 0; --branches) {
        // The par owns the branch; the pointer returned is only for filling it.
        CSeqTag* branch = par->AddBranch();
        const int count = m_random.Between(0, 4);
        // About 36 percent of the branches stay on the par's stage, 24 percent stay on one drawn
        // for them, and the other 40 percent change on the way.
        if (m_random.Chance(60)) {
            const CStageState branchStage =
                m_random.Chance(60) ? stage : KeepOrder(RandomStage(needPage), stage);
            Fill(*branch, branchStage, needPage, count, depth - 1, true);
            continue;
        }
        // The elements before `change` stand on the par's stage, the one at
        // `change` on another (first, middle or last of the branch).
        const int change = m_random.Between(0, count - 1);
        Fill(*branch, stage, needPage, change, depth - 1, true);
        // The new stage is ordered after the element that really precedes it, or after the par's
        // stage when the change comes first.
        const CStageState& before =
            branch->m_elements.empty() ? stage : *branch->m_elements.back()->m_pStageState;
        Fill(*branch, KeepOrder(RandomStage(needPage), before), needPage, count - change,
             depth - 1, false);
    }
    return par;
}

// --- rough texts ---------------------------------------------------------------

const std::vector<std::string> kRoughTexts = {
    "He said \"hi\"", "back\\slash", "ends with \\", "two\nlines", "cr\rhere", "</script>",
    "</SCRIPT >", "<!-- note", "x<!--<script>", "'quoted'", "\"double\"", "it's", "<", "</",
    "", " spaced ", "yes", "no", "07.5", "-3", "1.", "%d%s", "a\tb", "\xe9t\xe9"};

// Walks a finished element tree and replaces texts with ones full of quotes, backslashes, line
// breaks and script or comment marks. The structure, the stages and the pointers between elements
// stay as they are.
class CRoughener {
public:
    explicit CRoughener(unsigned seed) : m_random(seed) {}

    // Joining two texts makes combinations the list does not hold, such as a final backslash
    // directly before an opening quote. The result can also be empty.
    std::string Text()
    {
        std::string text = m_random.Pick(kRoughTexts);
        if (m_random.Chance(50))
            text += m_random.Pick(kRoughTexts);
        return text;
    }

    void Sequence(CSeqTag& sequence)
    {
        for (const auto& element : sequence.m_elements)
            Element(*element);
    }

private:
    void Element(CTag& element)
    {
        // The cast to CSpeakTag matches CThinkTag as well. Kinds without a branch here, such as
        // moves, pauses, waits and gotos, are left alone.
        if (auto* act = dynamic_cast<CActTag*>(&element)) {
            act->m_strAct = Text();
        } else if (auto* speech = dynamic_cast<CSpeakTag*>(&element)) {
            Sequence(speech->m_content);
        } else if (auto* sentence = dynamic_cast<CContentTag*>(&element)) {
            sentence->m_strText = Text();
        } else if (auto* label = dynamic_cast<CLabelTag*>(&element)) {
            // Gotos hold a pointer to their label rather than its id, so nothing has to be updated
            // there.
            label->m_strId = Text();
        } else if (auto* consult = dynamic_cast<CConsultTag*>(&element)) {
            for (const auto& test : consult->m_tests) {
                test->m_strValue = Text();
                Sequence(test->m_body);
            }
        } else if (auto* par = dynamic_cast<CParTag*>(&element)) {
            for (const auto& branch : par->m_branches)
                Sequence(*branch);
        }
    }

    CRandom m_random;
};

// --- benchmark scripts -----------------------------------------------------------

std::string Numbered(const char* prefix, int number, const char* suffix = "")
{
    std::string text = prefix;
    text += std::to_string(number);
    text += suffix;
    return text;
}

// Derives the stage from the index alone, without random draws. The page changes every 40
// elements, the agents every 20 and the moods every 10. Both the pages and the agents must exist,
// as their counts are used as divisors.
CStageState LinearStage(CKorvelDoc& document, int index)
{
    CStageState stage;
    // The fifth of every five blocks of 40 has no page, first at indexes 160 to 199.
    if ((index / 40) % 5 == 4)
        return stage;   // now and then a stretch without page
    stage.m_pPage = document.m_pages[static_cast<std::size_t>((index / 40) % document.m_pages.size())].get();
    const std::size_t agents = static_cast<std::size_t>((index / 20) % 3 + 1);
    for (std::size_t i = 0; i < agents && i < document.m_agents.size(); ++i) {
        // The starting agent moves on with each block of 20. With three agents, index 25 shows
        // two, the second and the third, with moods 3 and 1. The loop stops at the number of
        // agents, so none appears twice.
        CAgentSystem* agent = document.m_agents[(i + static_cast<std::size_t>(index / 20)) % document.m_agents.size()].get();
        stage.m_agents.push_back(agent);
        stage.m_moods[agent] = static_cast<short>((index / 10 + static_cast<int>(i)) % 3 + 1);
    }
    return stage;
}

// The last digit of the index chooses the kind, so every run of ten holds the same mix. Callers
// must pass the indexes in ascending order with the same lastLabel: 8 stores its label there and 9
// jumps to it.
std::unique_ptr<CTag> LinearElement(CKorvelDoc& document, int index, CLabelTag*& lastLabel)
{
    CAgentSystem* agent = document.m_agents[static_cast<std::size_t>(index) % document.m_agents.size()].get();
    switch (index % 10) {
    case 0:
    case 5: {
        // A last digit of 0 speaks and 5 thinks.
        std::unique_ptr<CSpeakTag> speech =
            index % 10 ? std::make_unique<CThinkTag>() : std::make_unique<CSpeakTag>();
        speech->m_pAgent = agent;
        auto first = std::make_unique<CContentTag>();
        first->m_strText = Numbered("Sentence number ", index, " of the script.");
        speech->m_content.Append(std::move(first));
        auto second = std::make_unique<CContentTag>();
        second->m_strText = "And another one, right after it.";
        speech->m_content.Append(std::move(second));
        auto balloon = std::make_unique<CNewBalloonTag>();
        // Only indexes divisible by 20 get a pause; 5, 10 and 15 get none.
        balloon->m_nPause = index % 20 ? 0 : 500;
        speech->m_content.Append(std::move(balloon));
        return speech;
    }
    case 1: {
        auto act = std::make_unique<CActTag>();
        act->m_pAgent = agent;
        act->m_strAct = kActs[static_cast<std::size_t>(index) % kActs.size()];
        return act;
    }
    case 2: {
        auto move = std::make_unique<CMoveTag>();
        move->m_pAgent = agent;
        // Here the last digit is 2, so the two kinds take turns: 2 and 22 go to a spot, 12 and 32
        // to coordinates.
        if (index % 4 == 2) {
            move->m_nTarget = kMoveToSpot;
            move->m_pSpot = document.m_spots[static_cast<std::size_t>(index) % document.m_spots.size()].get();
        } else {
            move->m_nTarget = kMoveToXY;
            move->m_nX = index % 800;
            move->m_nY = index % 600;
        }
        return move;
    }
    case 3: {
        auto emotion = std::make_unique<CEmotionTag>();
        for (const auto& each : document.m_agents) {
            auto assignment = std::make_unique<CEmotionAssignment>();
            assignment->m_pAgent = each.get();
            assignment->m_strEmotion = kEmotions[static_cast<std::size_t>(index) % kEmotions.size()];
            // Multiples of 7 get the weaker value; the first index ending in 3 that is one is 63.
            assignment->m_nIntensity = index % 7 ? 100 : 40;
            emotion->m_assignments.push_back(std::move(assignment));
        }
        return emotion;
    }
    case 4: {
        auto pause = std::make_unique<CPauseTag>();
        pause->m_nPause = 250;
        return pause;
    }
    case 6: {
        auto wait = std::make_unique<CWaitTag>();
        wait->m_strTarget = Numbered("ready", index % 5);
        return wait;
    }
    case 7: {
        auto execute = std::make_unique<CExecuteTag>();
        execute->m_strTarget = Numbered("showSlide(", index % 9, ")");
        return execute;
    }
    case 8: {
        auto label = std::make_unique<CLabelTag>();
        label->m_strId = Numbered("step", index);
        document.m_labels.push_back(label.get());
        lastLabel = label.get();
        return label;
    }
    default: {
        auto jump = std::make_unique<CGotoTag>();
        jump->m_pLabel = lastLabel;
        return jump;
    }
    }
}

} // namespace

// Clearing first matters because AddRecords only adds, and the agents are then taken from the
// document's whole list. The helper object, with its lists of labels and gotos, is gone once Build
// returns.
void BuildRandomScript(CKorvelDoc& document, unsigned seed)
{
    document.Clear();
    CRandomScript(document, seed).Build();
}

// Changes the given document without clearing it. Agents that had no voice may get one. Agent ids
// and spot names are not touched.
void RoughenTexts(CKorvelDoc& document, unsigned seed)
{
    CRoughener rough(seed);
    for (const auto& agent : document.m_agents) {
        agent->m_strCharacter = rough.Text();
        agent->m_strVoice = rough.Text();
    }
    for (const auto& page : document.m_pages)
        page->m_strRef = rough.Text();
    rough.Sequence(document.m_root);
}

void BuildLinearScript(CKorvelDoc& document, int elementCount)
{
    document.Clear();
    // A fixed seed, so only elementCount makes the documents differ. The counts below must not be
    // zero, because LinearElement and LinearStage use them as divisors.
    CRandom random(7);
    AddRecords(document, 3, 3, 4, random);
    CLabelTag* lastLabel = nullptr;
    for (int i = 0; i < elementCount; ++i) {
        // Every goto follows a label (index 9 after 8), so none is left open.
        document.m_root.Append(WithStage(LinearElement(document, i, lastLabel), LinearStage(document, i)));
    }
}

// Each level gets two plain elements and one container, and the next level goes into that
// container, a consult on even levels and a par on odd ones. With depth 2 the root holds elements
// 0 and 1 and a consult; its test "0" holds element 2, and its test "1" holds 3, 4 and a par. That
// par has element 5 in its first branch and an empty second branch.
void BuildNestedScript(CKorvelDoc& document, int depth)
{
    document.Clear();
    CRandom random(11);
    AddRecords(document, 2, 1, 1, random);
    // One stage serves the whole tree: the only page with both agents on it, so no scene changes
    // occur at any depth.
    CStageState stage;
    stage.m_pPage = document.m_pages.front().get();
    for (const auto& agent : document.m_agents) {
        stage.m_agents.push_back(agent.get());
        stage.m_moods[agent.get()] = kMoodHappy;
    }
    CLabelTag* lastLabel = nullptr;
    // Points at the sequence being filled and moves one container deeper on each pass, which
    // replaces recursion.
    CSeqTag* level = &document.m_root;
    for (int i = 0; i < depth; ++i) {
        // Each pass uses three indexes in a row, so no index is skipped and a label at 8 still
        // comes before the goto at 9.
        level->Append(WithStage(LinearElement(document, i * 3, lastLabel), stage));
        level->Append(WithStage(LinearElement(document, i * 3 + 1, lastLabel), stage));
        if (i % 2 == 0) {
            auto consult = std::make_unique<CConsultTag>();
            consult->m_strTarget = "answer";
            auto other = std::make_unique<CTestTag>();
            other->m_strValue = std::to_string(0);
            other->m_body.Append(WithStage(LinearElement(document, i * 3 + 2, lastLabel), stage));
            consult->AddTest(std::move(other));
            auto test = std::make_unique<CTestTag>();
            test->m_strValue = std::to_string(1);
            // Taken before the test is moved away. The move hands over only the unique_ptr, so the
            // body keeps its address inside the consult.
            CSeqTag* body = &test->m_body;
            consult->AddTest(std::move(test));
            level->Append(WithStage(std::move(consult), stage));
            // Only now, with the consult attached to the old level, may the level change; done
            // earlier, the consult would be appended to its own test body.
            level = body;
        } else {
            auto par = std::make_unique<CParTag>();
            par->AddBranch()->Append(WithStage(LinearElement(document, i * 3 + 2, lastLabel), stage));
            // The second branch carries the next level while the first holds a single element, so
            // the nesting runs beside a sibling, as with the two tests of the consult.
            CSeqTag* branch = par->AddBranch();
            level->Append(WithStage(std::move(par), stage));
            level = branch;
        }
    }
}
