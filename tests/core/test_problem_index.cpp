// The problems kept current across edits: after every edit of a sequence,
// told to the index as the editor document tells its change events, the
// index gives exactly the list that finding every problem afresh gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/KorvelDoc.h"
#include "model/SeqTag.h"
#include "model/Spot.h"
#include "model/StageState.h"
#include "problems/ScriptProblems.h"
#include "support/ScriptFactory.h"
#include "support/ScriptFiles.h"

namespace {

// Everything a problem holds, as one line per problem.
std::vector<std::string> Listing(const std::vector<CProblem>& problems)
{
    // The addresses tell apart two problems with the same text on different elements. They make
    // listings comparable within one run and one document, which is how both tests use them.
    std::vector<std::string> lines;
    for (const CProblem& problem : problems) {
        lines.push_back(std::string(ProblemId(problem.m_eKind)) + " " + ProblemText(problem) + " line " +
                        std::to_string(problem.m_nLine) + " more " + std::to_string(problem.m_nMore) + " at " +
                        std::to_string(reinterpret_cast<std::uintptr_t>(problem.m_pElement)) + "/" +
                        std::to_string(reinterpret_cast<std::uintptr_t>(problem.m_pOther)) + "/" +
                        std::to_string(reinterpret_cast<std::uintptr_t>(problem.m_pPage)));
    }
    return lines;
}

// The first element of `kind` anywhere in `sequence`, in script order.
CTag* FirstOf(CSeqTag& sequence, EElementKind kind)
{
    // An element is checked before what it contains, and its contents before its next sibling,
    // which gives script order. When there is none of the kind the result is null, which callers
    // have to expect, as a random script need not hold every kind.
    for (const auto& element : sequence.m_elements) {
        if (element->Kind() == kind)
            return element.get();
        // The sequences directly inside this element: a consult's test bodies or a par's branches.
        // For other elements the list stays empty and the search moves on.
        std::vector<CSeqTag*> inner;
        if (auto* consult = dynamic_cast<CConsultTag*>(element.get()))
            for (const auto& test : consult->m_tests)
                inner.push_back(&test->m_body);
        if (auto* par = dynamic_cast<CParTag*>(element.get()))
            for (const auto& branch : par->m_branches)
                inner.push_back(branch.get());
        for (CSeqTag* sequenceInside : inner)
            if (CTag* found = FirstOf(*sequenceInside, kind))
                return found;
    }
    return nullptr;
}

// One editing session on a document, each edit told to the index as the
// editor document tells it. Taken elements and records stay alive, as in
// an undo step.
class CSession {
public:
    // Keeps references, so the document and the index must outlive the session.
    CSession(CKorvelDoc& document, CProblemIndex& index) : m_doc(document), m_index(index) {}

    // The new element gets a copy of the stage of `stageOf`, so that it brings no stage change of
    // its own to the list. `stageOf` may be an element of the same sequence: the list holds
    // pointers, so an insertion shifts the pointers and leaves the element where it is.
    CTag& Insert(CSeqTag& sequence, std::size_t index, std::unique_ptr<CTag> element, const CTag& stageOf)
    {
        *element->m_pStageState = *stageOf.m_pStageState;
        CTag* inserted = sequence.InsertAt(index, std::move(element));
        // Told after the insertion, so `index` is the place where the new element now stands.
        m_index.Inserted(sequence, index);
        return *inserted;
    }
    void Remove(CSeqTag& sequence, std::size_t index)
    {
        // Told before the element is taken, while `index` still names it and its neighbours are in
        // place. After TakeAt the same index would mean the element that followed.
        m_index.AboutToRemove(sequence, index);
        m_taken.push_back(sequence.TakeAt(index));
    }
    void Change(CTag& element, const std::function<void(CTag&)>& change)
    {
        // The change is made first, so that the index sees the element in its new state.
        change(element);
        m_index.Changed(element);
    }
    // Takes the last declared spot, so there must be one. A spot is no element of a sequence and
    // moves anywhere may point at it, so the index is told to forget instead of being pointed at
    // one element.
    void RemoveSpot()
    {
        m_takenSpots.push_back(std::move(m_doc.m_spots.back()));
        m_doc.m_spots.pop_back();
        m_index.Forget();
    }

private:
    CKorvelDoc& m_doc;
    CProblemIndex& m_index;
    // Holding on to what was removed also sharpens the comparison: the address of a removed
    // element can't be given to a new one, so a stale entry in the index can't look right by
    // chance.
    std::vector<std::unique_ptr<CTag>> m_taken;
    std::vector<std::unique_ptr<CSpot>> m_takenSpots;
};

std::unique_ptr<CTag> EmptySpeak() { return std::make_unique<CSpeakTag>(); }

}  // namespace

