// The unified difference that recovery shows between a file and its copy.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "textio/LineDifference.h"

namespace {

// One row of the table below. Both texts are passed to UnifiedDifference whole, and name only
// appears in failure messages to tell which row broke.
struct CDifferenceCase {
    const char* name;
    std::string before;
    std::string after;
    std::string expected;   // after the two header lines; empty for no difference
};

// Cuts off the text up to and including the second newline, which leaves the hunks to compare.
std::string Body(const std::string& difference)
{
    const std::size_t first = difference.find('\n');
    // If there is no newline at all, first is npos and first + 1 wraps to 0, so this search also
    // finds nothing and the text comes back uncut for the failure message.
    const std::size_t second = difference.find('\n', first + 1);
    return second == std::string::npos ? difference : difference.substr(second + 1);
}

// "a\nb\n..." from the letters given, one a line.
std::string LinesOf(const std::string& letters)
{
    // The letter with index i lands at offset 2 * i, which the "near changes" row relies on when
    // it replaces offset 12, the seventh letter g.
    std::string text;
    for (char letter : letters) {
        text += letter;
        text += '\n';
    }
    return text;
}

}  // namespace

TEST(LineDifference, HunksShowTheChangedLinesWithTheirContext)
{
    const std::vector<CDifferenceCase> cases = {
        {"same lines", LinesOf("abc"), LinesOf("abc"), ""},
        {"line ends do not count", "a\r\nb\r\n", "a\nb\n", ""},
        {"a line changed", LinesOf("abc"), LinesOf("aXc"), "@@ -1,3 +1,3 @@\n a\n-b\n+X\n c\n"},
        {"a line added at the end", LinesOf("ab"), LinesOf("abc"), "@@ -1,2 +1,3 @@\n a\n b\n+c\n"},
        {"everything taken out", LinesOf("ab"), "", "@@ -1,2 +0,0 @@\n-a\n-b\n"},
        {"into an empty file", "", LinesOf("a"), "@@ -0,0 +1,1 @@\n+a\n"},
        {"context is cut to three lines", LinesOf("abcdefghi"), LinesOf("abcdXfghi"),
         "@@ -2,7 +2,7 @@\n b\n c\n d\n-e\n+X\n f\n g\n h\n"},
        {"a change at the start", LinesOf("abcdefghijklmn"), LinesOf("Xbcdefghijklmn"),
         "@@ -1,4 +1,4 @@\n-a\n+X\n b\n c\n d\n"},
        {"two far changes", LinesOf("abcdefghijklmn"), LinesOf("Xbcdefghijklm"),
         "@@ -1,4 +1,4 @@\n-a\n+X\n b\n c\n d\n@@ -11,4 +11,3 @@\n k\n l\n m\n-n\n"},
        {"near changes share a hunk", LinesOf("abcdefgh"), LinesOf("Xbcdefgh" ).replace(12, 1, "Y"),
         "@@ -1,8 +1,8 @@\n-a\n+X\n b\n c\n d\n e\n f\n-g\n+Y\n h\n"},
        {"a move is a removal and an addition", LinesOf("abcd"), LinesOf("bcda"),
         "@@ -1,4 +1,4 @@\n-a\n b\n c\n d\n+a\n"},
    };
    for (const CDifferenceCase& c : cases) {
        const std::string difference = UnifiedDifference(c.before, c.after, "old", "new");
        // Without a difference even the two header lines must be absent, so the whole result is
        // compared and the cuts below are skipped.
        if (c.expected.empty()) {
            EXPECT_EQ(difference, "") << c.name;
            continue;
        }
        // Each of the two header lines is 8 characters with its newline, 16 together.
        EXPECT_EQ(difference.substr(0, 16), "--- old\n+++ new\n") << c.name;
        EXPECT_EQ(Body(difference), c.expected) << c.name;
    }
}

