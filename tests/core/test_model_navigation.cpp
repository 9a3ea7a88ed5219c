// The arrow-key steps of the canvas selection through a script of nested
// pars and consults: down and up along a sequence and out of a column at
// its ends, right and left across the columns, passing over empty ones.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "model/ControlTags.h"
#include "model/ScriptNavigation.h"
#include "model/SeqTag.h"

namespace {

enum class Step { Down, Up, Right, Left };

// main: a, par p (branches [b1 b2], [], [c1]), consult k (tests [d1], [q]), z
// where q is a par with one branch [e1] inside the consult's second test.
class ScriptNavigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        Add(m_root, "a", EElementKind::Pause);
        auto& p = static_cast<CParTag&>(*Add(m_root, "p", EElementKind::Par));
        CSeqTag* first = p.AddBranch();
        Add(*first, "b1", EElementKind::Wait);
        Add(*first, "b2", EElementKind::Pause);
        p.AddBranch();
        Add(*p.AddBranch(), "c1", EElementKind::Execute);
        auto& k = static_cast<CConsultTag&>(*Add(m_root, "k", EElementKind::Consult));
        Add(k.AddTest(std::make_unique<CTestTag>())->m_body, "d1", EElementKind::Emotion);
        CSeqTag& second = k.AddTest(std::make_unique<CTestTag>())->m_body;
        auto& q = static_cast<CParTag&>(*Add(second, "q", EElementKind::Par));
        Add(*q.AddBranch(), "e1", EElementKind::Wait);
        Add(m_root, "z", EElementKind::Pause);
    }

    CTag* Add(CSeqTag& sequence, const std::string& name, EElementKind kind)
    {
        CTag* element = sequence.Append(NewElement(kind));
        m_byName[name] = element;
        m_names[element] = name;
        return element;
    }

    std::string Take(const std::string& from, Step step)
    {
        const CTag& element = *m_byName.at(from);
        CTag* to = nullptr;
        switch (step) {
        case Step::Down: to = NextBox(m_root, element); break;
        case Step::Up: to = PreviousBox(m_root, element); break;
        case Step::Right: to = IntoNextColumn(m_root, element); break;
        case Step::Left: to = BackToPreviousColumn(m_root, element); break;
        }
        return to ? m_names.at(to) : "-";
    }

    CScriptRoot m_root;
    std::map<std::string, CTag*> m_byName;
    std::map<const CTag*, std::string> m_names;
};

struct CStepCase {
    const char* from;
    Step step;
    const char* to;   // "-": the step leads nowhere
};

TEST_F(ScriptNavigation, StepsFollowTheFlowAndTheColumns)
{
    const CStepCase cases[] = {
        // Along a sequence; a par or consult is passed over as one box.
        {"a", Step::Down, "p"}, {"p", Step::Down, "k"}, {"k", Step::Down, "z"}, {"z", Step::Down, "-"},
        {"z", Step::Up, "k"}, {"p", Step::Up, "a"}, {"a", Step::Up, "-"},
        // Inside a column: on down and up, out of it at its ends.
        {"b1", Step::Down, "b2"}, {"b2", Step::Up, "b1"}, {"b1", Step::Up, "p"},
        {"b2", Step::Down, "k"}, {"c1", Step::Down, "k"}, {"d1", Step::Down, "z"},
        // Out of two levels at once: the last box of a par in a test.
        {"e1", Step::Down, "z"}, {"e1", Step::Up, "q"}, {"q", Step::Up, "k"},
        // Right into a par or consult and across its columns; the empty
        // middle branch is passed over.
        {"p", Step::Right, "b1"}, {"b2", Step::Right, "c1"}, {"c1", Step::Right, "-"},
        {"k", Step::Right, "d1"}, {"d1", Step::Right, "q"}, {"q", Step::Right, "e1"},
        {"a", Step::Right, "-"},
        // Left back across the columns, from the first one to the container.
        {"c1", Step::Left, "b1"}, {"b1", Step::Left, "p"}, {"b2", Step::Left, "p"},
        {"q", Step::Left, "d1"}, {"d1", Step::Left, "k"}, {"e1", Step::Left, "q"}, {"a", Step::Left, "-"},
    };
    const char* names[] = {"down", "up", "right", "left"};
    for (const CStepCase& c : cases)
        EXPECT_EQ(Take(c.from, c.step), c.to) << names[static_cast<int>(c.step)] << " from " << c.from;
}

TEST_F(ScriptNavigation, FirstAndLastBoxAreThoseOfTheMainSequence)
{
    EXPECT_EQ(FirstBox(m_root), m_byName.at("a"));
    EXPECT_EQ(LastBox(m_root), m_byName.at("z"));
    const CScriptRoot empty;
    EXPECT_EQ(FirstBox(empty), nullptr);
    EXPECT_EQ(LastBox(empty), nullptr);
}

}  // namespace
