/*
 * Works out which element the selection moves to, without changing the script. A step starts in
 * the sequence at m_pParent; when that has nothing further to offer, PlaceOf climbs to the par or
 * consult around it. ColumnsOf presents both kinds as one list of sequences, so the steps need no
 * case for either.
 */
#include "model/ScriptNavigation.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/ControlTags.h"
#include "model/SeqTag.h"

namespace {

// The sequences a par or consult holds side by side; none for other kinds.
std::vector<const CSeqTag*> ColumnsOf(const CTag& element)
{
    std::vector<const CSeqTag*> columns;
    if (element.Kind() == EElementKind::Par) {
        for (const auto& branch : static_cast<const CParTag&>(element).m_branches)
            columns.push_back(branch.get());
    } else if (element.Kind() == EElementKind::Consult) {
        for (const auto& test : static_cast<const CConsultTag&>(element).m_tests)
            columns.push_back(&test->m_body);
    }
    return columns;
}

// Where a sequence stands: the par or consult holding it and its column.
struct CColumnPlace {
    CTag* m_pContainer = nullptr;
    std::size_t m_nColumn = 0;
};

// A test body knows neither its test nor its consult, so the consult is
// searched from the sequence that holds it downwards.
CTag* FindConsultOf(const CSeqTag& sequence, const CSeqTag& body)
{
    // Depth first; ColumnsOf is empty for elements that are neither par nor consult, which ends
    // the recursion.
    for (const auto& element : sequence.m_elements) {
        for (const CSeqTag* column : ColumnsOf(*element)) {
            if (column == &body)
                return element.get();
            if (CTag* found = FindConsultOf(*column, body))
                return found;
        }
    }
    return nullptr;
}

std::optional<CColumnPlace> PlaceOf(const CScriptRoot& root, const CSeqTag& sequence)
{
    CTag* container = sequence.IsParBranch() ? sequence.m_pOwner : nullptr;
    // The root has no owner either, so it is ruled out before the search. A speak's content has an
    // owner but is no par branch: it gets no place, and steps end at its edges.
    if (!container && &sequence != &root && !sequence.m_pOwner)
        container = FindConsultOf(root, sequence);
    if (!container)
        return std::nullopt;
    const std::vector<const CSeqTag*> columns = ColumnsOf(*container);
    const auto found = std::find(columns.begin(), columns.end(), &sequence);
    return CColumnPlace{container, static_cast<std::size_t>(found - columns.begin())};
}

std::size_t IndexOf(const CSeqTag& sequence, const CTag& element)
{
    const auto& elements = sequence.m_elements;
    // Yields the size when the element is not in the sequence, which PreviousBox checks before
    // indexing.
    const auto found = std::find_if(elements.begin(), elements.end(),
                                    [&element](const auto& e) { return e.get() == &element; });
    return static_cast<std::size_t>(found - elements.begin());
}

// The first box of the columns from `from` on (step 1) or back (step -1).
CTag* FirstBoxOfColumns(const std::vector<const CSeqTag*>& columns, std::ptrdiff_t from, int step)
{
    // The index is signed so that stepping back past column 0, or starting at -1, ends the loop
    // instead of wrapping round.
    for (std::ptrdiff_t i = from; i >= 0 && i < static_cast<std::ptrdiff_t>(columns.size()); i += step) {
        if (!columns[static_cast<std::size_t>(i)]->m_elements.empty())
            return columns[static_cast<std::size_t>(i)]->m_elements.front().get();
    }
    return nullptr;
}

}  // namespace

CTag* NextBox(const CScriptRoot& root, const CTag& element)
{
    const CTag* current = &element;
    // With a consult at index 2 of 5 root elements, the last box of a test has no successor, so
    // the loop climbs to the consult and returns the element at 3. A container that is last in its
    // own column sends it up another level.
    while (const CSeqTag* sequence = current->m_pParent) {
        const std::size_t index = IndexOf(*sequence, *current);
        if (index + 1 < sequence->m_elements.size())
            return sequence->m_elements[index + 1].get();
        const auto place = PlaceOf(root, *sequence);
        if (!place)
            return nullptr;
        current = place->m_pContainer;
    }
    return nullptr;
}

CTag* PreviousBox(const CScriptRoot& root, const CTag& element)
{
    const CSeqTag* sequence = element.m_pParent;
    if (!sequence)
        return nullptr;
    const std::size_t index = IndexOf(*sequence, element);
    if (index > 0 && index < sequence->m_elements.size())
        return sequence->m_elements[index - 1].get();
    // One level is enough here: the container is itself a box and comes just before its columns.
    const auto place = PlaceOf(root, *sequence);
    return place ? place->m_pContainer : nullptr;
}

CTag* IntoNextColumn(const CScriptRoot& root, const CTag& element)
{
    // A par whose columns are all empty yields nothing here and is then treated like any other box
    // of its column.
    if (CTag* inside = FirstBoxOfColumns(ColumnsOf(element), 0, 1))
        return inside;
    if (!element.m_pParent)
        return nullptr;
    const auto place = PlaceOf(root, *element.m_pParent);
    if (!place)
        return nullptr;
    return FirstBoxOfColumns(ColumnsOf(*place->m_pContainer), static_cast<std::ptrdiff_t>(place->m_nColumn) + 1, 1);
}

CTag* BackToPreviousColumn(const CScriptRoot& root, const CTag& element)
{
    if (!element.m_pParent)
        return nullptr;
    const auto place = PlaceOf(root, *element.m_pParent);
    if (!place)
        return nullptr;
    // From column 2 with column 1 empty, the search starts at 1 and lands in column 0. From column
    // 0 it starts at -1 and finds nothing.
    if (CTag* previous = FirstBoxOfColumns(ColumnsOf(*place->m_pContainer),
                                           static_cast<std::ptrdiff_t>(place->m_nColumn) - 1, -1))
        return previous;
    return place->m_pContainer;
}

CTag* FirstBox(const CScriptRoot& root)
{
    return root.m_elements.empty() ? nullptr : root.m_elements.front().get();
}

CTag* LastBox(const CScriptRoot& root)
{
    return root.m_elements.empty() ? nullptr : root.m_elements.back().get();
}
