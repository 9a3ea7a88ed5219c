/*
 * Turns an insertion position into the words for the status bar. A depth-first walk down from the
 * script finds the par or consult that holds the owner sequence and the number of its column; the
 * text is then built from the element just above the position and that column. The main sequence
 * is recognised by its address and has no column.
 */
#include "canvas/InsertPlace.h"

#include <algorithm>
#include <string_view>

#include "model/ControlTags.h"
#include "model/SeqTag.h"

namespace {

// The compound element one of whose columns is the sequence, and which
// column it is (from 1).
struct CColumn {
    const CTag* m_pElement = nullptr;
    int m_nNumber = 0;
};

// Sequences are matched by address, so `sought` has to be the very object in the tree. A failed
// search gives a null element, which then reads like the main sequence.
CColumn ColumnHolding(const CSeqTag& within, const CSeqTag& sought)
{
    for (const auto& element : within.m_elements) {
        if (element->Kind() == EElementKind::Par) {
            const auto& branches = static_cast<const CParTag&>(*element).m_branches;
            for (std::size_t i = 0; i < branches.size(); ++i) {
                if (branches[i].get() == &sought)
                    return {element.get(), static_cast<int>(i) + 1};
                if (const CColumn found = ColumnHolding(*branches[i], sought); found.m_pElement)
                    return found;
            }
        } else if (element->Kind() == EElementKind::Consult) {
            const auto& tests = static_cast<const CConsultTag&>(*element).m_tests;
            for (std::size_t i = 0; i < tests.size(); ++i) {
                if (&tests[i]->m_body == &sought)
                    return {element.get(), static_cast<int>(i) + 1};
                if (const CColumn found = ColumnHolding(tests[i]->m_body, sought); found.m_pElement)
                    return found;
            }
        }
    }
    return {};
}

std::string ColumnName(const CColumn& column)
{
    const std::string_view part = column.m_pElement->Kind() == EElementKind::Par ? "branch " : "value ";
    return std::string(part) + std::to_string(column.m_nNumber) + " of " + column.m_pElement->m_strName;
}

}  // namespace

std::string DescribeInsertPoint(const CSeqTag& script, const CSeqTag& owner, int position)
{
    const CColumn column = &owner == &script ? CColumn{} : ColumnHolding(script, owner);
    // The elements above the place.
    const std::size_t above = std::min(static_cast<std::size_t>(std::max(position - 1, 0)), owner.m_elements.size());
    // Position 1 leaves nothing above it and position 3 leaves two elements; a position past the
    // end counts as the end.
    if (above == 0)
        return column.m_pElement ? "into " + ColumnName(column) : "at the start";
    const std::string after = "after " + owner.m_elements[above - 1]->m_strName;
    return column.m_pElement ? after + " in " + ColumnName(column) : after;
}
