// The whole presentation page: skeleton, numbering passes, agents' load
// statements and objects, the goto function, and writing the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

#include "GeneratorTestKit.h"
#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "textio/FileError.h"
#include "textio/TextFile.h"

namespace {

// Builds small documents by hand or from random seeds and compares the generated page, whole or by
// fragments, with what a browser should receive. In the expected script each running sequence has
// a CaseN counter, which selects the next step of main, and a ReqN variable, whose completion
// event moves the counter on and calls main again. BuildPresentation also writes into the
// document, storing page numbers, label cases and agent positions, so several tests look at the
// model after the build or build twice to show that nothing carries over. The last two tests cover
// the file on disk and the folder it goes to.
int Count(const std::string& text, const std::string& what)
{
    int count = 0;
    // Advances by one character, not by the length of the match, so overlapping matches count too:
    // "aa" is found twice in "aaa". An empty search text is not meant to be passed.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The main loop's body: from the top-level switch to its closing brace.
std::string MainBody(const std::string& page)
{
    // Both markers include their indentation and line break, so a change in the page's layout
    // makes this return an empty string, and the callers' checks then fail.
    const std::size_t begin = page.find("          switch(Case1)\n");
    const std::size_t end = page.find("        } while (fini)\n");
    return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                   : page.substr(begin, end - begin);
}

class GeneratorPage : public ::testing::Test {
protected:
    // Declared ahead of m_doc, so it is constructed before the document and destroyed after it.
    CEmotionTablesGuard m_tables;
    CKorvelDoc m_doc;
};

TEST_F(GeneratorPage, EmptyScriptGivesACompletePage)
{
    EXPECT_EQ(BuildPresentation(m_doc), R"page(<HTML>
  <HEAD>
    <SCRIPT LANGUAGE="JScript">
      var Req1
      function load_char()
      {
        Case1=0;
        oldCase1=-1;
        main();
      }
      function main()
      {
        var fini;
        fini=1;
        do {
          fini--;
          switch(Case1)
          {
          }
        } while (fini)
      }
      function changepage(newpage)
      {
        switch(newpage)
        {
        }
      }
      function goto(label)
      {
        switch(label)
        {
        }
      }
    </SCRIPT>
  </HEAD>
  <BODY language="JScript" onload="load_char()">
  </BODY>
</HTML>
)page");
}

TEST_F(GeneratorPage, GuideSaysHelloThenPauses)
{
    MSAgentEmotionTables().m_moods.emplace_back("neutral");
    CAgentSystem* guide = m_doc.AddAgent("MSAgent", "Guide", "Merlin");
    CBackgroundPage* intro = m_doc.AddBackgroundPage("intro.html");
    CSpeakTag* speak = AddTo<CSpeakTag>(m_doc.m_root);
    speak->m_pAgent = guide;
    AddTo<CContentTag>(speak->m_content)->m_strText = "Hello";
    SetStage(*speak, {guide}, intro);
    SetStage(*AddPause(m_doc.m_root, 500), {guide}, intro);

    EXPECT_EQ(BuildPresentation(m_doc), R"page(<HTML>
  <HEAD>
    <SCRIPT LANGUAGE="JScript">
      var Req1
      function load_char()
      {
        ReqLoad=MSAgent.Characters.Load("Guide","Merlin.acs");
        if (ReqLoad.Status!=0)
          window.alert("No character installed");
        Guide=MSAgent.Characters("Guide");
        Guide.Commands.Add("advCharOpt","&Advanced Character Options","advanced character options");
        Guide.MoveTo(0,0);
        Case1=0;
        oldCase1=-1;
        main();
      }
      function main()
      {
        var fini;
        fini=1;
        do {
          fini--;
          switch(Case1)
          {
            case 0: Req1=Guide.Show();changepage(0);break;
            case 1: Req1=Guide.Speak("\\spd=140\\ \\vol=35000\\ \\pit=100\\Hello");break;
            case 2: Case1++;setTimeout("main()",500);break;
          }
        } while (fini)
      }
      function changepage(newpage)
      {
        switch(newpage)
        {
          case 0: top.content.location.href="intro.html";break;
        }
      }
      function goto(label)
      {
        switch(label)
        {
        }
      }
    </SCRIPT>
    <OBJECT width=0 height=0
      CLASSID="clsid:D45FD31B-5C6E-11D1-9EC1-00C04FD7081F"
      id=MSAgent>
    </OBJECT>
    <SCRIPT LANGUAGE="JScript" for="MSAgent" event="Command(UserInput)">
      var CommandSelected
      CommandSelected=UserInput.Name;
      if(CommandSelected=="advCharOpt")
      {
        MSAgent.PropertySheet.Visible=true;
      }
    </SCRIPT>
    <SCRIPT LANGUAGE="JScript" for="MSAgent" event="RequestComplete(request)">
      switch(request)
      {
        case Req1: Case1++;main();break;
      }
    </SCRIPT>
  </HEAD>
  <BODY language="JScript" onload="load_char()">
  </BODY>
</HTML>
)page");
}

TEST_F(GeneratorPage, PagesAreNumberedBeforeElementsNameThem)
{
    CBackgroundPage* first = m_doc.AddBackgroundPage("one.html");
    CBackgroundPage* second = m_doc.AddBackgroundPage("two.html");
    first->m_nNumber = second->m_nNumber = 9;   // stale numbers of an earlier page
    SetStage(*AddPause(m_doc.m_root, 1), {}, second);
    SetStage(*AddPause(m_doc.m_root, 2), {}, first);

    const std::string page = BuildPresentation(m_doc);
    EXPECT_EQ(MainBody(page),
              "          switch(Case1)\n"
              "          {\n"
              "            case 0: changepage(1);Case1++;fini++;break;\n"
              "            case 1: Case1++;setTimeout(\"main()\",1);break;\n"
              "            case 2: changepage(0);Case1++;fini++;break;\n"
              "            case 3: Case1++;setTimeout(\"main()\",2);break;\n"
              "          }\n");
    EXPECT_NE(page.find("        {\n"
                        "          case 0: top.content.location.href=\"one.html\";break;\n"
                        "          case 1: top.content.location.href=\"two.html\";break;\n"
                        "        }\n"),
              std::string::npos);
    EXPECT_EQ(first->m_nNumber, 0);
    EXPECT_EQ(second->m_nNumber, 1);
}

TEST_F(GeneratorPage, AgentsOnASpotStartAtTheLastSpotOfThatName)
{
    m_doc.AddSpot("door", 1, 2);
    m_doc.AddSpot("door", 3, 4);
    m_doc.AddSpot("window", 9, 9);
    struct {
        const char* id;
        int position;
        const char* spot;
        int x, y;
        const char* expectedMove;
    } agents[] = {
        {"OnDoor", kPositionSpot, "door", 0, 0, "        OnDoor.MoveTo(3,4);\n"},
        {"Lost", kPositionSpot, "nowhere", 5, 6, "        Lost.MoveTo(5,6);\n"},
        {"Placed", kPositionXY, "window", 7, 8, "        Placed.MoveTo(7,8);\n"},
        {"Located", kPositionLocation, "window", 10, 11, "        Located.MoveTo(10,11);\n"},
    };
    for (const auto& a : agents) {
        CAgentSystem* agent = m_doc.AddAgent("MSAgent", a.id, "Peedy");
        agent->m_nPosition = a.position;
        agent->m_strSpot = a.spot;
        agent->m_nX = a.x;
        agent->m_nY = a.y;
    }
    const std::string page = BuildPresentation(m_doc);
    for (const auto& a : agents)
        EXPECT_NE(page.find(a.expectedMove), std::string::npos) << a.id;
    EXPECT_EQ(m_doc.m_agents[0]->m_nX, 3);
    EXPECT_EQ(m_doc.m_agents[0]->m_nY, 4);
}

TEST_F(GeneratorPage, GotoFunctionListsPlacedLabelsInRegistryOrder)
{
    auto place = [&](CSeqTag& sequence, const std::string& id) {
        CLabelTag* label = AddTo<CLabelTag>(sequence);
        label->m_strId = id;
        m_doc.m_labels.push_back(label);
        return label;
    };
    place(m_doc.m_root, "start");
    AddPause(m_doc.m_root, 10);
    CConsultTag* consult = AddTo<CConsultTag>(m_doc.m_root);
    consult->m_strTarget = "answer";
    CTestTag* test = AddTest(*consult, "1");
    AddPause(test->m_body, 20);
    place(test->m_body, "inside");
    CLabelTag* ghost = m_doc.AddUnplacedLabel("ghost");   // used but never defined
    place(m_doc.m_root, "end");
    AddTo<CGotoTag>(m_doc.m_root)->m_pLabel = ghost;
    AddTo<CGotoTag>(m_doc.m_root)->m_pLabel = m_doc.m_labels[1];

    const std::string page = BuildPresentation(m_doc);
    EXPECT_NE(page.find("        switch(label)\n"
                        "        {\n"
                        "          case \"start\": Case1=0;break;\n"
                        "          case \"inside\": Case1=4;break;\n"
                        "          case \"end\": Case1=5;break;\n"
                        "        }\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("            case 5: Case1++;fini++;break;\n"
                        "            case 6: goto(\"start\");fini++;break;\n"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("ghost"), std::string::npos);
}

TEST_F(GeneratorPage, CaseVariablesCoverEveryBranchAndEachPageStartsAfresh)
{
    CAgentSystem* first = m_doc.AddAgent("MSAgent", "Genie", "Genie");
    m_doc.AddAgent("MSAgent", "Robby", "Robby");
    m_doc.AddAgent("Tovik", "Tess", "Tess");
    CParTag* par = AddTo<CParTag>(m_doc.m_root);
    AddAct(*par->AddBranch(), first, "Wave");
    AddAct(*par->AddBranch(), first, "Bow");

    const std::string page = BuildPresentation(m_doc);
    EXPECT_NE(page.find("      var Req1\n      var Req2\n      var Req3\n      function load_char()"),
              std::string::npos);
    EXPECT_NE(page.find("        Case3=0;\n        oldCase3=-1;\n        main();\n"),
              std::string::npos);
    EXPECT_EQ(Count(page, "<OBJECT"), 1);
    EXPECT_EQ(Count(page, "<object"), 1);
    EXPECT_EQ(Count(page, "        case Req3: Case3++;main();break;\n"), 2);
    EXPECT_EQ(Count(page, "Req4"), 0);
    EXPECT_EQ(Count(page, "MSAgent.Characters.Load("), 2);

    // Load statements, objects and the one-control flag belong to one page.
    EXPECT_EQ(BuildPresentation(m_doc), page);
}

// The head declares one case variable per switch that the main loop opens,
// counted before the loop is generated: also on a top level long enough to
// be counted in parts, with pars in every part, nested ones and ones
// without branches.
TEST_F(GeneratorPage, HeadDeclaresTheCaseVariablesOfEverySwitch)
{
    CAgentSystem* agent = m_doc.AddAgent("MSAgent", "Genie", "Genie");
    for (int i = 0; i < 300000; ++i) {
        if (i % 5000 == 0) {
            CParTag* par = AddTo<CParTag>(m_doc.m_root);
            AddAct(*par->AddBranch(), agent, "Wave");
            CParTag* inner = AddTo<CParTag>(*par->AddBranch());
            AddPause(*inner->AddBranch(), 1);
            AddPause(*inner->AddBranch(), 2);
            if (i % 20000 == 0)
                AddTo<CParTag>(m_doc.m_root);
        } else {
            AddPause(m_doc.m_root, 1);
        }
    }
    const std::string page = BuildPresentation(m_doc);
    const int switches = Count(MainBody(page), "switch(Case");
    EXPECT_EQ(switches, 1 + 60 * 4);
    EXPECT_EQ(Count(page, "var Req"), switches);
    EXPECT_EQ(Count(page, "oldCase" + std::to_string(switches) + "=-1;"), 1);
}

TEST_F(GeneratorPage, RandomScriptsGiveTheSameBytesTwiceAndConsistentNumbers)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        BuildRandomScript(m_doc, seed);
        const std::string page = BuildPresentation(m_doc);
        std::vector<int> labelCases;
        for (const CLabelTag* label : m_doc.m_labels)
            labelCases.push_back(label->m_nCase);

        EXPECT_EQ(BuildPresentation(m_doc), page);
        for (std::size_t i = 0; i < m_doc.m_labels.size(); ++i)
            EXPECT_EQ(m_doc.m_labels[i]->m_nCase, labelCases[i]);

        const CSwitchMap map = ReadSwitches(MainBody(page));
        ASSERT_FALSE(map.m_cases.empty());
        EXPECT_TRUE(map.m_faults.empty()) << map.m_faults.front() << "\n" << page;
        EXPECT_EQ(Count(page, "var Req"), static_cast<int>(map.m_cases.size()));
        for (const CLabelTag* label : m_doc.m_labels) {
            if (label->m_pParent != nullptr) {
                EXPECT_LE(label->m_nCase, static_cast<int>(map.m_cases.at(1).size()));
            }
        }
    }
}

TEST_F(GeneratorPage, WritePresentationStoresCrLfLines)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvel_page_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / kPresentationFileName).string();
    m_doc.AddBackgroundPage("p.html");
    SetStage(*AddPause(m_doc.m_root, 3), {}, m_doc.m_pages[0].get());

    WritePresentation(m_doc, path);
    std::ifstream file(path, std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(stored, ToCrLf(BuildPresentation(m_doc)));
    EXPECT_EQ(stored.rfind("<HTML>\r\n  <HEAD>\r\n", 0), 0u);

    EXPECT_THROW(WritePresentation(m_doc, (folder / "missing" / kPresentationFileName).string()),
                 CFileError);
    EXPECT_THROW(WritePresentation(m_doc, ""), CFileError);
    std::filesystem::remove_all(folder);
}

