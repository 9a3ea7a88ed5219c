// korvel-cli run as a user runs it: every object, property and method of
// the scripting API, the refusals, the error lines and the time limit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/ScriptFiles.h"

namespace {

// A stage with every kind of element on its main sequence, in this order:
// speak, act, move to a spot, move to x and y, emotion, pause, execute,
// wait, label, goto, consult, par.
const char kStage[] =
    "<xalo>\n<head>\n"
    "<spot id=\"left\" location=\"20,170\"/>\n"
    "<agent id=\"Ada\" character=\"Ada\" system=\"Tovik\" spot=\"left\" agreeableness=\"80\" activity=\"40\"/>\n"
    "<agent id=\"Bo\" character=\"Bo\" system=\"Tovik\" voice=\"deep\" location=\"240,40\"/>\n"
    "</head>\n<body>\n<seq>\n"
    "<scene agents=\"Ada,Bo\">\n<page ref=\"stage.html\">\n"
    "<speak agent=\"Ada\">\nHello there.\n<emotion assign=\"Ada:pride(60)\"/>\nWelcome.\n</speak>\n"
    "<act agent=\"Bo\" act=\"Wave\"/>\n"
    "<move agent=\"Ada\" spot=\"left\"/>\n"
    "<move agent=\"Bo\" x=\"40\" y=\"260\"/>\n"
    "<emotion assign=\"Bo:surprise(50)\"/>\n"
    "<pause pause=\"250\"/>\n"
    "<execute target=\"lightsOn()\"/>\n"
    "<wait target=\"lit\"/>\n"
    "<label id=\"top\"/>\n"
    "<goto to=\"top\"/>\n"
    "<consult target=\"side\">\n<test value=\"1\">\n"
    "<scene agents=\"Ada,Bo\">\n<page ref=\"stage.html\">\n<think agent=\"Bo\">\nHm.\n</think>\n</page>\n</scene>\n"
    "</test>\n</consult>\n"
    "<par>\n<seq>\n<pause pause=\"10\"/>\n</seq>\n<seq>\n<pause pause=\"20\"/>\n</seq>\n</par>\n"
    "</page>\n</scene>\n"
    "</seq>\n</body>\n</xalo>\n";

// Puts the stage on disk for each test and gives two ways to run JavaScript against it through
// korvel-cli. Every run opens its documents anew, so changes made in one run are gone in the next
// unless the script saved them.
class ScriptingCliTest : public ::testing::Test {
protected:
    ScriptingCliTest() { m_strStage = files.Write("stage.xlo", kStage); }

    // Runs `source` as a script file of the temporary folder.
    CRun Run(const std::string& source, std::vector<std::string> args = {}, const std::string& name = "script.js")
    {
        // The file takes the given name because error lines show it. A second call with the same
        // name in one test writes over the first script.
        const std::string script = files.Write(name, source);
        // The subcommand and the script go in front of the caller's arguments: {p} becomes run,
        // script, p. What follows the script reaches it as korvel.args, so p is korvel.args[0].
        args.insert(args.begin(), {"run", script});
        return RunCli(args);
    }
    // The same, with `d` the stage document and `r` its main sequence.
    CRun RunOnStage(const std::string& body)
    {
        return Run("const d = korvel.open(korvel.args[0]); const r = d.root;\n" + body, {m_strStage});
    }

