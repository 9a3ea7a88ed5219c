// Writing a script, opening the file and writing it again gives the same
// bytes, with nothing to report, for generated scripts of every kind.
#include <gtest/gtest.h>

#include <string>

#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "support/ScriptFiles.h"

namespace {

// Saves `original`, opens the file into a new document and checks that
// the opening is silent and the reopened document writes the same text.
void ExpectRoundTrip(const CKorvelDoc& original, const std::string& what)
{
    SCOPED_TRACE(what);
    CTempFolder folder;
    const std::string path = folder.Path() + "script.xlo";
    original.OnSaveDocument(path);

    CKorvelDoc reopened;
    UseBuildData(reopened);
    const COpenReport report = reopened.OnOpenDocument(path);
    EXPECT_EQ(report.m_strMessageBox, "");
    EXPECT_EQ(testing::PrintToString(report.m_errorLines), "{}");
    const std::string written = ReadBytes(path);
    ASSERT_EQ(reopened.WriteXaloText(), written);
    EXPECT_EQ(reopened.m_agents.size(), original.m_agents.size());
    EXPECT_EQ(reopened.m_spots.size(), original.m_spots.size());
}

TEST(RoundTrip, RandomScriptsKeepTheirText)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        CKorvelDoc document;
        BuildRandomScript(document, seed);
        ExpectRoundTrip(document, "seed " + std::to_string(seed));
        if (HasFatalFailure() || HasFailure())
            return;   // one failing seed tells enough
    }
}

TEST(RoundTrip, BenchmarkScriptsKeepTheirText)
{
    CKorvelDoc linear;
    BuildLinearScript(linear, 1000);
    ExpectRoundTrip(linear, "linear");

    CKorvelDoc nested;
    BuildNestedScript(nested, 40);
    ExpectRoundTrip(nested, "nested");
}

TEST(RoundTrip, SeedsAreReproducible)
{
    CKorvelDoc first;
    CKorvelDoc second;
    CKorvelDoc other;
    BuildRandomScript(first, 42);
    BuildRandomScript(second, 42);
    BuildRandomScript(other, 43);
    EXPECT_EQ(first.WriteXaloText(), second.WriteXaloText());
    EXPECT_NE(first.WriteXaloText(), other.WriteXaloText());
}

} // namespace
