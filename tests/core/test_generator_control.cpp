// Consults, pars, test bodies and the numbering that ties their switches
// together, down to deep nesting.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "GeneratorTestKit.h"
#include "generator/ElementGeneration.h"

namespace {

// Generates single elements and whole scripts into a CGenerationContext and checks the JavaScript
// clauses that come out. A clause is a numbered case in a switch on a CaseN variable, and jumps
// are assignments to that variable, so a wrong number would send the page to the wrong clause. The
// first tests build small trees by hand and compare the text, then the counters left in the
// context. The last two put large trees, random or ten levels deep, through GenerateScript and
// have ReadSwitches look for faults in the numbering.
class GeneratorControl : public ::testing::Test {
protected:
    // Passes the element's own stage as the stage before it, so that no transition clause comes
    // first and the text holds just what the element writes for itself.
    static std::string Generate(CTag& element, CGenerationContext& context)
    {
        GenerateElement(element, context, element.m_pStageState.get());
        return context.Text();
    }

    CEchoAgent m_a{"A"}, m_b{"B"};
};

// The switch takes case 0, and case 1 is the common way out. Each body here is a pause clause plus
// a clause that goes back to 1, so the bodies start at 2 and 4, and clause 1 jumps past both to 6.
TEST_F(GeneratorControl, ConsultJumpsIntoItsTestBodiesAndPastThem)
{
    CSeqTag sequence;
    CConsultTag* consult = AddTo<CConsultTag>(sequence);
    consult->m_strTarget = "answer";
    AddPause(AddTest(*consult, "yes")->m_body, 100);
    AddPause(AddTest(*consult, "no")->m_body, 200);

    CGenerationContext context = ContextAt(1, 0, "    ");
    EXPECT_EQ(Generate(*consult, context),
              "    case 0: \n"
              "      switch(parent.content.answer)\n"
              "      {\n"
              "        case \"yes\": Case1=2;fini++;break;\n"
              "        case \"no\": Case1=4;fini++;break;\n"
              "      };break;\n"
              "    case 1: Case1=6;fini++;break;\n"
              "    case 2: Case1++;setTimeout(\"main()\",100);break;\n"
              "    case 3: Case1=1;fini++;break;\n"
              "    case 4: Case1++;setTimeout(\"main()\",200);break;\n"
              "    case 5: Case1=1;fini++;break;\n");
    // The next free number equals the target of clause 1, so whatever is generated next is what
    // the consult leads on to.
    EXPECT_EQ(context.m_nCase, 6);
    EXPECT_EQ(context.m_strIndent, "    ");
}

// The way out is written even without tests, so the consult takes cases 0 and 1 and leaves to 2.
// An empty body still gets its clause back to 1, which gives the jump of its test a clause to land
// on and moves the exit to 3.
TEST_F(GeneratorControl, ConsultWithoutTestsOrWithEmptyBodies)
{
    struct {
        const char* name;
        int tests;
        const char* expected;
    } cases[] = {
        {"no tests", 0,
         "case 0: \n"
         "  switch(parent.content.v)\n"
         "  {\n"
         "  };break;\n"
         "case 1: Case1=2;fini++;break;\n"},
        {"an empty body", 1,
         "case 0: \n"
         "  switch(parent.content.v)\n"
         "  {\n"
         "    case \"t0\": Case1=2;fini++;break;\n"
         "  };break;\n"
         "case 1: Case1=3;fini++;break;\n"
         "case 2: Case1=1;fini++;break;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CConsultTag consult;
        consult.m_strTarget = "v";
        for (int t = 0; t < c.tests; ++t)
            AddTest(consult, "t" + std::to_string(t));
        CGenerationContext context = ContextAt(1, 0);
        EXPECT_EQ(Generate(consult, context), c.expected);
    }
}

// The first outer body starts at 2 with the inner switch; the inner way out is 3 and the inner
// bodies take 4 to 7. Clause 3 leaves to 8, which is the end of the outer body and goes back to 1.
// The second outer body then takes 9 and 10, so the outer exit is 11.
TEST_F(GeneratorControl, NestedConsultKeepsEachSwitchBeforeItsBodies)
{
    CConsultTag outer;
    outer.m_strTarget = "outer";
    CConsultTag* inner = AddTo<CConsultTag>(AddTest(outer, "a")->m_body);
    inner->m_strTarget = "inner";
    AddPause(AddTest(*inner, "x")->m_body, 1);
    AddPause(AddTest(*inner, "y")->m_body, 2);
    AddPause(AddTest(outer, "b")->m_body, 3);

    CGenerationContext context = ContextAt(1, 0);
    EXPECT_EQ(Generate(outer, context),
              "case 0: \n"
              "  switch(parent.content.outer)\n"
              "  {\n"
              "    case \"a\": Case1=2;fini++;break;\n"
              "    case \"b\": Case1=9;fini++;break;\n"
              "  };break;\n"
              "case 1: Case1=11;fini++;break;\n"
              "case 2: \n"
              "  switch(parent.content.inner)\n"
              "  {\n"
              "    case \"x\": Case1=4;fini++;break;\n"
              "    case \"y\": Case1=6;fini++;break;\n"
              "  };break;\n"
              "case 3: Case1=8;fini++;break;\n"
              "case 4: Case1++;setTimeout(\"main()\",1);break;\n"
              "case 5: Case1=3;fini++;break;\n"
              "case 6: Case1++;setTimeout(\"main()\",2);break;\n"
              "case 7: Case1=3;fini++;break;\n"
              "case 8: Case1=1;fini++;break;\n"
              "case 9: Case1++;setTimeout(\"main()\",3);break;\n"
              "case 10: Case1=1;fini++;break;\n");
}

TEST_F(GeneratorControl, TestBodyIsInlineWhateverItsKind)
{
    // The canvas gives test bodies the kind of the sequence the consult
    // stands in; the body must still not open a switch, and keeps its kind.
    CConsultTag consult;
    consult.m_strTarget = "v";
    // The value 1 is written as a bare number in the case line, while values such as yes or t0
    // come out in quotes.
    CTestTag* test = AddTest(consult, "1");
    test->m_body.m_strKind = "Par";
    CPauseTag* pause = AddPause(test->m_body, 5);
    SetStage(*pause, {&m_a});   // the body starts from the consult's stage

    // The consult's stage is empty, so showing A takes clause 2, the pause 3 and the way back 4;
    // that puts the exit at 5 rather than 4.
    CGenerationContext context = ContextAt(1, 0);
    EXPECT_EQ(Generate(consult, context),
              "case 0: \n"
              "  switch(parent.content.v)\n"
              "  {\n"
              "    case 1: Case1=2;fini++;break;\n"
              "  };break;\n"
              "case 1: Case1=5;fini++;break;\n"
              "case 2: Req1=A.Show();break;\n"
              "case 3: Case1++;setTimeout(\"main()\",5);break;\n"
              "case 4: Case1=1;fini++;break;\n");
    EXPECT_EQ(test->m_body.m_strKind, "Par");
    // The body took no case variable of its own; a par branch would have raised this counter.
    EXPECT_EQ(context.m_nCaseVariableCounter, 1);
}

// A branch gets its own CaseN, and its guard against oldCaseN lets a clause run once per advance.
// One act at 0 and the closing clause at 1 bring a branch to 2, which is the value the final
// condition waits for before it advances Case1.
TEST_F(GeneratorControl, ParRunsEachBranchInItsOwnSwitch)
{
    CParTag par;
    AddAct(*par.AddBranch(), &m_a, "Wave");
    CSeqTag* second = par.AddBranch();
    AddAct(*second, &m_b, "Bow");
    second->m_strKind = "Consult";   // generation makes every branch a par branch again

    CGenerationContext context = ContextAt(1, 0);
    EXPECT_EQ(Generate(par, context),
              "case 0: \n"
              "  {\n"
              "    if(Case2>oldCase2)\n"
              "    {\n"
              "      oldCase2=Case2;\n"
              "      switch(Case2)\n"
              "      {\n"
              "        case 0: Req2=A.Play(Wave);break;\n"
              "        case 1: Case2++;break;\n"
              "      }\n"
              "    }\n"
              "    if(Case3>oldCase3)\n"
              "    {\n"
              "      oldCase3=Case3;\n"
              "      switch(Case3)\n"
              "      {\n"
              "        case 0: Req3=B.Play(Bow);break;\n"
              "        case 1: Case3++;break;\n"
              "      }\n"
              "    }\n"
              "    if(Case2==2&&Case3==2)\n"
              "    {\n"
              "      Case1++;\n"
              "      fini++;\n"
              "    }\n"
              "  };break;\n");
    EXPECT_EQ(second->m_strKind, "Par");
    // Seen from the outer switch the whole par is a single clause. The context is back on Case1
    // afterwards, but the counter stays at 3 so that a later par cannot reuse Case2 or Case3.
    EXPECT_EQ(context.m_nCase, 1);
    EXPECT_EQ(context.m_nCaseVariable, 1);
    EXPECT_EQ(context.m_nCaseVariableCounter, 3);
    EXPECT_EQ(context.m_strIndent, "");
}

// Variables are numbered on entering a branch: the first outer branch is Case2, the inner branches
// inside it take 3 to 5, and the other outer branches follow with 6 and 7. The final value of a
// branch is its clause count plus one for the closing clause, hence 3 for Case7 with its two
// pauses.
TEST_F(GeneratorControl, NestedParNumbersVariablesInWalkOrder)
{
    CParTag par;
    CParTag* inner = AddTo<CParTag>(*par.AddBranch());
    AddPause(*inner->AddBranch(), 1);
    AddPause(*inner->AddBranch(), 2);
    AddPause(*inner->AddBranch(), 3);
    AddPause(*par.AddBranch(), 4);
    AddPause(*par.AddBranch(), 5);   // a branch with two clauses
    AddPause(*par.m_branches[2], 6);

    CGenerationContext context = ContextAt(1, 7);
    const std::string text = Generate(par, context);
    EXPECT_NE(text.find("if(Case3==2&&Case4==2&&Case5==2)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("if(Case2==2&&Case6==2&&Case7==3)\n"), std::string::npos) << text;
    // The inner par, the first clause of Case2, advances Case2.
    EXPECT_NE(text.find("\n              Case2++;\n"), std::string::npos) << text;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with case 7.
    EXPECT_EQ(text.rfind("case 7: \n", 0), 0u) << text;
    EXPECT_EQ(context.m_nCaseVariableCounter, 7);
    EXPECT_EQ(context.m_nCase, 8);
}

// --- numbering invariants over whole trees ----------------------------------------

// Random trees of consults, pars, labels and plain clauses, with stage
// changes now and then; a fixed seed keeps every run the same.
class CTreeMaker {
public:
    // The agents stay with the caller, and the trees made here point to them, so they must outlive
    // the trees.
    CTreeMaker(unsigned seed, CAgentSystem* a, CAgentSystem* b) : m_random(seed), m_a(a), m_b(b) {}

    // Adds up to four elements and fills nested bodies and branches with one level less. A count
    // of 0 is wanted too, as it gives empty bodies and branches.
    void Fill(CSeqTag& sequence, int depth)
    {
        const int count = Pick(0, 4);
        for (int i = 0; i < count; ++i) {
            CTag* element = nullptr;
            // At depth 0 only pauses, acts and labels can be picked, which ends the recursion.
            // Above that, consults have two chances in six and pars one.
            switch (depth > 0 ? Pick(0, 5) : Pick(0, 2)) {
            case 0: element = AddPause(sequence, Pick(1, 900)); break;
            case 1: element = AddAct(sequence, m_a, "Wave"); break;
            case 2: element = AddTo<CLabelTag>(sequence); break;
            case 3:
            case 4: {
                CConsultTag* consult = AddTo<CConsultTag>(sequence);
                consult->m_strTarget = "v";
                // Counting down gives the tests of one consult different values, for example t3,
                // t2 and t1.
                for (int t = Pick(0, 3); t > 0; --t)
                    Fill(AddTest(*consult, "t" + std::to_string(t))->m_body, depth - 1);
                element = consult;
                break;
            }
            default: {
                CParTag* par = AddTo<CParTag>(sequence);
                // No branches at all is a possible draw; such a par merely advances.
                for (int b = Pick(0, 3); b > 0; --b)
                    Fill(*par->AddBranch(), depth - 1);
                element = par;
                break;
            }
            }
            // About one element in four gets a stage of its own, which makes transition clauses
            // appear between the others and shifts the numbers after them.
            if (Pick(0, 3) == 0)
                SetStage(*element, {Pick(0, 1) ? m_a : m_b});
        }
    }

private:
    // Both ends are included. The distribution's results are left to the standard library, so a
    // seed may give a different tree with another library.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::mt19937 m_random;
    CAgentSystem* m_a;
    CAgentSystem* m_b;
};

TEST_F(GeneratorControl, EveryJumpLandsOnAClauseOfItsOwnSwitch)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        CScriptRoot root;
        CTreeMaker(seed, &m_a, &m_b).Fill(root, 4);
        CGenerationContext context = EchoContext();
        GenerateScript(root, context);
        const std::string text = context.Text();
        const CSwitchMap map = ReadSwitches(text);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(map.m_faults.empty()) << map.m_faults.front() << "\n" << text;
        // Ties the switches found in the text to the case variables the generator handed out.
        EXPECT_EQ(static_cast<int>(map.m_cases.size()), context.m_nCaseVariableCounter);

        // Generating writes into the tree, for instance label numbers and branch kinds. A second
        // run over the same tree shows that these traces do not change the page.
        CGenerationContext again = EchoContext();
        GenerateScript(root, again);
        EXPECT_EQ(again.Text(), text);
    }
}

TEST_F(GeneratorControl, TenLevelsOfParsAndConsults)
{
    CScriptRoot root;
    // Points to the sequence that the next level goes into: the second branch of a par or the body
    // of a consult's second test. The sibling before it holds a pause, so the nesting never sits
    // in the first place.
    CSeqTag* level = &root;
    for (int depth = 0; depth < 10; ++depth) {
        AddPause(*level, depth + 1);
        if (depth % 2 == 0) {
            CParTag* par = AddTo<CParTag>(*level);
            AddPause(*par->AddBranch(), 100);
            level = par->AddBranch();
        } else {
            CConsultTag* consult = AddTo<CConsultTag>(*level);
            consult->m_strTarget = "v";
            AddPause(AddTest(*consult, "0")->m_body, 200);
            level = &AddTest(*consult, "1")->m_body;
        }
    }
    AddAct(*level, &m_a, "Deepest");

    CGenerationContext context = EchoContext();
    GenerateScript(root, context);
    const std::string text = context.Text();
    const CSwitchMap map = ReadSwitches(text);
    EXPECT_TRUE(map.m_faults.empty()) << map.m_faults.front() << "\n" << text;
    // Five pars of two branches each, plus the top level.
    EXPECT_EQ(context.m_nCaseVariableCounter, 11);
    EXPECT_EQ(map.m_cases.size(), 11u);
    EXPECT_NE(text.find("A.Play(Deepest)"), std::string::npos);
}

}  // namespace