    CTempFolder files;
    // Full path of the stage, which RunOnStage passes on as korvel.args[0].
    std::string m_strStage;
};

// JSON of `expression` on the stage document, one case per line.
struct CReadCase {
    const char* m_szExpression;
    // Compared character by character with what JSON.stringify prints, so it has no spaces between
    // values and its keys stand in the order of the script's objects.
    const char* m_szJson;
};

TEST_F(ScriptingCliTest, ReadsEveryObjectAndProperty)
{
    // Where conditions are joined by &&, the value shown is the last operand if all before it
    // hold: the row about r.at(5) prints 5, but would print false if two reads gave different
    // wrappers. Indexes count from 0, so the label is 8. Bo has no agreeableness or activity in
    // the stage and reads 50 for both. A move to a spot shows the spot's own position, 20 and 170.
    const CReadCase cases[] = {
        // The document
        {"d.path === korvel.args[0]", "true"},
        {"d.modified", "false"},
        {"d.agents.map(a => [a.name, a.character, a.system, a.voice, a.agreeableness, a.activity])",
         "[[\"Ada\",\"Ada\",\"Tovik\",\"\",80,40],[\"Bo\",\"Bo\",\"Tovik\",\"deep\",50,50]]"},
        {"d.agents.map(a => [a.spot, a.x, a.y])[1]", "[null,240,40]"},
        {"d.agents[0].spot", "\"left\""},
        {"d.pages.map(p => p.ref)", "[\"stage.html\"]"},
        {"d.spots.map(s => [s.name, s.x, s.y])", "[[\"left\",20,170]]"},
        {"d.labels.map(l => [l.kind, l.label, l.index])", "[[\"label\",\"top\",8]]"},
        {"d.agents[0] === d.agents[0] && r === d.root", "true"},
        // Sequences
        {"r.length", "12"},
        {"[...r].map(e => e.kind).join()",
         "\"speak,act,move,move,emotion,pause,execute,wait,label,goto,consult,par\""},
        {"r.at(12) === null && r.at(-1) === null && r.owner === null", "true"},
        {"r.at(5) === r.at(5) && r.at(5).parent === r && r.at(5).index", "5"},
        // Each kind's settings
        {"r.at(0).agent", "\"Ada\""},
        {"r.at(0).content",
         "[{\"type\":\"sentence\",\"text\":\"Hello there.\"},"
         "{\"type\":\"emotion\",\"agent\":\"Ada\",\"emotion\":\"pride\",\"intensity\":60},"
         "{\"type\":\"sentence\",\"text\":\"Welcome.\"}]"},
        {"r.at(0).sentences", "[\"Hello there.\",\"Welcome.\"]"},
        {"r.at(0).stage", "{\"agents\":[{\"agent\":\"Ada\",\"mood\":\"happy\"},"
                          "{\"agent\":\"Bo\",\"mood\":\"happy\"}],\"page\":\"stage.html\"}"},
        {"[r.at(1).agent, r.at(1).act]", "[\"Bo\",\"Wave\"]"},
        {"[r.at(2).agent, r.at(2).spot, r.at(2).x, r.at(2).y]", "[\"Ada\",\"left\",20,170]"},
        {"[r.at(3).spot, r.at(3).x, r.at(3).y]", "[null,40,260]"},
        {"r.at(4).assignments", "[{\"agent\":\"Bo\",\"emotion\":\"surprise\",\"intensity\":50}]"},
        {"r.at(5).pause", "250"},
        {"[r.at(6).target, r.at(7).target]", "[\"lightsOn()\",\"lit\"]"},
        {"[r.at(8).label, r.at(9).label]", "[\"top\",\"top\"]"},
        {"[r.at(10).target, r.at(10).tests.map(t => t.value)]", "[\"side\",[\"1\"]]"},
        {"r.at(10).tests[0].sequence.at(0).sentences", "[\"Hm.\"]"},
        {"r.at(10).tests[0].sequence.at(0).parent.owner === r.at(10)", "true"},
        {"r.at(11).branches.map(b => b.at(0).pause)", "[10,20]"},
        {"r.at(11).branches[1].owner === r.at(11) && r.at(11).branches[1].at(0).index", "0"},
        // A kind's missing settings read as nothing
        {"[r.at(5).agent === undefined, r.at(0).pause === undefined]", "[true,true]"},
        // Detached elements and the editor's document
        {"[korvel.create('pause', { pause: 300 }).kind, korvel.create('pause').parent]", "[\"pause\",null]"},
        {"korvel.document", "null"},
        {"korvel.args.length", "1"},
    };
    // The script and its expected output grow together, one line of each per case. All cases share
    // one run, so a case that throws also takes away the lines of those after it.
    std::string body;
    std::string expected;
    for (const CReadCase& each : cases) {
        // Inside an array JSON.stringify writes undefined as null. That is why the cases about
        // missing settings compare with undefined in the script and print true.
        body += std::string("console.log(JSON.stringify(") + each.m_szExpression + "));\n";
        expected += std::string(each.m_szJson) + "\n";
    }
    const CRun run = RunOnStage(body);
    // Checked before the output, because after an uncaught error this holds the script's line and
    // the reason.
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_EQ(run.m_nExit, 0);
    EXPECT_EQ(run.m_strOut, expected);
}

TEST_F(ScriptingCliTest, ProblemsListTheScriptsProblems)
{
    const CRun run = RunOnStage(
        "for (const p of d.problems()) console.log(p.id, p.line, p.element ? p.element.kind : '-', p.text);");
    EXPECT_EQ(run.m_nExit, 0);
    // The go-to jumps back for good: what follows it is never reached.
    EXPECT_EQ(run.m_strOut,
              "unreachable 25 consult Consult \"side\" and 1 element after it: never reached, after Go-to \"top\"\n"
              "page-missing 10 speak Page \"stage.html\": no such file beside the script\n");
}

// Each change reads back at once and is saved the way the editor saves it.
TEST_F(ScriptingCliTest, ChangesEveryEditableSettingAndSavesThem)
{
    // The script builds the same path from korvel.args[0] by changing the file name, so stage.xlo
    // itself is not written over.
    const std::string saved = files.Path() + "saved.xlo";
    // The changes run in order on one open document, and then everything is read back in a single
    // line before the save. The last two lines show that saving under another name moves d.path to
    // it and clears d.modified.
    const CRun run = RunOnStage(
        "r.at(0).agent = 'Bo';\n"
        "r.at(0).content = [{ type: 'sentence', text: 'Hi.' }, { type: 'balloon', ms: 200 },\n"
        "                   { type: 'pause', ms: 40 }, { type: 'emotion', agent: 'Ada', emotion: 'joy', intensity: 20 }];\n"
        "r.at(1).act = 'Bow';\n"
        "r.at(2).x = 7;\n"
        "r.at(3).spot = 'left';\n"
        "r.at(4).assignments = [{ agent: 'Ada', emotion: 'calm', intensity: 10 }, { agent: 'Bo', emotion: 'fear' }];\n"
        "r.at(5).pause = 500;\n"
        "r.at(6).target = 'lightsOff()';\n"
        "r.at(7).target = 'dark';\n"
        "r.at(8).label = 'start';\n"
        "r.at(10).tests[0].value = '2';\n"
        "r.at(10).addTest('3');\n"
        "r.at(10).target = 'where';\n"
        "r.at(11).addBranch().insert(0, korvel.create('pause', { pause: 30 }));\n"
        "console.log(JSON.stringify([r.at(0).agent, r.at(0).content, r.at(1).act, r.at(2).spot, r.at(2).x, r.at(2).y,\n"
        "  r.at(3).spot, r.at(4).assignments, r.at(5).pause, r.at(6).target, r.at(7).target, r.at(9).label,\n"
        "  r.at(10).tests.map(t => t.value), r.at(11).branches.length, d.modified]));\n"
        "d.save(korvel.args[0].replace('stage.xlo', 'saved.xlo'));\n"
        "console.log(d.path === korvel.args[0].replace('stage.xlo', 'saved.xlo'), d.modified);\n");
    EXPECT_EQ(run.m_strErr, "");
    // Some values follow from a change to something else. Setting x on the move to a spot drops
    // the spot but keeps its y, which gives null, 7, 170. Renaming the label at 8 also renames the
    // target of the go-to at 9. The fear given without an intensity gets 100. The par had two
    // branches and shows 3 after addBranch.
    EXPECT_EQ(run.m_strOut,
              "[\"Bo\",[{\"type\":\"sentence\",\"text\":\"Hi.\"},{\"type\":\"balloon\",\"ms\":200},"
              "{\"type\":\"pause\",\"ms\":40},{\"type\":\"emotion\",\"agent\":\"Ada\",\"emotion\":\"joy\",\"intensity\":20}],"
              "\"Bow\",null,7,170,\"left\","
              "[{\"agent\":\"Ada\",\"emotion\":\"calm\",\"intensity\":10},{\"agent\":\"Bo\",\"emotion\":\"fear\",\"intensity\":100}],"
              "500,\"lightsOff()\",\"dark\",\"start\",[\"2\",\"3\"],3,true]\n"
              "true false\n");
    const std::string text = ReadBytes(saved);
    // Searches for single attributes instead of comparing the whole file, so the test does not
    // depend on how the rest is laid out. The go-to is listed with its label to show that both
    // were saved with the new name.
    for (const char* written : {"act=\"Bow\"", "pause=\"500\"", "target=\"lightsOff()\"", "<label id=\"start\"/>",
                                "<goto to=\"start\"/>", "value=\"2\"", "value=\"3\"", "target=\"where\"",
                                "pause=\"30\""})
        EXPECT_NE(text.find(written), std::string::npos) << written << "\n" << text;
}

TEST_F(ScriptingCliTest, InsertsRemovesAndMovesElementsAsTheCanvasDoes)
{
    // Wrappers must keep up with their elements: `p` is still usable after its move into a branch,
    // and `c` shows its first test again after the undo. The indexes in each statement count on
    // the insertions and removals before it, so the order matters.
    const CRun run = RunOnStage(
        "const p = r.insert(1, korvel.create('pause', { pause: 300 }));\n"
        "console.log(p.kind, p.pause, p.index, p.parent === r, p.stage.page, r.length);\n"
        "const s = r.insert(r.length, korvel.create('speak', { agent: 'Bo', content: [{ type: 'sentence', text: 'Bye.' }] }));\n"
        "console.log(s.sentences[0], s.index, s.stage.page);\n"
        "const b = r.at(12).branches[0];\n"
        "r.move(1, b, 1);\n"
        "console.log(b.length, b.at(1) === p, p.parent === b, r.length);\n"
        "b.remove(0);\n"
        "console.log(b.length, b.at(0).pause);\n"
        "r.remove(0);\n"
        "console.log(r.at(0).kind, r.length);\n"
        "const c = r.insert(0, korvel.create('consult', { target: 'x', tests: ['a', { value: 'b' }] }));\n"
        "console.log(c.tests.map(t => t.value).join(), c.tests[0].sequence.length);\n"
        "const q = r.insert(0, korvel.create('par', { branches: 3 }));\n"
        "console.log(q.branches.length);\n"
        "q.removeBranch(2); c.removeTest(0);\n"
        "console.log(q.branches.length, c.tests.map(t => t.value).join());\n"
        "d.undo(); console.log(c.tests.map(t => t.value).join());\n"
        "d.redo();\n"
        "const l = r.insert(0, korvel.create('label', { label: 'again' }));\n"
        "const g = r.insert(r.length, korvel.create('goto', { label: 'again' }));\n"
        "console.log(d.labels.map(x => x.label).join(), g.label);\n");
    EXPECT_EQ(run.m_strErr, "");
    // The stage has 12 elements. The pause makes 13 and pushes the par from 11 to 12, the speak
    // goes in at 13, and moving the pause into the branch takes the main sequence from 14 back to
    // 13. Removing the branch's first element leaves the moved pause of 300, and removing the
    // opening speak leaves 12 with the act in front. The new label is listed after "top" although
    // it stands first in the script.
    EXPECT_EQ(run.m_strOut,
              "pause 300 1 true stage.html 13\n"
              "Bye. 13 stage.html\n"
              "2 true true 13\n"
              "1 300\n"
              "act 12\n"
              "a,b 0\n"
              "3\n"
              "2 b\n"
              "a,b\n"
              "top,again again\n");
}

TEST_F(ScriptingCliTest, AddsRenamesAndRemovesAgentsPagesAndSpots)
{
    // What is added first is removed again while nothing uses it, so no force is needed. The spot
    // "west" is used by a move and an agent and does need it. removePage is given a name and
    // removeSpot a wrapper the first time, then a name.
    const CRun run = RunOnStage(
        "const c = d.addAgent({ name: 'Cy', system: 'Tovik', character: 'Cy' });\n"
        "c.voice = 'soft'; c.agreeableness = 10; c.activity = 90; c.x = 5; c.y = 6;\n"
        "console.log(c.name, c.system, c.voice, c.agreeableness, c.activity, c.x, c.y, d.agents.length);\n"
        "const page = d.addPage('encore.html');\n"
        "const spot = d.addSpot('right', 240, 170);\n"
        "spot.x = 250; spot.y = 171;\n"
        "console.log(d.pages.map(p => p.ref).join(), d.spots.map(s => s.name + '@' + s.x + ',' + s.y).join());\n"
        "d.agents[0].name = 'Adele';\n"
        "d.pages[0].ref = 'main.html';\n"
        "d.spots[0].name = 'west';\n"
        "console.log(r.at(0).agent, r.at(0).stage.page, r.at(2).spot, d.agents[0].spot);\n"
        "d.removePage('encore.html');\n"
        "d.removeSpot(spot);\n"
        "d.removeAgent('Cy');\n"
        "console.log(d.agents.length, d.pages.length, d.spots.length);\n"
        "d.removeSpot('west', { force: true });\n"
        "console.log(d.spots.length, r.at(2).spot, r.at(2).x, r.at(2).y);\n"
        "d.removeAgent('Bo');\n"
        "console.log(d.agents.map(a => a.name).join(), r.at(1).agent);\n");
    EXPECT_EQ(run.m_strErr, "");
    // Line three shows that a new name reaches its users: the speak, the page of the stage, the
    // move and the agent placed at the spot. After the forced removal the move has no spot but
    // keeps its position as x 20 and y 170. When Bo is removed, the act that was his stays in the
    // script with null as its agent.
    EXPECT_EQ(run.m_strOut,
              "Cy Tovik soft 10 90 5 6 3\n"
              "stage.html,encore.html left@20,170,right@250,171\n"
              "Adele main.html west west\n"
              "2 1 1\n"
              "0 null 20 170\n"
              "Adele null\n");
}

// A refused value throws an error naming the field and the reason, and
// leaves the document as it was.
TEST_F(ScriptingCliTest, RefusesWhatTheDialogsAndManagersRefuse)
{
    // Each message is the expected start of the error's text. Those that end in a colon and a
    // space fix the type of error and the field but leave the reason open. Rows that need a
    // changed document first open one of their own as `n`, because a change to `d` would spoil the
    // last check of the test.
    const struct {
        const char* m_szStatement;
        const char* m_szMessage;
    } cases[] = {
        {"r.at(5).pause = -1", "RangeError: pause: must be a whole number from 0 to 2147483647"},
        {"r.at(5).pause = 1.5", "RangeError: pause: must be a whole number from 0 to 2147483647"},
        {"r.at(5).pause = '300'", "RangeError: pause: must be a whole number from 0 to 2147483647"},
        {"r.at(1).act = 'say \"hi\"'", "RangeError: act: A double quote (\") cannot be saved here."},
        {"r.at(1).act = ''", "RangeError: act: must not be empty"},
        {"r.at(1).agent = 'Nobody'", "RangeError: agent: no agent is named \"Nobody\""},
        {"r.at(0).content = [{ type: 'sentence', text: 'a < b' }]", "RangeError: content[0].text: A sentence cannot hold \"<\"."},
        {"r.at(0).content = [{ type: 'sentence', text: 'one\\ntwo' }]",
         "RangeError: content[0].text: A sentence is one line: it cannot hold a line break."},
        {"r.at(0).content = []", "RangeError: content: needs at least one part"},
        {"r.at(0).content = [{ type: 'balloon', ms: 300001 }]", "RangeError: content[0].ms: must be a whole number from 0 to 300000"},
        {"r.at(0).content = [{ type: 'song' }]", "RangeError: content[0].type: must be \"sentence\", \"pause\", \"balloon\" or \"emotion\""},
        {"r.at(0).sentences = []", "TypeError: sentences: is read-only"},
        {"r.at(11).pause = 5", "TypeError: pause: a par has no such setting"},
        {"r.at(0).stage = {}", "TypeError: stage: is read-only"},
        {"r.at(4).assignments = [{ agent: 'Ada', emotion: 'a,b' }]",
         "RangeError: assignments[0].emotion: An emotion name cannot hold \",\", \":\", \"(\" or \")\"."},
        {"r.at(4).assignments = [{ agent: 'Ada', emotion: 'joy', intensity: 101 }]",
         "RangeError: assignments[0].intensity: must be a whole number from 0 to 100"},
        {"r.at(2).spot = 'nowhere'", "RangeError: spot: no spot is named \"nowhere\""},
        {"r.insert(0, korvel.create('label', { label: 'top' }))", "RangeError: label: already used"},
        {"r.at(9).label = 'nowhere'", "RangeError: label: no label is named \"nowhere\""},
        {"r.at(10).tests[0].value = ''", "RangeError: value: must not be empty"},
        {"r.at(10).addTest('1')", "RangeError: value: already tested"},
        {"r.at(10).removeTest(0)", "RangeError: removeTest: only a test without elements can be removed"},
        {"r.at(11).removeBranch(0)", "RangeError: removeBranch: a par keeps at least two branches"},
        {"const n = korvel.open(korvel.args[0]); n.root.at(11).addBranch(); n.root.at(11).removeBranch(0)",
         "RangeError: removeBranch: only a branch without elements can be removed"},
        {"const n = korvel.open(korvel.args[0]); n.root.at(10).addTest('2'); n.root.at(10).tests[1].value = '1'",
         "RangeError: value: already tested"},
        {"korvel.newDocument().root.insert(0, korvel.create('act', { act: 'x' }))", "RangeError: insert: Create an agent first!"},
        {"korvel.newDocument().root.insert(0, korvel.create('goto'))", "RangeError: insert: Create a label first!"},
        {"r.move(0, korvel.open(korvel.args[0]).root, 0)", "RangeError: sequence: is in another document"},
        {"r.at(0).agent = 5", "RangeError: agent: must be a string"},
        {"r.insert(0, korvel.create('speak', { content: [{ type: 'sentence', text: 'x' }] }))",
         "RangeError: agent: a speak needs the name of an agent"},
        {"r.at(11).branches[0].insert(0, korvel.create('label', { label: 'deep' }))", "RangeError: insert: Cannot place a Label here!"},
        {"r.move(8, r.at(11).branches[0], 0)", "RangeError: sequence: a label stands only in a plain sequence"},
        {"r.move(11, r.at(11).branches[0], 0)", "RangeError: sequence: lies inside the element moved"},
        {"r.insert(13, korvel.create('pause'))", "RangeError: index: must be a whole number from 0 to 12"},
        {"r.insert(0, r.at(1))", "TypeError: insert: give an element made by korvel.create; use move for one in the script"},
        {"r.remove(12)", "RangeError: index: must be a whole number from 0 to 11"},
        {"korvel.create('dance')", "RangeError: kind: \"dance\" is no kind of element (speak, think, act, move, emotion, "
                                   "execute, wait, pause, label, goto, consult, par)"},
        {"d.addAgent({ name: 'Ada', system: 'Tovik' })", "RangeError: name: "},
        {"d.addAgent({ name: '1st', system: 'Tovik' })", "RangeError: name: "},
        {"d.addAgent({ name: 'Cy', system: 'Talvex' })", "RangeError: system: \"Talvex\" is not a system the presentation can drive"},
        {"d.addPage('stage.html')", "RangeError: ref: "},
        {"d.addSpot('left', 1, 2)", "RangeError: name: "},
        {"d.addSpot('up', -1, 2)", "RangeError: x: must be a whole number from 0 to 2147483647"},
        {"d.agents[0].name = 'Bo'", "RangeError: name: "},
        {"d.agents[0].character = 'X'", "TypeError: character: is read-only"},
        {"d.agents[0].activity = 101", "RangeError: activity: must be a whole number from 0 to 100"},
        {"d.agents[0].voice = 'a\"b'", "RangeError: voice: A double quote (\") cannot be saved here."},
        {"d.pages[0].ref = ''", "RangeError: ref: "},
        {"d.spots[0].x = -3", "RangeError: x: must be a whole number from 0 to 2147483647"},
        {"d.removePage('stage.html')", "RangeError: removePage: 17 elements of the script show this page"},
        {"d.removeSpot('left')", "RangeError: removeSpot: used by 1 moves and 1 agents, which would keep its position as x and "
                                 "y (give { force: true })"},
        {"d.removeAgent('Nobody')", "RangeError: removeAgent: no agent is named \"Nobody\""},
        {"d.undo()", "RangeError: undo: nothing to undo"},
        {"d.redo()", "RangeError: redo: nothing to redo"},
        {"d.save()", "RangeError: save: "},
        {"korvel.newDocument().save()", "RangeError: save: the document has no file yet; give a path"},
        {"korvel.open(korvel.args[0] + '.missing')", "Error: "},
    };
    // The stage opens without messages, so saving over it is no refusal:
    // that one has a test of its own on a damaged file.
    std::string body = "function tryIt(f) { try { f(); console.log('no error'); } catch (e) { console.log(String(e)); } }\n";
    std::vector<std::string> expected;
    for (const auto& each : cases) {
        if (std::string(each.m_szStatement) == "d.save()")
            continue;
        // The braces give each case a scope of its own, so two rows can both declare `n`, and
        // tryIt catches the error so that the next case still runs.
        body += std::string("tryIt(() => { ") + each.m_szStatement + " });\n";
        // Added in the same pass as the statement, so that line i of the output belongs to entry i
        // here.
        expected.push_back(each.m_szMessage);
    }
    // Prints the state of the document after all the refusals. It must still be what was opened:
    // not modified, with 12 elements and 2 agents.
    body += "console.log(d.modified, d.root.length, d.agents.length);\n";
    const CRun run = RunOnStage(body);
    EXPECT_EQ(run.m_nExit, 0) << run.m_strErr;
    std::vector<std::string> lines;
    // Collects the lines that end in a line break. For "a\nb\n" the first round finds the break at
    // 1 and takes "a", the second starts at 2, finds 3 and takes "b", and the third finds none and
    // ends the loop.
    for (std::size_t start = 0, end; (end = run.m_strOut.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(run.m_strOut.substr(start, end - start));
    // Has to stop the test when it fails, because the loop below uses the index of `expected` on
    // `lines`. The one line more is the state printed at the end.
    ASSERT_EQ(lines.size(), expected.size() + 1) << run.m_strOut;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]) << "case " << i;
    EXPECT_EQ(lines.back(), "false 12 2");
}

TEST_F(ScriptingCliTest, SavingOverADamagedFileAndConvertingOverAPageNeedForce)
{
    // Opening this file drops the text inside the pause, so saving over it would lose something.
    // That is what makes the plain save refuse.
    const std::string damaged = files.Write("damaged.xlo", Script("", "<pause pause=\"5\">stray text</pause>\n"));
    // This is where convert writes for a script in the same folder when it is given no path, as
    // the comparison of its result with korvel.args[1] shows. The page must therefore exist before
    // the run.
    const std::string page = files.Write("XALO.html", "old page");
    const CRun run = Run(
        "const d = korvel.open(korvel.args[0]);\n"
        "try { d.save(); } catch (e) { console.log(e.message.includes('opened with messages or dropped text')); }\n"
        "d.save({ force: true });\n"
        "console.log(korvel.readText(korvel.args[0]).includes('stray'));\n"
        "try { d.convert(); } catch (e) { console.log(e.message.replace(korvel.args[1], 'PAGE')); }\n"
        "console.log(korvel.readText(korvel.args[1]));\n"
        "console.log(d.convert({ force: true }) === korvel.args[1], korvel.readText(korvel.args[1]) !== 'old page');\n"
        "try { d.convert(korvel.args[0], { force: true }); } catch (e) { console.log(e.message); }\n",
        {damaged, page});
    EXPECT_EQ(run.m_strErr, "");
    // The forced save succeeds and the stray text is gone from the file, hence false. A refused
    // convert leaves the old page as it was, and a forced one replaces it. Force does not help in
    // the last case, where the target is the script itself.
    EXPECT_EQ(run.m_strOut,
              "true\n"
              "false\n"
              "convert: PAGE exists (give { force: true } to replace it)\n"
              "old page\n"
              "true true\n"
              "convert: the page would replace the script\n");
}

TEST_F(ScriptingCliTest, UndoAndRedoStepThroughTheScriptsChanges)
{
    // Three changes make three steps, undone from the last to the first: the name, the inserted
    // pause, then the changed one.
    const CRun run = RunOnStage(
        "r.at(5).pause = 1; r.insert(0, korvel.create('pause', { pause: 2 })); d.agents[1].name = 'Ben';\n"
        "d.undo(); console.log(d.agents[1].name, r.length);\n"
        "d.undo(); console.log(r.length, r.at(5).pause);\n"
        "d.undo(); console.log(r.at(5).pause, d.modified);\n"
        "d.redo(); d.redo(); console.log(r.length, r.at(0).pause, r.at(6).pause, d.modified);\n");
    EXPECT_EQ(run.m_strErr, "");
    // With the inserted pause still there the sequence has 13 elements, without it 12. After the
    // third undo the pause reads 250 again and the document no longer counts as modified. Two
    // redos bring back the value 1 and the insertion, which moves that pause from 5 to 6. The name
    // is not redone.
    EXPECT_EQ(run.m_strOut, "Bo 13\n12 1\n250 false\n13 2 1 true\n");
    // Each assignment is a step of its own, even of the same field.
    const CRun fields = RunOnStage(
        "const a = d.agents[0], s = d.spots[0];\n"
        "a.voice = 'x'; a.voice = 'y'; a.voice = ''; s.x = 5; s.x = 6;\n"
        "d.undo(); console.log(s.x); d.undo(); console.log(s.x);\n"
        "d.undo(); console.log(JSON.stringify(a.voice)); d.undo(); console.log(a.voice); d.undo(); console.log(d.modified);\n");
    EXPECT_EQ(fields.m_strErr, "");
    // The five assignments are undone in turn: x goes from 6 to 5 and then to the 20 of the file,
    // the voice from empty to y and then to x, and the last undo leaves nothing modified.
    // JSON.stringify puts quotes around the voice, so an empty one would be visible.
    EXPECT_EQ(fields.m_strOut, "5\n20\n\"y\"\nx\nfalse\n");
}

// Wrappers of what left the script or a closed document refuse to be used;
// an element that an undo brings back is reached again from its sequence.
TEST_F(ScriptingCliTest, ElementsAndDocumentsThatAreGoneRefuse)
{
    // Covers an element removed directly, one that went because the par around it was removed, and
    // a document that was closed. Each attempt has its own try, so one refusal does not end the
    // script.
    const CRun run = RunOnStage(
        "const p = r.at(5); r.remove(5);\n"
        "try { p.pause; } catch (e) { console.log(e.message); }\n"
        "d.undo(); try { p.pause; } catch (e) { console.log(e.message, r.at(5).pause, r.at(5) === p); }\n"
        "const inner = r.at(11).branches[0].at(0); r.remove(11);\n"
        "try { inner.pause; } catch (e) { console.log(e.message); }\n"
        "const other = korvel.open(korvel.args[0]); other.close();\n"
        "try { other.root; } catch (e) { console.log(e.message); }\n"
        "try { d.addAgent(null); } catch (e) { console.log(e.message); }\n");
    EXPECT_EQ(run.m_strErr, "");
    // After the undo the pause is back at 5 with its 250, yet `p` still refuses and r.at(5) === p
    // is false: a new wrapper stands for the restored element. Code that holds a wrapper across a
    // removal has to fetch it again.
    EXPECT_EQ(run.m_strOut,
              "element: no longer in the script\n"
              "element: no longer in the script 250 false\n"
              "element: no longer in the script\n"
              "document: closed\n"
              "addAgent: needs { name, system, character }\n");
}

TEST_F(ScriptingCliTest, FilesAndTextsOfTheFileSystem)
{
    // The scripts are written with b before a, so the sorted list expected below cannot come from
    // the order of creation. Their contents are empty because only the names are looked at.
    files.Write("b.xlo", "");
    files.Write("a.xlo", "");
    files.Write("notes.txt", "");
    const CRun run = Run(
        "const folder = korvel.args[0];\n"
        "console.log(korvel.files(folder, '*.xlo').map(f => f.slice(folder.length)).join());\n"
        "console.log(korvel.files(folder).length);\n"
        "korvel.writeText(folder + 'out.csv', 'a;b\\nÄ\\n');\n"
        "console.log(JSON.stringify(korvel.readText(folder + 'out.csv')));\n"
        "try { korvel.readText(folder + 'none'); } catch (e) { console.log(e.message.startsWith('readText: ')); }\n"
        "try { korvel.files(folder + 'none'); } catch (e) { console.log(e.message.startsWith('files: no folder')); }\n"
        "console.log(korvel.args.slice(1).join('|'));\n",
        {files.Path(), "two words", "--flag"});
    EXPECT_EQ(run.m_strErr, "");
    // The unfiltered count of 5 is made up of a.xlo, b.xlo, notes.txt, the fixture's stage.xlo and
    // script.js, which Run puts in the same folder. out.csv is written after the count. An
    // argument that looks like an option reaches the script unchanged.
    EXPECT_EQ(run.m_strOut, "a.xlo,b.xlo,stage.xlo\n5\n\"a;b\\nÄ\\n\"\ntrue\ntrue\ntwo words|--flag\n");
    // Looks at the bytes on disk, where Ä must be the UTF-8 pair C3 84. Reading the text back in
    // the script alone would not notice a wrong encoding used in both directions.
    EXPECT_EQ(ReadBytes(files.Path() + "out.csv"), "a;b\n\xc3\x84\n");
}

// Strings as they are, objects as JSON, script objects by their kind.
TEST_F(ScriptingCliTest, ConsoleLinesGoToStandardOutput)
{
    const CRun run = RunOnStage(
        "console.log('text', 1, { a: [1, 'b'] }, null, undefined, r.at(0), r, new Error('e'));\n"
        "console.info('info'); console.warn('warn'); console.error('error');\n");
    // Warnings and errors written through the console do not come here either: they are expected
    // on standard output with the other lines, in the order of the calls.
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_EQ(run.m_strOut, "text 1 {\"a\":[1,\"b\"]} null undefined [speak element] [sequence of 12] Error: e\n"
                            "info\nwarn\nerror\n");
}

TEST_F(ScriptingCliTest, ErrorsPrintTheScriptAndLineAndExitWithOne)
{
    // The line numbers are those of the source as written here, since Run adds nothing in front of
    // it. The cases cover a script that cannot be parsed, an error inside a function, errors from
    // the API and a thrown value that is not an Error, which is shown without a type.
    const struct {
        const char* m_szSource;
        const char* m_szError;
    } cases[] = {
        {"console.log('before');\nlet x = ;\n", "bad.js:2: SyntaxError: "},
        {"\nfunction f() {\n  return null.x;\n}\nf();\n", "bad.js:3: TypeError: Cannot read property 'x' of null\n"},
        {"const d = korvel.newDocument();\n\nd.root.insert(0, korvel.create('pause', { pause: -5 }));\n",
         "bad.js:3: RangeError: pause: must be a whole number from 0 to 2147483647\n"},
        {"throw 'plain words';\n", "bad.js:1: plain words\n"},
        {"korvel.open('/no/such/folder/x.xlo');\n", "bad.js:1: Error: "},
    };
    for (const auto& each : cases) {
        const CRun run = Run(each.m_szSource, {}, "bad.js");
        EXPECT_EQ(run.m_nExit, 1) << each.m_szSource;
        // The folder in front of the name differs from run to run, so the text is compared from
        // the script's name on. The check after it makes sure that the full path stands at the
        // very start.
        const std::string shown = run.m_strErr.substr(run.m_strErr.find("bad.js"));
        EXPECT_EQ(shown.substr(0, std::string(each.m_szError).size()), each.m_szError) << each.m_szSource;
        EXPECT_EQ(run.m_strErr.rfind(files.Path() + "bad.js:", 0), 0u) << run.m_strErr;
    }
    // A script that runs through prints its line and nothing else on standard output.
    EXPECT_EQ(Run("console.log('ok');\n").m_strOut, "ok\n");
}

// Stopped whether the script keeps calling the API or loops on its own.
TEST_F(ScriptingCliTest, AScriptPastTheTimeLimitIsStopped)
{
    // The first loop makes no API call at all, so a limit tested just inside the API would not end
    // it. The second spends its time in such calls.
    for (const char* loop : {"for (;;) {}\n", "const d = korvel.newDocument();\nwhile (true) d.root.length;\n"}) {
        const std::string script = files.Write("slow.js", loop);
        // The limit is in seconds and stands before the script, because whatever follows the
        // script is handed to it as an argument.
        const CRun run = RunCli({"run", "--time-limit", "1", script});
        // Running out of time counts as an error of the script, so the exit code is 1 and not the
        // 2 of a wrong command line.
        EXPECT_EQ(run.m_nExit, 1) << loop;
        EXPECT_NE(run.m_strErr.find("slow.js"), std::string::npos) << run.m_strErr;
        EXPECT_NE(run.m_strErr.find(": stopped: the script ran longer than 1 s\n"), std::string::npos) << run.m_strErr;
    }
}

TEST_F(ScriptingCliTest, WrongCommandLinesExitWithTwo)
{
    // Three different mistakes: no script at all, a time limit that is not a number, and an
    // unknown option. Each is met before the script matters, so x.js does not have to exist.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"run"}, {"run", "--time-limit", "soon", "x.js"}, {"run", "--bogus", "x.js"}}) {
        const CRun run = RunCli(args);
        EXPECT_EQ(run.m_nExit, 2) << args.back();
        EXPECT_NE(run.m_strErr.find("Usage: korvel-cli run"), std::string::npos) << run.m_strErr;
    }
    // Help that was asked for is not a mistake: it goes to standard output with exit code 0, while
    // the usage text after a wrong command line goes to standard error.
    const CRun help = RunCli({"run", "--help"});
    EXPECT_EQ(help.m_nExit, 0);
    EXPECT_NE(help.m_strOut.find("SCRIPT:LINE: message"), std::string::npos);
    // Everything after the script is the script's own, options too.
    const std::string echo = files.Write("echo.js", "console.log(korvel.args.join(' '));\n");
    // The same --help that printed the help text above is passed through untouched when it stands
    // after the script.
    EXPECT_EQ(RunCli({"run", echo, "--help", "-o"}).m_strOut, "--help -o\n");
}

// check, format and convert stay free of the toolkit that scripts need.
TEST_F(ScriptingCliTest, TheCommandLineToolLinksNoQt)
{
    CTempFolder capture;
    // ldd also lists the libraries that other libraries bring in, so an indirect link to Qt would
    // show up as well.
    const std::string command = "ldd " + ShellQuoted(std::string(KORVEL_BIN_DIR) + "/korvel-cli") + " >" +
                                ShellQuoted(capture.Path() + "libs");
    // Must stop the test if ldd fails: its list could then be empty, and the search below would
    // pass without having looked at anything.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string libraries = ReadBytes(capture.Path() + "libs");
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

}  // namespace