namespace {

// The old text with the hunks of a difference without context applied.
std::vector<std::string> Apply(const std::string& difference, const std::string& before)
{
    // These are views into before, which outlives the call; rebuilt holds strings of its own
    // because it is returned.
    const std::vector<std::string_view> oldLines = SplitLines(before);
    std::vector<std::string> rebuilt;
    std::size_t next = 0;   // the first old line not yet copied
    for (std::string_view line : SplitLines(difference)) {
        if (line.starts_with("@@ -")) {
            // The number starts right after "@@ -", and stoul stops at the comma behind it. The
            // first comma of the line belongs to the old side, so the count read next is the old
            // one.
            const std::size_t first = std::stoul(std::string(line.substr(4)));
            const std::size_t count = std::stoul(std::string(line.substr(line.find(',') + 1)));
            // With a count of 0 the header names the line after which text is inserted, otherwise
            // the first line removed. So "-3,0" copies three old lines before the hunk and "-3,2"
            // copies two.
            const std::size_t start = count == 0 ? first : first - 1;
            while (next < start)
                rebuilt.emplace_back(oldLines[next++]);
        } else if (line.starts_with("-") && !line.starts_with("---")) {
            // A removed line must be the old line now due, which also catches a hunk with a wrong
            // start. The header "---" is kept out by the condition above, and no line of these
            // texts starts with dashes.
            EXPECT_EQ(line.substr(1), oldLines[next]);
            ++next;
        } else if (line.starts_with("+") && !line.starts_with("+++")) {
            rebuilt.emplace_back(line.substr(1));
        }
    }
    // Old lines behind the last hunk appear in no hunk and are copied unchanged.
    while (next < oldLines.size())
        rebuilt.emplace_back(oldLines[next++]);
    return rebuilt;
}

}  // namespace

// Applying the hunks to the old lines gives the new ones: with many small
// changes, and with texts so different that the search gives up and
// replaces the middle whole.
TEST(LineDifference, HunksTurnTheOldTextIntoTheNew)
{
    struct CPair {
        const char* name;
        std::string before;
        std::string after;
    };
    CPair scattered{"scattered changes", "", ""};
    CPair unrelated{"unrelated texts", "", ""};
    for (int i = 0; i < 3000; ++i) {
        scattered.before += "line " + std::to_string(i) + "\n";
        // Drops 429 of the 3000 lines, starting with 3, 10 and 17, while the next condition adds
        // 273, starting with 5 and 16. At 38 both hold, so that line is replaced instead of only
        // removed or added.
        if (i % 7 != 3)
            scattered.after += "line " + std::to_string(i) + "\n";
        if (i % 11 == 5)
            scattered.after += "new " + std::to_string(i) + "\n";
        unrelated.before += "old " + std::to_string(i) + "\n";
        unrelated.after += "new " + std::to_string(i) + "\n";
    }
    // A shared first and last line leave only the 3000 lines between them to be replaced.
    unrelated.before = "same\n" + unrelated.before + "end\n";
    unrelated.after = "same\n" + unrelated.after + "end\n";
    for (const CPair& pair : {scattered, unrelated}) {
        // Context 0 leaves only removed and added lines in the hunks. Apply has no branch for
        // context lines and takes unchanged lines from the old text instead.
        const std::vector<std::string> rebuilt =
            Apply(UnifiedDifference(pair.before, pair.after, "a", "b", 0), pair.before);
        const std::vector<std::string_view> newLines = SplitLines(pair.after);
        // The sizes are asserted first because the loop indexes both lists with one counter.
        ASSERT_EQ(rebuilt.size(), newLines.size()) << pair.name;
        for (std::size_t i = 0; i < rebuilt.size(); ++i)
            ASSERT_EQ(rebuilt[i], newLines[i]) << pair.name << ", line " << i;
    }
}

TEST(LineDifference, SplitLinesKeepsALastLineWithoutItsEnd)
{
    // "\r\n" is taken off as one line end, and the rest after the last line end still counts as a
    // line. An empty line in the middle is kept, but a final newline does not start another one.
    EXPECT_EQ(SplitLines("a\r\nb"), (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
}
