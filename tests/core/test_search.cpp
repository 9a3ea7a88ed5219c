// The texts a search walks through: every kind of field with the box it
// belongs to and the part that keeps it, in the order the canvas draws
// them, and the counts a matcher's answers add up to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/KorvelDoc.h"
#include "search/ScriptSearch.h"
#include "support/ScriptFiles.h"

namespace {

const char kHead[] =
    "<spot id=\"door\" location=\"10,20\"/>\n"
    "<agent id=\"Guide\" character=\"Sage\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

const char kBody[] =
    "<scene agents=\"Guide\">\n<page ref=\"welcome.html\">\n"
    "<speak agent=\"Guide\">\nHello there.\n<emotion assign=\"Guide:joy(80)\"/>\nSee the map.\n</speak>\n"
    "<act agent=\"Guide\" act=\"Wave\"/>\n"
    "<move agent=\"Guide\" spot=\"door\"/>\n"
    "<emotion assign=\"Guide:calm(50)\"/>\n"
    "<execute target=\"showMap\"/>\n"
    "<wait target=\"ready\"/>\n"
    "<label id=\"intro\"/>\n"
    "<goto to=\"intro\"/>\n"
    "<consult target=\"answer\">\n"
    "<test value=\"yes\">\n<scene agents=\"Guide\">\n<page ref=\"welcome.html\">\n"
    "<act agent=\"Guide\" act=\"Nod\"/>\n</page>\n</scene>\n</test>\n"
    "<test value=\"no\"/>\n"
    "</consult>\n"
    "</page>\n</scene>\n";

struct CSeen {
    std::string m_strBox;     // the box's kind name
    ESearchField m_eKind;
    std::string m_strText;
    bool operator==(const CSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CSeen& seen)
{
    return out << seen.m_strBox << '/' << int(seen.m_eKind) << '/' << seen.m_strText;
}

class ScriptSearchTest : public ::testing::Test {
protected:
    ScriptSearchTest()
    {
        UseBuildData(document);
        OpenText(document, Script(kHead, kBody));
    }

    // The fields of one kind, in order.
    std::vector<CSeen> Fields(ESearchField kind) const
    {
        std::vector<CSeen> seen;
        ForEachSearchField(document.m_root, [&](const CSearchField& field) {
            if (field.m_eKind == kind)
                seen.push_back({field.m_pElement->m_strName, kind, std::string(field.m_text)});
        });
        return seen;
    }

    CKorvelDoc document;
};

TEST_F(ScriptSearchTest, EachFieldKindComesWithTheBoxItBelongsTo)
{
    using F = ESearchField;
    const struct {
        ESearchField kind;
        std::vector<CSeen> expected;
    } table[] = {
        {F::Sentence, {{"Speak", F::Sentence, "Hello there."}, {"Speak", F::Sentence, "See the map."}}},
        {F::Act, {{"Act", F::Act, "Wave"}, {"Act", F::Act, "Nod"}}},
        {F::Emotion, {{"Speak", F::Emotion, "joy"}, {"Emotion", F::Emotion, "calm"}}},
        {F::Target,
         {{"Execute", F::Target, "showMap"}, {"Wait", F::Target, "ready"}, {"Consult", F::Target, "answer"}}},
        {F::Value, {{"Consult", F::Value, "yes"}, {"Consult", F::Value, "no"}}},
        {F::Label, {{"Label", F::Label, "intro"}}},
        {F::GotoLabel, {{"Goto", F::GotoLabel, "intro"}}},
        {F::Spot, {{"Move", F::Spot, "door"}}},
        // The speak's agent, its emotion's agent, the act's, the move's,
        // the emotion element's and the act inside the test.
        {F::Agent,
         {{"Speak", F::Agent, "Guide"}, {"Speak", F::Agent, "Guide"}, {"Act", F::Agent, "Guide"},
          {"Move", F::Agent, "Guide"}, {"Emotion", F::Agent, "Guide"}, {"Act", F::Agent, "Guide"}}},
    };
    for (const auto& row : table)
        EXPECT_EQ(Fields(row.kind), row.expected) << int(row.kind);
    // Every box of the page names it: nine at the top, one in a test.
    EXPECT_EQ(Fields(F::Page).size(), 10u);
}

TEST_F(ScriptSearchTest, CountsAddUpOverTextsAndBoxesComeOnceInScriptOrder)
{
    // Counts the letter 'a' in each text, as a matcher would count matches.
    const CSearchResult result = SearchScript(document.m_root, [](std::string_view text) {
        return std::size_t(std::count(text.begin(), text.end(), 'a'));
    });
    std::vector<std::string> boxes;
    for (const CTag* element : result.m_elements)
        boxes.push_back(element->m_strName);
    // "See the map." (1), "Wave" (1), "calm" (1), "showMap" (1), "ready" (1),
    // "answer" (1); the consult's value fields find none, its act "Nod" none.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Speak", "Act", "Emotion", "Execute", "Wait", "Consult"}));
    EXPECT_EQ(result.m_hits.size(), 6u);
    EXPECT_EQ(result.m_nMatches, 6u);

    const CSearchResult pages = SearchScript(document.m_root, [](std::string_view text) {
        return std::size_t(text == "welcome.html" ? 1 : 0);
    });
    EXPECT_EQ(pages.m_nMatches, 10u);
    EXPECT_EQ(pages.m_elements.size(), 10u);

    const CSearchResult none = SearchScript(document.m_root, [](std::string_view) { return std::size_t(0); });
    EXPECT_TRUE(none.m_hits.empty());
    EXPECT_TRUE(none.m_elements.empty());
}

TEST_F(ScriptSearchTest, ReplaceableTextIsTheTextItselfAndNamesOfRecordsAreNot)
{
    int replaceable = 0;
    ForEachSearchField(document.m_root, [&](const CSearchField& field) {
        std::string* text = ReplaceableText(*field.m_pHolder, field.m_eKind, field.m_nIndex);
        EXPECT_EQ(text != nullptr, IsReplaceable(field.m_eKind)) << int(field.m_eKind);
        if (text) {
            EXPECT_EQ(text->data(), field.m_text.data());
            ++replaceable;
        }
    });
    // Two sentences, two acts, two emotions, three targets, two values, a label.
    EXPECT_EQ(replaceable, 12);

    // A sentence is written in place: the speak keeps the same sentence element.
    auto& speak = static_cast<CSpeakTag&>(*document.m_root.m_elements.front());
    CTag& sentence = *speak.m_content.m_elements.front();
    *ReplaceableText(sentence, ESearchField::Sentence, 0) = "Good day.";
    EXPECT_EQ(static_cast<CContentTag&>(sentence).m_strText, "Good day.");
    // An assignment that is not there has no text.
    CTag& emotion = *speak.m_content.m_elements[1];
    EXPECT_NE(ReplaceableText(emotion, ESearchField::Emotion, 0), nullptr);
    EXPECT_EQ(ReplaceableText(emotion, ESearchField::Emotion, 1), nullptr);
    EXPECT_EQ(ReplaceableText(emotion, ESearchField::Sentence, 0), nullptr);
}

}  // namespace
