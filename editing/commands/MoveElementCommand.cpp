/*
 * Takes an element out of one place and inserts it at another by index, in both directions. What
 * the move may change, the stages and the kinds of a consult's tests, is recorded at construction
 * and put back by undo.
 */
#include "editing/commands/MoveElementCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"

namespace {

// Kinds in test order; empty for anything but a consult.
std::vector<std::string> TestKindsOf(const CTag& element)
{
    std::vector<std::string> kinds;
    if (const auto* consult = dynamic_cast<const CConsultTag*>(&element)) {
        for (const auto& test : consult->m_tests)
            kinds.push_back(test->m_body.m_strKind);
    }
    return kinds;
}

void RestoreTestKinds(CTag& element, const std::vector<std::string>& kinds)
{
    if (auto* consult = dynamic_cast<CConsultTag*>(&element)) {
        for (std::size_t i = 0; i < consult->m_tests.size() && i < kinds.size(); ++i)
            consult->m_tests[i]->m_body.m_strKind = kinds[i];
    }
}

}  // namespace

CMoveElementCommand::CMoveElementCommand(CEditorDocument& document, CSeqTag& from,
                                         std::size_t fromIndex, CSeqTag& to, std::size_t toIndex,
                                         QUndoCommand* parent)
    : QUndoCommand(parent), m_document(document), m_from(from), m_nFromIndex(fromIndex), m_to(to),
      m_nToIndex(toIndex), m_pElement(from.m_elements.at(fromIndex).get()),
      m_testKinds(TestKindsOf(*m_pElement))
{
    // Recorded here, before the first redo can touch them.
    m_stages.CaptureWithin(*m_pElement);
    Q_ASSERT(!IsWithin(to, *m_pElement));
    setText(QCoreApplication::translate("Commands", "Move %1").arg(TextFromBytes(m_pElement->m_strName)));
}

void CMoveElementCommand::redo()
{
    Q_ASSERT(m_from.m_elements.at(m_nFromIndex).get() == m_pElement);
    // Within one sequence A B C, moving A from 0 to 2 first leaves B C, then gives B C A; undo
    // takes index 2 and inserts at 0.
    CDetachedElement moving = m_document.TakeElement(m_from, m_nFromIndex);
    AdoptSequenceKind(*moving.m_pElement, m_to);
    m_document.InsertElement(m_to, m_nToIndex, std::move(moving));
}

void CMoveElementCommand::undo()
{
    Q_ASSERT(m_to.m_elements.at(m_nToIndex).get() == m_pElement);
    CDetachedElement moving = m_document.TakeElement(m_to, m_nToIndex);
    RestoreTestKinds(*moving.m_pElement, m_testKinds);
    m_document.InsertElement(m_from, m_nFromIndex, std::move(moving));
    // Comes last, once the element is back in its place; m_pElement stays valid because only its
    // ownership moved.
    m_document.RestoreStages(*m_pElement, m_stages);
}
