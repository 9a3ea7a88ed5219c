/*
 * Applies one XALO token at a time to the document being loaded. The token's name picks a step,
 * which adds an element to the sequence on top of the reader's container stack or changes the
 * agents, spots, pages or current stage. Containers push their content, so that the elements that
 * follow land inside them. Elements other than sentences get a copy of the current stage as it is
 * at that moment, which makes token order matter. Gotos and labels meet in the label registry,
 * where a goto can leave a placeholder for a label still to come. For a whole script,
 * DeferNamedAheadLabels comes before the first Load and RegisterNamedAheadLabels after the last.
 */
#include "xalo/XaloReader.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "model/BoxWidth.h"
#include "model/Color.h"
#include "model/KorvelDoc.h"
#include "textio/Ascii.h"
#include "xalo/NameTable.h"

namespace {

// "%d": a value that is not a number leaves the target as it was.
void ReadNumber(std::string_view text, int& target)
{
    ScanDecimal(text, 0, target);
}

// "%d,%d": the second number is read only when a comma directly follows
// the first.
void ReadPair(std::string_view text, int& first, int& second)
{
    // In "10,20" the first scan stops at position 2, the comma, and the second starts at 3. "10"
    // alone leaves `second` as it was.
    const std::size_t pos = ScanDecimal(text, 0, first);
    if (pos < text.size() && text[pos] == ',')
        ScanDecimal(text, pos + 1, second);
}

short MoodCode(std::string_view emotion)
{
    if (emotion == "happy")
        return kMoodHappy;
    if (emotion == "neutral")
        return kMoodNeutral;
    if (emotion == "unhappy")
        return kMoodUnhappy;
    // 0 means no known mood, and Mood then changes nothing, so a mood constant must not be 0. The
    // match is exact: "Happy" gives 0.
    return 0;
}

// What one call of Load works on. The handlers mirror the token names.
class CLoadStep {
public:
    CLoadStep(CXaloReader& reader, CLoaderState& state, CXaloToken& token,
              CKorvelDoc& document)
        : m_reader(reader), m_state(state), m_token(token), m_doc(document)
    {
    }

    void Run();

private:
    using Handler = void (CLoadStep::*)();

    const std::string& Attribute(std::string_view name) const;
    // The attribute's value, moved out of the token (empty when absent).
    std::string TakeAttribute(std::string_view name);
    bool HasAttribute(std::string_view name) const;

    bool ActionsAllowed() const;
    CSeqTag* TopSequence() const;
    template <class Element>
    Element* Place(const char* areaMessage);
    void Finish(CTag& element, bool copyStage = true) const;
    void RegisterTarget(const std::string& target) const;
    CAgentSystem* AgentById(std::string_view id) const;
    // The agent an element names; a name that matches no declaration is
    // noted, since the element is then saved without it.
    CAgentSystem* NamedAgent(std::string_view id) const;
    template <class Each>
    void ReadAssignments(std::string_view value, Each each) const;
    void FillStageAgents(std::string_view list) const;
    std::size_t RegistrySize() const;
    CLoaderState::CLabelsNamed& LabelsNamed(const std::string& id);
    // The document's own registry edits, deferred while a whole script is
    // read (see CLoaderState::CNamedAhead).
    CLabelTag* AddUnplacedLabel(const std::string& id, CLoaderState::CLabelsNamed& registered);
    std::unique_ptr<CLabelTag> TakeUnplacedLabel(CLoaderState::CLabelsNamed& registered);

    void Content();
    void Speak();
    void Think();
    void NewBalloon();
    void Move();
    void Emotion();
    void Execute();
    void Act();
    void Wait();
    void Pause();
    void Label();
    void Goto();
    void Consult();
    void Test();
    void Par();
    void Agent();
    void Spot();
    void Title();
    void Scene();
    void SceneEnd();
    void Mood();
    void Page();
    void PageEnd();

    // The step for a token name, or none.
    static Handler HandlerFor(std::string_view name);