// A large page leaves the generator as it is made, except what waits for a
// consult's value lines: the file holds the very page built in memory, for
// many chunks, for consults nested deeper than a chunk, and for texts that
// need escaping.
TEST_F(GeneratorPage, LargePagesAreWrittenAsTheyAreBuilt)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvel_large_page_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / kPresentationFileName).string();
    const std::function<void(CKorvelDoc&)> builds[] = {
        [](CKorvelDoc& document) { BuildLinearScript(document, 20000); },
        [](CKorvelDoc& document) { BuildNestedScript(document, 300); },
        [](CKorvelDoc& document) {
            BuildRandomScript(document, 11);
            RoughenTexts(document, 11);
        },
    };
    for (const auto& build : builds) {
        build(m_doc);
        WritePresentation(m_doc, path);
        std::ifstream file(path, std::ios::binary);
        const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::string built = ToCrLf(BuildPresentation(m_doc));
        EXPECT_TRUE(stored == built) << "stored " << stored.size() << " of " << built.size();
    }
    std::filesystem::remove_all(folder);
}

TEST(PresentationFolder, FollowsTheScriptsPath)
{
    // Every non-empty result ends in a slash, so a file name can be appended directly. A bare file
    // name gives "./" and not an empty string, since empty stands for a script without a path.
    struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"", ""},   // never saved: there is no folder to write into
        {"/home/ann/talks/demo.xlo", "/home/ann/talks/"},
        {"/demo.xlo", "/"},
        {"talks/demo.xlo", "talks/"},
        {"demo.xlo", "./"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresentationFolderFor(c.path), c.folder) << c.path;
}

}  // namespace
