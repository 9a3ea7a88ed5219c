// What a paste brings into a script: records matched by name, the question
// about the missing ones, free label names.
#include "EditorTestSupport.h"
#include "editing/ClipboardFragment.h"
#include "model/KorvelDoc.h"
#include "xalo/XaloFragment.h"

namespace {

// The target: agent Anna (character merlin), page intro.html, spot door,
// labels "intro" and "intro_2".
void BuildTarget(CKorvelDoc& document)
{
    document.m_strAppFolder = ProgramFolder();
    document.AddAgent("MSAgent", "Anna", "merlin");
    document.AddBackgroundPage("intro.html");
    document.AddSpot("door", 1, 2);
    // The tree takes each label over by move, which leaves the local pointer null, so m_labels
    // gets the plain pointer that Append returns. "intro" and "intro_2" are both taken here so
    // that a pasted "intro" has to go past the first number tried.
    for (const char* name : {"intro", "intro_2"}) {
        auto label = std::make_unique<CLabelTag>();
        label->m_strId = name;
        document.m_labels.push_back(static_cast<CLabelTag*>(document.m_root.Append(std::move(label))));
    }
}

// The plan may hold pointers to the target's own records, as the tests below check, so the target
// must outlive the plan.
CPastePlan PlanFor(const std::string& text, const CKorvelDoc& target)
{
    CReadFragment fragment = ReadFragment(text, target, ProgramFolder());
    // A reading message ends the whole run instead of failing one test, because QVERIFY returns
    // without a value and cannot be used in a function that returns one. Scripts passed in here
    // must therefore read without messages.
    if (!fragment.m_messages.empty())
        qFatal("%s", fragment.m_messages.front().c_str());
    return CPastePlan(std::move(fragment), target);
}

// Both parts go in as they are, so each element in them brings its own line end; an empty head or
// body is fine.
std::string Script(const std::string& head, const std::string& body)
{
    return "<xalo>\n<head>\n" + head + "</head>\n<body>\n<seq>\n" + body + "</seq>\n</body>\n</xalo>";
}

// Character and system both differ from the target's Anna, so only the id can match the two.
const std::string kAnna = "<agent id=\"Anna\" character=\"other\" system=\"Tovik\" x=\"0\" y=\"0\"/>\n";
const std::string kBob = "<agent id=\"Bob\" character=\"genie\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";
const std::string kCid = "<agent id=\"Cid\" character=\"robby\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

}  // namespace

// Qt Test calls a slot once for each row of the slot with the same name plus "_data", and once if
// there is none. Each call builds its own target, so no test sees another's changes.
class PastePlanTest : public QObject {
    Q_OBJECT
private slots:
    void questionNamesWhatIsMissing_data();
    void questionNamesWhatIsMissing();
    void sameNameIsTheTargetsOwnRecord();
    void freeLabelNames_data();
    void freeLabelNames();
    void labelsRenamedWithTheirGotos();
};

void PastePlanTest::questionNamesWhatIsMissing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("question");
    // Anna is declared too, but the target has her and the body doesn't use her, so the question
    // names only Bob.
    QTest::newRow("one agent") << QString::fromStdString(Script(kAnna + kBob, "<act agent=\"Bob\" act=\"Wave\"/>\n"))
                               << "Add the agent Bob to this script?";
    // The pause itself names nobody; Bob, Cid and the page count because it stands inside their
    // scene and page.
    QTest::newRow("agents and a page")
        << QString::fromStdString(Script(kBob + kCid, "<scene agents=\"Bob,Cid\">\n<page ref=\"other.html\">\n"
                                                      "<pause pause=\"1\"/>\n</page>\n</scene>\n"))
        << "Add the agents Bob, Cid and the page other.html to this script?";
    // Bob's act brings in Bob, and Bob's own record brings in hall. Cid and desk are declared but
    // nothing uses them, so they stay out.
    QTest::newRow("only what the boxes use")
        << QString::fromStdString(Script("<spot id=\"desk\" location=\"3,4\"/>\n<spot id=\"hall\" location=\"0,0\"/>\n" + kCid +
                                             "<agent id=\"Bob\" character=\"genie\" system=\"MSAgent\" spot=\"hall\"/>\n",
                                         "<act agent=\"Bob\" act=\"Wave\"/>\n"))
        << "Add the agent Bob and the spot hall to this script?";
    // With three kinds, a comma parts the first two and "and" comes before the last.
    QTest::newRow("agent, page and spot")
        << QString::fromStdString(Script("<spot id=\"desk\" location=\"3,4\"/>\n" + kBob,
                                         "<scene agents=\"Bob\">\n<page ref=\"other.html\">\n"
                                         "<move agent=\"Bob\" spot=\"desk\"/>\n</page>\n</scene>\n"))
        << "Add the agent Bob, the page other.html and the spot desk to this script?";
}

void PastePlanTest::questionNamesWhatIsMissing()
{
    QFETCH(QString, script);
    QFETCH(QString, question);
    CKorvelDoc target;
    BuildTarget(target);
    const CPastePlan plan = PlanFor(script.toStdString(), target);
    QVERIFY(plan.AddsRecords());
    QCOMPARE(QString::fromStdString(AddRecordsQuestion(plan)), question);
}