    CXaloReader& m_reader;
    CLoaderState& m_state;
    CXaloToken& m_token;   // its character data may be taken
    CKorvelDoc& m_doc;
};

CLoadStep::Handler CLoadStep::HandlerFor(std::string_view name)
{
    // Built once, on the first call. Six bits make 64 slots, and the table accepts entries up to
    // half of that, 32; the 23 names here fit. Beyond 32 an insert would be dropped silently and
    // its token ignored, so a longer list needs more bits. The table borrows the names, which
    // works because they are string literals.
    static const CNameTable<Handler> handlers = [] {
        CNameTable<Handler> table(6);
        const std::pair<std::string_view, Handler> steps[] = {
            {"content", &CLoadStep::Content}, {"speak", &CLoadStep::Speak},
            {"think", &CLoadStep::Think},     {"nb", &CLoadStep::NewBalloon},
            {"move", &CLoadStep::Move},       {"emotion", &CLoadStep::Emotion},
            {"execute", &CLoadStep::Execute}, {"act", &CLoadStep::Act},
            {"wait", &CLoadStep::Wait},       {"pause", &CLoadStep::Pause},
            {"label", &CLoadStep::Label},     {"goto", &CLoadStep::Goto},
            {"consult", &CLoadStep::Consult}, {"test", &CLoadStep::Test},
            {"par", &CLoadStep::Par},         {"agent", &CLoadStep::Agent},
            {"spot", &CLoadStep::Spot},       {"title", &CLoadStep::Title},
            {"scene", &CLoadStep::Scene},     {"/scene", &CLoadStep::SceneEnd},
            {"mood", &CLoadStep::Mood},       {"page", &CLoadStep::Page},
            {"/page", &CLoadStep::PageEnd},
        };
        for (const auto& [step, handler] : steps)
            table.Insert(nullptr, step, handler);
        return table;
    }();
    return handlers.Find(nullptr, name);
}

void CLoadStep::Run()
{
    // A name without a step, such as "/speak", changes nothing here and gives no message.
    if (const Handler handler = HandlerFor(m_token.m_strName))
        (this->*handler)();
}

const std::string& CLoadStep::Attribute(std::string_view name) const
{
    // The shared empty string lets an absent attribute be returned by reference too. Absent and
    // empty look alike to the caller; HasAttribute tells them apart.
    static const std::string none;
    const auto found = m_token.m_attributes.find(name);
    return found == m_token.m_attributes.end() ? none : found->second;
}

std::string CLoadStep::TakeAttribute(std::string_view name)
{
    const auto found = m_token.m_attributes.find(name);
    // The token keeps a moved-from string, so the same attribute must not be read again
    // afterwards.
    return found == m_token.m_attributes.end() ? std::string() : std::move(found->second);
}

bool CLoadStep::HasAttribute(std::string_view name) const
{
    return m_token.m_attributes.count(name) != 0;
}

// --- element steps -------------------------------------------------------------

// An empty area stack only comes from definitions that do not match the
// loader's pushes; it counts as a place where no action may stand.
bool CLoadStep::ActionsAllowed() const
{
    return !m_reader.m_areaStack.empty() && m_reader.m_areaStack.back() == EActionArea::kActions;
}

CSeqTag* CLoadStep::TopSequence() const
{
    if (m_reader.m_containerStack.empty())
        return nullptr;
    // With a consult on top the result is null, so no element can be placed directly in it,
    // outside a test.
    CSeqTag* const* sequence = std::get_if<CSeqTag*>(&m_reader.m_containerStack.back());
    return sequence ? *sequence : nullptr;
}

// The area check (when the element has a message) and the new element at
// the end of the sequence on top; null when nothing may be created.
template <class Element>
Element* CLoadStep::Place(const char* areaMessage)
{
    // Only a wrong area is reported; a missing sequence gives null without a message. Passing no
    // message skips the area check altogether.
    if (areaMessage && !ActionsAllowed()) {
        m_reader.AddError(areaMessage);
        return nullptr;
    }
    CSeqTag* sequence = TopSequence();
    if (!sequence)
        return nullptr;
    // The sequence owns the element. The cast is valid because the element was created as this
    // very type.
    return static_cast<Element*>(sequence->Append(std::make_unique<Element>()));
}

void CLoadStep::Finish(CTag& element, bool copyStage) const
{
    // The flag is only set here, never cleared, so an error that a step marked before calling
    // Finish stays.
    if (m_token.m_bAttributeError)
        element.m_bError = true;
    element.m_nLine = m_token.m_nLine;
    // The stage is copied by value, so scene, mood and page tokens that follow affect later
    // elements only.
    if (copyStage)
        *element.m_pStageState = m_state.m_currentStage;
}

void CLoadStep::RegisterTarget(const std::string& target) const
{
    // Only the page opened last gets the target; with no page open it stays in the element alone.
    if (!m_state.m_pageStack.empty())
        m_state.m_pageStack.back()->AddTarget(target);
}

CAgentSystem* CLoadStep::AgentById(std::string_view id) const
{
    const auto found = m_reader.m_agentsById.find(id);
    return found == m_reader.m_agentsById.end() ? nullptr : found->second;
}

CAgentSystem* CLoadStep::NamedAgent(std::string_view id) const
{
    CAgentSystem* agent = AgentById(id);
    // An empty name counts as no name and is not noted. The method can be const because m_state is
    // a reference, whose target may still change.
    if (!agent && !id.empty())
        m_state.m_bUndeclaredNames = true;
    return agent;
}

// Hands each item of an emotion's or a mood's assign value to `each`, in the
// order written. The items are what lies between commas; a comma at the end
// leaves an empty last item.
template <class Each>
void CLoadStep::ReadAssignments(std::string_view value, Each each) const
{
    if (value.empty())
        return;
    for (;;) {
        // For the last item find gives npos, and substr then takes all that is left, so both cases
        // share one path.
        const std::size_t comma = value.find(',');
        const std::string_view item = value.substr(0, comma);

        const std::size_t colon = item.find(':');
        // An item without a colon costs a message, but the items after it are still read. The
        // empty item behind a final comma ends up here as well.
        if (colon == std::string_view::npos) {
            m_reader.AddError("Emotion Defined without Agent id");
        } else {
            CEmotionAssignment assignment;
            assignment.m_pAgent = NamedAgent(TrimAscii(item.substr(0, colon)));
            std::string_view emotion = TrimAscii(item.substr(colon + 1));
            // For "happy(50)" the parenthesis is at 5, the intensity becomes "50" and the emotion
            // "happy"; a missing closing parenthesis gives the same. The search starts at 1, so a
            // parenthesis in first place belongs to the emotion's name and never leaves that name
            // empty.
            const std::size_t paren = emotion.find('(', 1);
            if (paren != std::string_view::npos) {
                std::string_view intensity = emotion.substr(paren + 1);
                if (!intensity.empty() && intensity.back() == ')')
                    intensity.remove_suffix(1);
                // An intensity that is not a number keeps the full 100.
                ReadNumber(intensity, assignment.m_nIntensity);
                emotion = emotion.substr(0, paren);
            }
            assignment.m_strEmotion = std::string(emotion);
            each(std::move(assignment));
        }
        if (comma == std::string_view::npos)
            return;
        value.remove_prefix(comma + 1);
    }
}

void CLoadStep::Content()
{
    auto* content = Place<CContentTag>("content defined outside an allowed action area!");
    // The sentence has nowhere to go, so its loss is noted for DroppedText to report.
    if (!content) {
        m_state.m_bDroppedText = true;
        return;
    }
    content->m_strText = TakeAttribute("Content");
    // No stage is copied, as the writer puts no scene or page tags in front of a sentence.
    Finish(*content, false);
}

void CLoadStep::Speak()
{
    auto* speak = Place<CSpeakTag>("Speak defined outside an allowed action area!");
    if (!speak)
        return;
    const std::string& agent = Attribute("agent");
    // A speak without an agent is marked as an error. A name that matches no declaration only
    // leaves the agent null and is noted by NamedAgent.
    if (agent.empty())
        speak->m_bError = true;
    else
        speak->m_pAgent = NamedAgent(agent);
    Finish(*speak);
    // From here on, elements go into this speech until its content leaves the stack. The pointer
    // stays good while the sequence around it grows, since the element has a heap block of its
    // own.
    m_reader.m_containerStack.emplace_back(&speak->m_content);
}

void CLoadStep::Think()
{
    auto* think = Place<CThinkTag>("Think defined outside an allowed action area!");
    if (!think)
        return;
    const std::string& agent = Attribute("agent");
    // Unlike a speak, a think without an agent is not marked as an error.
    if (!agent.empty())
        think->m_pAgent = NamedAgent(agent);
    Finish(*think);
    m_reader.m_containerStack.emplace_back(&think->m_content);
}

void CLoadStep::NewBalloon()
{
    auto* balloon = Place<CNewBalloonTag>("NB defined outside an allowed action area!");
    if (!balloon)
        return;
    // Without a readable pause the balloon follows at once, as one made in
    // the editor does.
    ReadNumber(Attribute("pause"), balloon->m_nPause);
    Finish(*balloon);
}

void CLoadStep::Move()
{
    auto* move = Place<CMoveTag>("Move defined outside an allowed action area!");
    if (!move)
        return;
    const std::string& agent = Attribute("agent");
    if (!agent.empty())
        move->m_pAgent = NamedAgent(agent);
    // The first attribute present decides: spot, then location, then x and y. With an unknown spot
    // and x="5" the x is not read, and the move is marked as an error.
    if (HasAttribute("spot")) {
        const std::string& name = Attribute("spot");
        // Only spots declared before this token are found.
        CSpot* spot = m_state.m_spotsByName.First(m_doc.m_spots, name);
        if (spot) {
            move->m_pSpot = spot;
            move->m_nTarget = kMoveToSpot;
        } else {
            move->m_bError = true;
            if (!name.empty())
                m_state.m_bUndeclaredNames = true;
        }
    } else if (HasAttribute("location")) {
        move->m_nTarget = kMoveToLocation;
        ReadPair(Attribute("location"), move->m_nX, move->m_nY);
    } else {
        ReadNumber(Attribute("x"), move->m_nX);
        ReadNumber(Attribute("y"), move->m_nY);
        move->m_nTarget = kMoveToXY;
    }
    Finish(*move);
}

void CLoadStep::Emotion()
{
    auto* emotion = Place<CEmotionTag>("Emotion defined outside an allowed action area!");
    if (!emotion)
        return;
    // Appended in the order written, so that saving gives the same value back.
    ReadAssignments(Attribute("assign"), [emotion](CEmotionAssignment&& assignment) {
        emotion->m_assignments.push_back(std::make_unique<CEmotionAssignment>(std::move(assignment)));
    });
    Finish(*emotion);
}

void CLoadStep::Execute()
{
    auto* execute = Place<CExecuteTag>("Execute defined outside an allowed action area!");
    if (!execute)
        return;
    execute->m_strTarget = Attribute("target");
    Finish(*execute);
    // The open page also learns the target, as it does for wait and consult.
    RegisterTarget(execute->m_strTarget);
}

void CLoadStep::Act()
{
    auto* act = Place<CActTag>("Act defined outside an allowed action area!");
    if (!act)
        return;
    act->m_strAct = Attribute("act");
    const std::string& agent = Attribute("agent");
    if (!agent.empty())
        act->m_pAgent = NamedAgent(agent);
    Finish(*act);
}

void CLoadStep::Wait()
{
    auto* wait = Place<CWaitTag>("Wait defined outside an allowed action area!");
    if (!wait)
        return;
    Finish(*wait);
    wait->m_strTarget = Attribute("target");
    RegisterTarget(wait->m_strTarget);
}

void CLoadStep::Pause()
{
    auto* pause = Place<CPauseTag>("Pause defined outside an allowed action area!");
    if (!pause)
        return;
    ReadNumber(Attribute("pause"), pause->m_nPause);
    Finish(*pause);
}

// --- labels --------------------------------------------------------------------

std::size_t CLoadStep::RegistrySize() const
{
    // Waiting labels count as registered, so the total stays the same when
    // RegisterNamedAheadLabels moves them into the document.
    return m_doc.m_labels.size() + m_state.m_namedAhead.m_labels.size();
}

CLoaderState::CLabelsNamed& CLoadStep::LabelsNamed(const std::string& id)
{
    // The index is built anew when the registry has shrunk, which means it was emptied, or when
    // nothing is indexed yet. Labels are then added in registry order, because the first one
    // appended for an id becomes its m_pFirst.
    if (RegistrySize() < m_state.m_nLabelsIndexed || m_state.m_nLabelsIndexed == 0) {
        m_state.m_labelsById.clear();
        // The waiting labels stand in front of the registry, the latest first.
        const std::vector<CLabelTag*>& waiting = m_state.m_namedAhead.m_labels;
        // Counts down from the last slot: with three waiting labels it visits 2, 1 and 0.
        for (std::size_t slot = waiting.size(); slot-- > 0;) {
            CLoaderState::CLabelsNamed& named = m_state.m_labelsById[waiting[slot]->m_strId];
            named.Append(waiting[slot]);
            if (named.m_pFirst == waiting[slot])
                named.m_nWaitingSlot = slot;
        }
        for (CLabelTag* label : m_doc.m_labels)
            m_state.m_labelsById[label->m_strId].Append(label);
    }
    m_state.m_nLabelsIndexed = RegistrySize();
    // A new id comes back with a count of 0. Label or Goto then gives it its first label before
    // the next lookup.
    return m_state.m_labelsById[id];
}

CLabelTag* CLoadStep::AddUnplacedLabel(const std::string& id, CLoaderState::CLabelsNamed& registered)
{
    CLoaderState::CNamedAhead& ahead = m_state.m_namedAhead;
    CLabelTag* label = nullptr;
    if (ahead.m_bDeferring) {
        auto waiting = std::make_unique<CLabelTag>();
        waiting->m_strId = id;
        label = waiting.get();
        ahead.m_labels.push_back(label);
        // Both lists must keep the same length, as one slot number serves both. If the second push
        // fails, `waiting` deletes the label while the exception passes, and the pointer already
        // in m_labels would dangle without the pop.
        try {
            ahead.m_unplaced.push_back(std::move(waiting));
        } catch (...) {
            ahead.m_labels.pop_back();
            throw;
        }
        registered.m_nWaitingSlot = ahead.m_labels.size() - 1;
    } else {
        label = m_doc.AddUnplacedLabel(id);
    }
    // The new label stands in front of the registry, so it becomes the first of its id.
    registered.Prepend(label);
    m_state.m_nLabelsIndexed = RegistrySize();
    return label;
}

std::unique_ptr<CLabelTag> CLoadStep::TakeUnplacedLabel(CLoaderState::CLabelsNamed& registered)
{
    const std::size_t slot = registered.m_nWaitingSlot;
    if (slot == CLoaderState::CLabelsNamed::kNotWaiting)
        return m_doc.TakeUnplacedLabel(registered.m_pFirst);
    // The label's pointer stays in the waiting list, since the label keeps its place in the
    // registry; only ownership leaves. Its slot in m_unplaced stays behind empty, so the slot
    // numbers of the others remain right.
    registered.m_nWaitingSlot = CLoaderState::CLabelsNamed::kNotWaiting;
    return std::move(m_state.m_namedAhead.m_unplaced[slot]);
}

void CLoadStep::Label()
{
    // Place cannot be used here, because it always creates an element, while a label may have to
    // reuse a goto's placeholder.
    if (!ActionsAllowed()) {
        m_reader.AddError("Label defined outside an allowed action area!");
        return;
    }
    CSeqTag* sequence = TopSequence();
    if (!sequence)
        return;
    const std::string& id = Attribute("id");
    CLoaderState::CLabelsNamed& registered = LabelsNamed(id);

    // A goto registers a placeholder only while no label of that name exists,
    // and puts it first, so the first entry is the only one that can be
    // unplaced. A label defined again is reported once, not once for every
    // earlier definition: with many copies of one name that would grow with
    // the square of their number.
    CLabelTag* placeholder =
        registered.m_nCount != 0 && !registered.m_pFirst->m_pParent ? registered.m_pFirst : nullptr;
    // After a goto to "a", the first label "a" finds a count of 1 and a placeholder: 1 is not
    // above 1, so there is no message. A second label "a" finds a first entry that has a parent,
    // hence no placeholder, and 1 above 0 is reported. The repeated label is still added to the
    // tree.
    if (registered.m_nCount > (placeholder ? 1u : 0u))
        m_reader.AddError("Label \"" + id + "\" defined twice!");
    // A goto named the label before: that very element goes into the tree.
    std::unique_ptr<CLabelTag> element;
    if (placeholder)
        element = TakeUnplacedLabel(registered);
    // Has to be read before a new element is created below, which would make the pointer non-null
    // in both cases.
    const bool isRegistered = element != nullptr;
    if (!element)
        element = std::make_unique<CLabelTag>();

    auto* label = static_cast<CLabelTag*>(sequence->Append(std::move(element)));
    // The id must be set before the next lookup, because the label table compares with the id of
    // each entry's first label.
    label->m_strId = id;
    Finish(*label);
    if (!isRegistered) {
        m_doc.m_labels.push_back(label);
        registered.Append(label);
        m_state.m_nLabelsIndexed = m_doc.m_labels.size();
    }
}

void CLoadStep::Goto()
{
    auto* jump = Place<CGotoTag>("Goto defined outside an allowed action area!");
    if (!jump)
        return;
    const std::string& to = Attribute("to");
    CLoaderState::CLabelsNamed& registered = LabelsNamed(to);
    // An unknown target gets a placeholder. Label later puts that same object into the tree, so
    // m_pLabel needs no update when the label arrives.
    if (registered.m_nCount == 0)
        AddUnplacedLabel(to, registered);
    jump->m_pLabel = registered.m_pFirst;
    Finish(*jump);
}

// --- containers ----------------------------------------------------------------

void CLoadStep::Consult()
{
    // Without a message the area is not checked; a sequence on top is enough.
    auto* consult = Place<CConsultTag>(nullptr);
    if (!consult)
        return;
    consult->m_strTarget = Attribute("target");
    Finish(*consult);
    RegisterTarget(consult->m_strTarget);
    // The consult itself goes on the stack, not a sequence, so TopSequence gives null until a test
    // pushes its body.
    m_reader.m_containerStack.emplace_back(consult);
}

void CLoadStep::Test()
{
    if (m_reader.m_containerStack.empty())
        return;
    CConsultTag* const* consult = std::get_if<CConsultTag*>(&m_reader.m_containerStack.back());
    // A test that is not directly inside a consult is ignored without a message.
    if (!consult)
        return;
    CTestTag* test = (*consult)->AddTest(std::make_unique<CTestTag>());
    test->m_strValue = Attribute("value");
    Finish(*test);
    m_reader.m_containerStack.emplace_back(&test->m_body);
    // The consult's level allows no actions; the test's body does.
    if (!m_reader.m_areaStack.empty())
        m_reader.m_areaStack.pop_back();
    // The level is replaced rather than added, so the area stack keeps its depth, except when it
    // was empty.
    m_reader.m_areaStack.push_back(EActionArea::kActions);
}

void CLoadStep::Par()
{
    auto* par = Place<CParTag>(nullptr);
    if (!par)
        return;
    Finish(*par);
    m_reader.m_containerStack.emplace_back(par);
}

// --- head and stage ------------------------------------------------------------

void CLoadStep::Agent()
{
    const std::string& system = Attribute("system");
    // Any text but the one compared here gives the second kind; m_strSystem keeps the text as it
    // was read.
    auto created = std::make_unique<CAgentSystem>(system == "Tovik" ? EAgentSystem::Tovik
                                                                    : EAgentSystem::MSAgent);
    CAgentSystem* agent = created.get();
    m_doc.m_agents.push_back(std::move(created));
    // The cap keeps 80 + 15 * count below INT_MAX. Three agents give a width of 80 + 45 = 125.
    const int count = static_cast<int>(std::min<std::size_t>(m_doc.m_agents.size(), INT_MAX / 16));

    // Each box shows a face per agent.
    BoxWidth() = 80 + 15 * count;
    agent->m_strCharacter = Attribute("character");
    agent->m_strSystem = system;
    agent->m_crColor = ColorForCreationOrder(count);
    agent->m_strId = Attribute("id");
    agent->m_strVoice = Attribute("voice");
    // The same order of choice as for a move, but the spot is kept by name and not looked up, so
    // it may be declared after the agent.
    if (HasAttribute("spot")) {
        agent->m_nPosition = kPositionSpot;
        agent->m_strSpot = Attribute("spot");
    } else if (HasAttribute("location")) {
        agent->m_nPosition = kPositionLocation;
        ReadPair(Attribute("location"), agent->m_nX, agent->m_nY);
    } else {
        agent->m_nPosition = kPositionXY;
        ReadNumber(Attribute("x"), agent->m_nX);
        ReadNumber(Attribute("y"), agent->m_nY);
    }
    ReadNumber(Attribute("agreeableness"), agent->m_nAgreeableness);
    ReadNumber(Attribute("activity"), agent->m_nActivity);
    // A second agent with the same id stays listed; elements refer to the first.
    if (!agent->m_strId.empty())
        m_reader.m_agentsById.emplace(agent->m_strId, agent);
    // Elements find agents through m_agentsById and scenes through m_agentsByName, so a new agent
    // has to reach both.
    m_state.m_agentsByName.Appended(m_doc.m_agents);
}

void CLoadStep::Spot()
{
    // A coordinate that is absent or not a number stays 0.
    int x = 0;
    int y = 0;
    if (HasAttribute("location")) {
        ReadPair(Attribute("location"), x, y);
    } else {
        ReadNumber(Attribute("x"), x);
        ReadNumber(Attribute("y"), y);
    }
    m_doc.AddSpot(Attribute("id"), x, y);
    m_state.m_spotsByName.Appended(m_doc.m_spots);
}

void CLoadStep::Title()
{
    // The title's content is read into a sequence of its own and dropped.
    m_reader.m_containerStack.emplace_back(m_reader.NewDetachedSequence());
}

// A scene's agent list as pushed (ending in a comma when not empty). A
// comma at its front ends it.
void CLoadStep::FillStageAgents(std::string_view list) const
{
    CStageState& stage = m_state.m_currentStage;
    // The list replaces the stage's agents; those of an outer scene are not kept beside them.
    stage.m_agents.clear();
    // "Ann,Bob," gives Ann and Bob and stops when no comma is left. "Ann,,Bob," stops after Ann,
    // because the rest begins with a comma.
    for (std::size_t comma = list.find(','); comma != std::string_view::npos && comma > 0;
         comma = list.find(',')) {
        const std::string item(TrimAscii(list.substr(0, comma)));
        list.remove_prefix(comma + 1);
        CAgentSystem* agent = m_state.m_agentsByName.First(m_doc.m_agents, item);
        if (!agent) {
            if (!item.empty())
                m_state.m_bUndeclaredNames = true;
            continue;
        }
        // Being listed sets the agent back to happy, also when SceneEnd lists the outer scene
        // again. Agents not listed keep their moods.
        stage.m_agents.push_back(agent);
        // Only a real change gives the stage moods of its own: the elements
        // loaded so far share them.
        if (stage.MoodOf(agent) != kMoodHappy)
            stage.m_moods.set_value(agent, kMoodHappy);
    }
}

void CLoadStep::Scene()
{
    // FillStageAgents takes only items that end in a comma, so "Ann,Bob" needs one more for Bob to
    // count. An empty list stays empty and clears the stage.
    std::string agents = Attribute("agents");
    if (!agents.empty())
        agents += ',';
    m_state.m_sceneStack.push_back(std::move(agents));
    FillStageAgents(m_state.m_sceneStack.back());
}

void CLoadStep::SceneEnd()
{
    if (m_state.m_sceneStack.empty())
        return;
    // The pop comes first, so that the top is the enclosing scene, whose agents then return to the
    // stage. With no scene left, the empty view clears them.
    m_state.m_sceneStack.pop_back();
    FillStageAgents(m_state.m_sceneStack.empty() ? std::string_view()
                                                 : std::string_view(m_state.m_sceneStack.back()));
}

void CLoadStep::Mood()
{
    ReadAssignments(Attribute("assign"), [this](CEmotionAssignment&& assignment) {
        const short mood = MoodCode(assignment.m_strEmotion);
        CStageState& stage = m_state.m_currentStage;
        // An unknown agent or mood leaves the stage alone, and an equal mood is not set again, so
        // that the moods stay shared with the elements loaded so far. The intensity is not used
        // here.
        if (assignment.m_pAgent && mood != 0 && stage.MoodOf(assignment.m_pAgent) != mood)
            stage.m_moods.set_value(assignment.m_pAgent, mood);
    });
}

void CLoadStep::Page()
{
    const std::string& ref = Attribute("ref");
    // This refers to a list inside the index or to a shared empty one, so it must not be used once
    // Appended has changed the index.
    const std::vector<CBackgroundPage*>& pages = m_state.m_pagesByRef.Named(m_doc.m_pages, ref);
    // The first use of a ref creates the page, with the line of this token and a colour by its
    // place in the list, counted from 1. Later uses open the existing record again.
    if (pages.empty()) {
        auto page = std::make_unique<CBackgroundPage>();
        page->m_strRef = ref;
        m_doc.m_pages.push_back(std::move(page));
        m_doc.m_pages.back()->m_crColor = ColorForCreationOrder(static_cast<int>(m_doc.m_pages.size()));
        m_doc.m_pages.back()->m_nLine = m_token.m_nLine;
        m_state.m_pagesByRef.Appended(m_doc.m_pages);
        m_state.m_pageStack.push_back(m_doc.m_pages.back().get());
    } else {
        m_state.m_pageStack.insert(m_state.m_pageStack.end(), pages.begin(), pages.end());
    }
    // Both branches have pushed at least one page, so back() is valid.
    m_state.m_currentStage.m_pPage = m_state.m_pageStack.back();
}

void CLoadStep::PageEnd()
{
    if (m_state.m_pageStack.empty())
        return;
    m_state.m_pageStack.pop_back();
    // The page below becomes current again, or none when the stack is empty.
    m_state.m_currentStage.m_pPage = m_state.m_pageStack.empty() ? nullptr : m_state.m_pageStack.back();
}

} // namespace

