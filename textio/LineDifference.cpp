#include "textio/LineDifference.h"

#include <algorithm>
#include <cstddef>

namespace {

enum class EEdit { kKeep, kRemove, kAdd };

struct CEditLine {
    EEdit m_kind;
    std::size_t m_nBefore;   // index into the lines before, for kKeep and kRemove
    std::size_t m_nAfter;    // index into the lines after, for kKeep and kAdd
};

using Lines = std::vector<std::string_view>;

// Past this many differing lines the middle is shown as taken out whole
// and put in whole: still a true difference, found in bounded time.
constexpr long kMaxSearchedEdits = 4000;

// Every line of the middles taken out, then every line put in.
std::vector<CEditLine> ReplaceWhole(std::size_t aFrom, std::size_t aTo, std::size_t bFrom, std::size_t bTo)
{
    std::vector<CEditLine> edits;
    for (std::size_t i = aFrom; i < aTo; ++i)
        edits.push_back({EEdit::kRemove, i, bFrom});
    for (std::size_t j = bFrom; j < bTo; ++j)
        edits.push_back({EEdit::kAdd, aTo, j});
    return edits;
}

// The shortest edit script between the middles of two texts whose common
// start and end are already cut off, by the greedy search along diagonals:
// its time grows with the size of the middles times the number of lines
// that differ, its memory with the square of that number, which is small
// for a file and a copy of it.
std::vector<CEditLine> ShortestEdit(const Lines& a, const Lines& b, std::size_t aFrom, std::size_t aTo,
                                    std::size_t bFrom, std::size_t bTo)
{
    const long n = static_cast<long>(aTo - aFrom);
    const long m = static_cast<long>(bTo - bFrom);
    const long max = std::min(n + m, kMaxSearchedEdits);
    const long offset = max + 1;
    std::vector<long> reach(static_cast<std::size_t>(2 * max + 3), 0);
    // The frontier after each number of edits d, for diagonals -d to d.
    std::vector<std::vector<long>> history;
    long found = -1;
    for (long d = 0; d <= max && found < 0; ++d) {
        for (long k = -d; k <= d; k += 2) {
            const bool down = k == -d || (k != d && reach[offset + k - 1] < reach[offset + k + 1]);
            long x = down ? reach[offset + k + 1] : reach[offset + k - 1] + 1;
            long y = x - k;
            while (x < n && y < m && a[aFrom + x] == b[bFrom + y]) {
                ++x;
                ++y;
            }
            reach[offset + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
        history.emplace_back(reach.begin() + (offset - d), reach.begin() + (offset + d + 1));
    }
    if (found < 0)
        return ReplaceWhole(aFrom, aTo, bFrom, bTo);
    // Back from the end along the recorded frontiers.
    std::vector<CEditLine> edits;
    long x = n;
    long y = m;
    for (long d = found; d > 0; --d) {
        const std::vector<long>& previous = history[static_cast<std::size_t>(d - 1)];
        const auto at = [&previous, d](long k) { return previous[static_cast<std::size_t>(k + d - 1)]; };
        const long k = x - y;
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const long previousK = down ? k + 1 : k - 1;
        const long previousX = at(previousK);
        const long previousY = previousX - previousK;
        while (x > previousX && y > previousY) {
            --x;
            --y;
            edits.push_back({EEdit::kKeep, aFrom + x, bFrom + y});
        }
        if (down)
            edits.push_back({EEdit::kAdd, aFrom + x, bFrom + --y});
        else
            edits.push_back({EEdit::kRemove, aFrom + --x, bFrom + y});
    }
    while (x > 0 && y > 0) {
        --x;
        --y;
        edits.push_back({EEdit::kKeep, aFrom + x, bFrom + y});
    }
    std::reverse(edits.begin(), edits.end());
    return edits;
}

std::vector<CEditLine> EditScript(const Lines& a, const Lines& b)
{
    std::size_t start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start])
        ++start;
    std::size_t aEnd = a.size();
    std::size_t bEnd = b.size();
    while (aEnd > start && bEnd > start && a[aEnd - 1] == b[bEnd - 1]) {
        --aEnd;
        --bEnd;
    }
    std::vector<CEditLine> edits;
    for (std::size_t i = 0; i < start; ++i)
        edits.push_back({EEdit::kKeep, i, i});
    for (const CEditLine& edit : ShortestEdit(a, b, start, aEnd, start, bEnd))
        edits.push_back(edit);
    for (std::size_t i = 0; aEnd + i < a.size(); ++i)
        edits.push_back({EEdit::kKeep, aEnd + i, bEnd + i});
    return edits;
}

// "a,b" of a hunk header: the first line (counted from 1) and the count; an
// empty range names the line before it.
std::string Range(std::size_t first, std::size_t count)
{
    return std::to_string(count == 0 ? first : first + 1) + "," + std::to_string(count);
}

void AppendHunk(std::string& out, const std::vector<CEditLine>& edits, std::size_t from, std::size_t to,
                const Lines& a, const Lines& b)
{
    std::size_t beforeCount = 0;
    std::size_t afterCount = 0;
    for (std::size_t i = from; i < to; ++i) {
        beforeCount += edits[i].m_kind != EEdit::kAdd;
        afterCount += edits[i].m_kind != EEdit::kRemove;
    }
    out += "@@ -" + Range(edits[from].m_nBefore, beforeCount) + " +" +
           Range(edits[from].m_nAfter, afterCount) + " @@\n";
    for (std::size_t i = from; i < to; ++i) {
        const CEditLine& edit = edits[i];
        switch (edit.m_kind) {
        case EEdit::kKeep: out += ' '; out += a[edit.m_nBefore]; break;
        case EEdit::kRemove: out += '-'; out += a[edit.m_nBefore]; break;
        case EEdit::kAdd: out += '+'; out += b[edit.m_nAfter]; break;
        }
        out += '\n';
    }
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string UnifiedDifference(std::string_view before, std::string_view after,
                              std::string_view beforeName, std::string_view afterName, int context)
{
    const Lines a = SplitLines(before);
    const Lines b = SplitLines(after);
    const std::vector<CEditLine> edits = EditScript(a, b);
    const std::size_t around = static_cast<std::size_t>(std::max(context, 0));
    std::string out;
    std::size_t i = 0;
    while (i < edits.size()) {
        while (i < edits.size() && edits[i].m_kind == EEdit::kKeep)
            ++i;
        if (i == edits.size())
            break;
        const std::size_t from = i > around ? i - around : 0;
        // A hunk goes on while the next change is near enough for the two
        // contexts to meet.
        std::size_t end = i;
        for (std::size_t keeps = 0; end < edits.size(); ++end) {
            keeps = edits[end].m_kind == EEdit::kKeep ? keeps + 1 : 0;
            if (keeps > 2 * around)
                break;
        }
        std::size_t to = end;
        while (to > i && edits[to - 1].m_kind == EEdit::kKeep)
            --to;
        to = std::min(to + around, edits.size());
        if (out.empty()) {
            out += "--- " + std::string(beforeName) + "\n";
            out += "+++ " + std::string(afterName) + "\n";
        }
        AppendHunk(out, edits, from, to, a, b);
        i = to;
    }
    return out;
}
