// The table of element kinds agrees with the element classes: each kind
// makes an element of its own class that names itself as the table does
// and keeps its kind through a copy, and the traits say what the classes
// hold (an agent field, content, tests, a body, branches).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/ControlTags.h"
#include "model/ElementKinds.h"

namespace {

// Whether `element`'s class holds what `shape` says, and nothing else of it.
bool HoldsAsShapeSays(const CTag& element, EContainerShape shape)
{
    const bool content = dynamic_cast<const CSpeakTag*>(&element) != nullptr;
    const bool tests = dynamic_cast<const CConsultTag*>(&element) != nullptr;
    const bool body = dynamic_cast<const CTestTag*>(&element) != nullptr;
    const bool branches = dynamic_cast<const CParTag*>(&element) != nullptr;
    return content == (shape == EContainerShape::Content) && tests == (shape == EContainerShape::Consult) &&
           body == (shape == EContainerShape::Test) && branches == (shape == EContainerShape::Par);
}

}  // namespace

TEST(ElementKinds, EveryKindMakesItsOwnClassUnderItsName)
{
    std::set<std::string> classes;
    for (const CElementKindTraits& traits : kElementKinds) {
        SCOPED_TRACE(std::string(traits.m_strName));
        const auto element = NewElement(traits.m_eKind);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->Kind(), traits.m_eKind);
        EXPECT_EQ(element->m_strName, traits.m_strName);
        EXPECT_TRUE(classes.insert(typeid(*element).name()).second) << "two kinds make one class";
        const auto copy = element->Clone();
        EXPECT_EQ(copy->Kind(), traits.m_eKind);
        EXPECT_EQ(typeid(*copy), typeid(*element));
        EXPECT_TRUE(HoldsAsShapeSays(*element, traits.m_eShape));
    }
}

TEST(ElementKinds, TheAgentTraitsFollowTheAgentFields)
{
    CAgentSystem agent(EAgentSystem::MSAgent);
    for (const CElementKindTraits& traits : kElementKinds) {
        SCOPED_TRACE(std::string(traits.m_strName));
        const auto element = NewElement(traits.m_eKind);
        CAgentSystem** field = AgentField(*element);
        ASSERT_EQ(field != nullptr, traits.m_bCarriesAgent);
        // The Agent mode sets only an agent that the element has.
        EXPECT_TRUE(!traits.m_bAgentModeSets || traits.m_bCarriesAgent);
        if (!field) {
            EXPECT_EQ(AgentOf(*element), nullptr);
            continue;
        }
        EXPECT_EQ(AgentOf(*element), nullptr);
        *field = &agent;
        EXPECT_EQ(AgentOf(*element), &agent);
        EXPECT_EQ(AgentOf(*element->Clone()), &agent);
    }
}

TEST(ElementKinds, NamesLeadBackToTheirKinds)
{
    for (const CElementKindTraits& traits : kElementKinds) {
        if (traits.m_strName == "NULL")
            EXPECT_EQ(KindNamed(traits.m_strName), std::nullopt);
        else
            EXPECT_EQ(KindNamed(traits.m_strName), traits.m_eKind) << traits.m_strName;
    }
    for (const char* name : {"", "speak", "Seq", "Sentence", "Speak "})
        EXPECT_EQ(KindNamed(name), std::nullopt) << name;
}