void CXaloReader::Load(CXaloToken& token, CKorvelDoc& document)
{
    // The step object lives for this token only; what must last from one token to the next is in
    // the reader and in m_loader.
    CLoadStep(*this, m_loader, token, document).Run();
}

void CXaloReader::DeferNamedAheadLabels()
{
    // From here on, labels that gotos name ahead wait in m_namedAhead until
    // RegisterNamedAheadLabels is called.
    m_loader.m_namedAhead.m_bDeferring = true;
}

void CXaloReader::RegisterNamedAheadLabels(CKorvelDoc& document)
{
    CLoaderState::CNamedAhead& ahead = m_loader.m_namedAhead;
    std::vector<CLabelTag*>& labels = document.m_labels;
    // The reverse order gives what putting each label in front at once would have given: named as
    // a, b, c, they stand as c, b, a. One insert moves the existing labels only once.
    labels.insert(labels.begin(), ahead.m_labels.rbegin(), ahead.m_labels.rend());
    for (std::unique_ptr<CLabelTag>& label : ahead.m_unplaced) {
        // A filled slot is a label that was named but never defined; the document takes ownership
        // of it. An empty slot belongs to a label that its sequence already owns.
        if (label)
            document.m_unplacedLabels.push_back(std::move(label));
    }
    // This also ends the deferring, so a later goto registers its label in the document directly.
    ahead = CLoaderState::CNamedAhead();
    // The index stays valid (the registry holds the same labels), but the
    // slots it keeps point into the waiting list just emptied.
    m_loader.m_labelsById.clear();
    // With 0 the next LabelsNamed builds the index again from the document.
    m_loader.m_nLabelsIndexed = 0;
}