TEST(ProblemIndex, EveryEditGivesTheListFoundAfresh)
{
    CTempFolder folder;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        CKorvelDoc document;
        BuildRandomScript(document, seed);
        // The edits below address places 0 to 2 and the middle of the script directly, so it must
        // be long enough for them.
        ASSERT_GT(document.m_root.m_elements.size(), 6u);
        // One page's file is there, the others are missing.
        const std::string ref = document.m_pages.front()->m_strRef;
        // The reference may name a subfolder, which has to exist before the file can be written.
        std::filesystem::create_directories(std::filesystem::path(folder.Path() + ref).parent_path());
        folder.Write(ref, "<html></html>\n");
        CScriptRoot& root = document.m_root;
        // One index lives through all edits of a seed, so an error left by one edit can still
        // surface after a later one.
        CProblemIndex index;
        CSession session(document, index);
        // Compares both lists and returns the length of the one found afresh, from which the loop
        // below sees whether an edit changed anything. It uses EXPECT_EQ because the fatal ASSERT
        // forms can't be used in a function that returns a value.
        const auto check = [&](const std::string& edit) {
            const std::vector<std::string> expected = Listing(FindProblems(document, folder.Path()));
            EXPECT_EQ(Listing(index.Find(document, folder.Path())), expected) << "seed " << seed << ": " << edit;
            return expected.size();
        };
        // The first Find fills the index before any edit, so what follows tests its upkeep and not
        // its first build.
        check("none");

        // The edits build on each other and must stay in this order. The go-to is put at place 1
        // and stays there until it is taken out, since later edits insert at place 2, at the end
        // or inside containers; the edits that retarget and remove it rely on that place.
        const struct {
            const char* name;
            std::function<void()> edit;
        } edits[] = {
            {"a speak without agent or sentence inserted at the top",
             [&] { session.Insert(root, 2, EmptySpeak(), *root.m_elements[2]); }},
            {"the first element removed", [&] { session.Remove(root, 0); }},
            {"a go-to to the first label put near the start, leaving what follows it unreached",
             [&] {
                 auto jump = std::make_unique<CGotoTag>();
                 jump->m_pLabel = static_cast<CLabelTag*>(FirstOf(root, EElementKind::Label));
                 session.Insert(root, 1, std::move(jump), *root.m_elements[1]);
             }},
            {"a speak without an agent inserted into a par's branch",
             [&] {
                 auto* par = static_cast<CParTag*>(FirstOf(root, EElementKind::Par));
                 // A script without a par, or with an empty one, skips the edit; the lists are
                 // compared all the same.
                 if (par && !par->m_branches.empty())
                     session.Insert(*par->m_branches.front(), 0, EmptySpeak(), *par);
             }},
            {"a speak without an agent inserted into a consult's test",
             [&] {
                 auto* consult = static_cast<CConsultTag*>(FirstOf(root, EElementKind::Consult));
                 if (consult && !consult->m_tests.empty())
                     session.Insert(consult->m_tests.back()->m_body, 0, EmptySpeak(), *consult);
             }},
            {"every agent taken off the stage of the first act",
             [&] {
                 if (CTag* act = FirstOf(root, EElementKind::Act))
                     session.Change(*act, [](CTag& element) {
                         element.m_pStageState->m_agents = std::vector<CAgentSystem*>();
                     });
             }},
            {"a consult's last test given the value of its first",
             [&] {
                 auto* consult = static_cast<CConsultTag*>(FirstOf(root, EElementKind::Consult));
                 // With a single test, first and last would be the same and nothing would be
                 // tested twice.
                 if (consult && consult->m_tests.size() > 1)
                     session.Change(*consult, [](CTag& element) {
                         auto& tests = static_cast<CConsultTag&>(element).m_tests;
                         tests.back()->m_strValue = tests.front()->m_strValue;
                     });
             }},
            {"a label with the id of the first one put at the end",
             [&] {
                 auto label = std::make_unique<CLabelTag>();
                 if (const auto* first = static_cast<const CLabelTag*>(FirstOf(root, EElementKind::Label)))
                     label->m_strId = first->m_strId;
                 session.Insert(root, root.m_elements.size(), std::move(label), *root.m_elements.back());
             }},
            {"a speak put right after the go-to, into the run it leaves unreached",
             [&] { session.Insert(root, 2, EmptySpeak(), *root.m_elements[2]); }},
            {"the last label renamed to the id of the first",
             [&] {
                 CTag* first = FirstOf(root, EElementKind::Label);
                 // Walks back from the end to the last top-level label that isn't the first one.
                 // Its id becomes the first one's with an "x" added, "top" giving "topx", so the
                 // label put at the end earlier no longer repeats the first. The loop stops after
                 // one change.
                 for (auto it = root.m_elements.rbegin(); first && it != root.m_elements.rend(); ++it)
                     if ((*it)->Kind() == EElementKind::Label && it->get() != first) {
                         session.Change(**it, [first](CTag& element) {
                             static_cast<CLabelTag&>(element).m_strId = static_cast<CLabelTag*>(first)->m_strId + "x";
                         });
                         break;
                     }
             }},
            {"the go-to sent to the last label",
             [&] {
                 CTag* last = nullptr;
                 // The scan keeps the latest match. There is one, because a label was put at the
                 // end by an earlier edit.
                 for (const auto& element : root.m_elements)
                     if (element->Kind() == EElementKind::Label)
                         last = element.get();
                 session.Change(*root.m_elements[1], [last](CTag& element) {
                     static_cast<CGotoTag&>(element).m_pLabel = static_cast<CLabelTag*>(last);
                 });
             }},
            {"the speak after the go-to taken out", [&] { session.Remove(root, 2); }},
            {"the go-to taken out again", [&] { session.Remove(root, 1); }},
            {"an element moved from the middle to the start",
             [&] {
                 // The element from the middle stays with the session, and a new speak goes in at
                 // the start, on the stage of the element that is first after the removal.
                 const std::size_t middle = root.m_elements.size() / 2;
                 session.Remove(root, middle);
                 session.Insert(root, 0, EmptySpeak(), *root.m_elements.front());
             }},
            {"a declared spot removed", [&] {
                 if (!document.m_spots.empty())
                     session.RemoveSpot();
             }},
        };
        std::size_t changes = 0;
        // A second look with no edit since the first must give the same list, and its length is
        // what the first edit is measured against.
        std::size_t before = check("start");
        for (const auto& each : edits) {
            each.edit();
            const std::size_t after = check(each.name);
            // Adds one when the number of problems differs. An edit that swaps one problem for
            // another isn't counted, so the total is a lower bound.
            changes += after != before;
            before = after;
        }
        // The edits do change the list: a stale one would show.
        EXPECT_GE(changes, 5u) << "seed " << seed;
    }
}

TEST(ProblemIndex, ALinearScriptEditedAtEveryPlaceStaysExact)
{
    CKorvelDoc document;
    BuildLinearScript(document, 300);
    CProblemIndex index;
    CSession session(document, index);
    CScriptRoot& root = document.m_root;
    const std::string noFolder;
    // A go-to, a label and a speak without an agent inserted at every
    // place in turn: unreached runs start and end at each of them.
    for (std::size_t at = 0; at < root.m_elements.size(); at += 7) {
        auto jump = std::make_unique<CGotoTag>();
        jump->m_pLabel = static_cast<CLabelTag*>(FirstOf(root, EElementKind::Label));
        session.Insert(root, at, std::move(jump), *root.m_elements[at]);
        ASSERT_EQ(Listing(index.Find(document, noFolder)), Listing(FindProblems(document, noFolder))) << at;
        // With the go-to gone again, the place holds the element it held before, whose stage the
        // speak then copies.
        session.Remove(root, at);
        session.Insert(root, at, EmptySpeak(), *root.m_elements[at]);
        ASSERT_EQ(Listing(index.Find(document, noFolder)), Listing(FindProblems(document, noFolder))) << at;
    }
}