void PastePlanTest::sameNameIsTheTargetsOwnRecord()
{
    CKorvelDoc target;
    BuildTarget(target);
    // Kept for the comparisons below, which test for the very same object and not for equal
    // contents.
    CAgentSystem* anna = target.m_agents.front().get();
    // Anna has another character there; by name she is the target's Anna,
    // in the part, on stage with her mood, in the emotion and at the spot.
    const CPastePlan plan = PlanFor(Script("<spot id=\"door\" location=\"9,9\"/>\n" + kAnna,
                                           "<scene agents=\"Anna\">\n<page ref=\"intro.html\">\n"
                                           "<mood assign=\"Anna:unhappy\"/>\n"
                                           "<move agent=\"Anna\" spot=\"door\"/>\n"
                                           "<emotion assign=\"Anna:joy(40)\"/>\n</page>\n</scene>\n"),
                                    target);
    // The pasted door lies at 9,9 and the target's at 1,2, yet the name alone settles the match
    // and nothing is added.
    QVERIFY(!plan.AddsRecords());
    // Only the move and the emotion become elements; scene, page and mood end up in the stage
    // state that the move points to. The unchecked casts and indexes below rely on this count and
    // order.
    QCOMPARE(plan.m_elements.size(), std::size_t(2));
    const auto& move = static_cast<const CMoveTag&>(*plan.m_elements[0]);
    QCOMPARE(move.m_pAgent, anna);
    QCOMPARE(move.m_pSpot, target.m_spots.front().get());
    QCOMPARE(move.m_pStageState->m_pPage, target.m_pages.front().get());
    QCOMPARE(move.m_pStageState->m_agents.size(), std::size_t(1));
    QCOMPARE(move.m_pStageState->m_agents.front(), anna);
    QCOMPARE(move.m_pStageState->MoodOf(anna), short(kMoodUnhappy));
    const auto& emotion = static_cast<const CEmotionTag&>(*plan.m_elements[1]);
    QCOMPARE(emotion.m_assignments.front()->m_pAgent, anna);
    QCOMPARE(emotion.m_assignments.front()->m_nIntensity, 40);
}

void PastePlanTest::freeLabelNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("free");
    QTest::newRow("free") << "outro" << QStringList{} << "outro";
    // The target holds "intro" and "intro_2", so the first free number is 3.
    QTest::newRow("taken twice") << "intro" << QStringList{} << "intro_3";
    // The target has no "outro"; the names already given out in the same paste block it and
    // "outro_2".
    QTest::newRow("taken by the paste") << "outro" << QStringList{"outro", "outro_2"} << "outro_3";
    // The number goes after the whole name: "intro_2" becomes "intro_2_2", although "intro_3" is
    // free as well.
    QTest::newRow("a numbered name") << "intro_2" << QStringList{} << "intro_2_2";
}

void PastePlanTest::freeLabelNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, free);
    CKorvelDoc target;
    BuildTarget(target);
    std::vector<std::string> names;
    for (const QString& t : taken)
        names.push_back(t.toStdString());
    QCOMPARE(QString::fromStdString(FreeLabelName(target, name.toStdString(), names)), free);
}

void PastePlanTest::labelsRenamedWithTheirGotos()
{
    CKorvelDoc target;
    BuildTarget(target);
    // The first goto stands before its label, so the link has to work forwards too. Elements 0 to
    // 4 follow the order of the text.
    const CPastePlan plan = PlanFor(Script("", "<goto to=\"intro\"/>\n<label id=\"intro\"/>\n<goto to=\"outro\"/>\n"
                                               "<label id=\"outro\"/>\n<goto to=\"elsewhere\"/>\n"),
                                    target);
    const auto& label = static_cast<const CLabelTag&>(*plan.m_elements[1]);
    QCOMPARE(label.m_strId, std::string("intro_3"));
    // The goto follows the pasted, renamed label and not the target's own "intro".
    QCOMPARE(static_cast<const CGotoTag&>(*plan.m_elements[0]).m_pLabel, &label);
    QCOMPARE(static_cast<const CLabelTag&>(*plan.m_elements[3]).m_strId, std::string("outro"));
    // No label "elsewhere" exists in the paste or the target. The goto is kept, with no label and
    // marked as an error, and this raises no reading message, or PlanFor would have stopped the
    // run.
    const auto& lost = static_cast<const CGotoTag&>(*plan.m_elements[4]);
    QCOMPARE(lost.m_pLabel, nullptr);
    QVERIFY(lost.m_bError);
    QVERIFY(plan.HoldsJumps());
    // The same plan, which holds jumps, is refused inside a "Par" sequence but accepted in the
    // root; an empty result means the paste may go ahead.
    CSeqTag branch;
    branch.m_strKind = "Par";
    QVERIFY(RefusePaste(plan, branch).has_value());
    QVERIFY(!RefusePaste(plan, target.m_root).has_value());
}

KORVEL_EDITOR_TEST_MAIN(PastePlanTest)
#include "test_paste_plan.moc"