bool CXaloReader::DroppedText() const
{
    // Text after the file's last tag never becomes a token.
    const std::string& rest = m_scan.m_strText;
    // Blanks and line ends alone do not count as lost text.
    return m_loader.m_bDroppedText || rest.find_first_not_of(" \t\r\n") != std::string::npos;
}

bool CXaloReader::NamedUndeclared() const
{
    return m_loader.m_bUndeclaredNames;
}

void CXaloReader::ReleaseDetachedLabels(CKorvelDoc& document)
{
    // Labels inside detached sequences, such as a title's, are in the registry and gotos may point
    // to them, so they must outlive those sequences. An explicit stack is used instead of
    // recursion, so deep nesting does not use up the call stack.
    std::vector<CSeqTag*> pending;
    for (const auto& sequence : m_detachedSequences)
        pending.push_back(sequence.get());
    while (!pending.empty()) {
        CSeqTag* sequence = pending.back();
        pending.pop_back();
        for (auto& element : sequence->m_elements) {
            switch (element->Kind()) {
            case EElementKind::Speak:
            case EElementKind::Think: pending.push_back(&static_cast<CSpeakTag&>(*element).m_content); break;
            case EElementKind::Consult:
                for (const auto& test : static_cast<CConsultTag&>(*element).m_tests)
                    pending.push_back(&test->m_body);
                break;
            case EElementKind::Par:
                for (const auto& branch : static_cast<CParTag&>(*element).m_branches)
                    pending.push_back(branch.get());
                break;
            case EElementKind::Label: {
                auto* label = static_cast<CLabelTag*>(element.release());
                // A null parent is how Label recognizes an unplaced label, so it has to match the
                // label's new owner.
                label->m_pParent = nullptr;
                document.m_unplacedLabels.emplace_back(label);
                break;
            }
            // A sentence in a detached sequence is lost as well, so this method has to run before
            // DroppedText is asked.
            case EElementKind::Content: m_loader.m_bDroppedText = true; break;
            default: break;
            }
        }
        // The released labels left null entries behind. They are removed only now, because erasing
        // inside the loop would invalidate its iterators.
        std::erase_if(sequence->m_elements, [](const auto& element) { return !element; });
    }
}
