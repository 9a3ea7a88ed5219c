// Files that begin with a UTF-8 byte order mark, as editors of other
// platforms write them: scripts, definition files and emotion files read as
// if the mark were not there, and a script keeps its mark when saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/EmotionFileReader.h"
#include "generator/EmotionTables.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "support/ScriptFiles.h"
#include "textio/TextFile.h"
#include "xalo/DocumentFile.h"

namespace {

// Puts the three mark bytes in front of scripts and of the files read along with them, and
// compares the outcome with that of the same bytes unmarked. The fixture keeps one document: Open
// writes bytes to a temporary file and loads it, and SavedBytes saves the document and reads the
// raw file back, so a test can chain open, save and open again. Because that document is reused,
// each check sees what the last open left in it.
const std::string kMark = "\xEF\xBB\xBF";

std::vector<std::string> ExampleScripts()
{
    // The order matters to the tests below, which take the first script with front() and the last
    // with back().
    return {std::string(KORVEL_SOURCE_DIR) + "/examples/guide-tour/guide-tour.xlo",
            std::string(KORVEL_SOURCE_DIR) + "/examples/tovik-duet/tovik-duet.xlo"};
}

// A script as the editor saves it: the examples and random documents.
std::vector<std::string> SavedScripts()
{
    std::vector<std::string> scripts;
    for (const std::string& path : ExampleScripts())
        scripts.push_back(ReadBytes(path));
    for (unsigned seed = 0; seed < 5; ++seed) {
        // A new document for each seed, so that no random script is built on top of the one
        // before.
        CKorvelDoc document;
        BuildRandomScript(document, seed);
        scripts.push_back(XaloText(document));
    }
    return scripts;
}

// Every entry of both tables with its values and animations.
std::string Describe(const CEmotionTables& tables)
{
    // An entry named joy with speed 1, volume 2, pitch 3 and an animation Smile of weight 4 gives
    // the line "joy 1 2 3 Smile/4"; moods come before emotions.
    std::string text;
    for (const auto* table : {&tables.m_moods, &tables.m_emotions}) {
        for (const CEmotionEntry& entry : *table) {
            text += entry.m_strName + " " + std::to_string(entry.m_nSpeed) + " " + std::to_string(entry.m_nVolume) +
                    " " + std::to_string(entry.m_nPitch);
            for (const CEmotionAnimation& animation : entry.m_animations)
                text += " " + animation.m_strAnimation + "/" + std::to_string(animation.m_nWeight);
            text += "\n";
        }
    }
    return text;
}

class ByteOrderMarkTest : public ::testing::Test {
protected:
    ByteOrderMarkTest() { UseBuildData(doc); }

    COpenReport Open(const std::string& bytes) { return OpenDocument(doc, files.Write("script.xlo", bytes)); }
    std::string SavedBytes()
    {
        // Not the name Open writes to, so the script a test put there is left as it was.
        const std::string path = files.Path() + "saved.xlo";
        SaveDocument(doc, path);
        return ReadBytes(path);
    }

    CTempFolder files;
    CKorvelDoc doc;
};

TEST_F(ByteOrderMarkTest, ScriptWithTheMarkOpensCleanAndSavesUnchanged)
{
    for (const std::string& script : SavedScripts()) {
        SCOPED_TRACE(script.substr(0, 200));
        ASSERT_TRUE(Open(script).IsEmpty());
        const std::string unmarked = XaloText(doc);
        // The plain round trip has to be exact first; otherwise a difference below could not be
        // put down to the mark.
        ASSERT_EQ(unmarked, script);

        const COpenReport report = Open(kMark + script);
        EXPECT_TRUE(report.IsEmpty()) << testing::PrintToString(report.m_errorLines) << report.m_strMessageBox;
        EXPECT_FALSE(report.DroppedSomething());
        EXPECT_EQ(XaloText(doc), kMark + unmarked) << "the text view shows what is saved";
        EXPECT_EQ(SavedBytes(), kMark + script);

        // Saved again from the file saved with the mark: still the same bytes.
        EXPECT_TRUE(OpenDocument(doc, files.Path() + "saved.xlo").IsEmpty());
        EXPECT_EQ(SavedBytes(), kMark + script);

        // The mark is the file's: without one, none is written.
        Open(script);
        // The same document held a marked script a moment ago, so a remembered mark would show up
        // here.
        EXPECT_EQ(SavedBytes(), script);
    }
}

TEST_F(ByteOrderMarkTest, MarkElsewhereIsText)
{
    const std::string script = ReadBytes(ExampleScripts().front());
    const std::size_t body = script.find("<body>");
    // substr throws for a start past the end, so a script without this element has to stop the
    // test here.
    ASSERT_NE(body, std::string::npos);
    const COpenReport report = Open(script.substr(0, body) + kMark + script.substr(body));
    EXPECT_EQ(report.m_errorLines, (std::vector<std::string>{"------ XALO STRUCTURE ERROR(S) ------",
                                                             "Not well strutured: xalo -> content"}))
        << "a mark inside the file is text";
}

TEST_F(ByteOrderMarkTest, DefinitionAndEmotionFilesWithTheMarkReadAsWithout)
{
    CTempFolder marked;
    for (const char* name : {"xaloattribute.txt", "xalomaf.txt", "MSAgent-emo.txt", "Tovik-emo.txt"})
        marked.Write(name, kMark + ReadBytes(BuildDataFolder() + name));
    const std::string script = ReadBytes(ExampleScripts().back());
    // The comma runs Open first and drops its report; only the text of the loaded document is
    // kept.
    const std::string before = (Open(script), XaloText(doc));

    // From here on the document takes its definition and emotion files from the marked copies, so
    // the text to compare with has to be taken before this switch.
    doc.m_strAppFolder = marked.Path();
    const COpenReport report = Open(script);
    EXPECT_TRUE(report.IsEmpty()) << testing::PrintToString(report.m_errorLines) << report.m_strMessageBox;
    EXPECT_EQ(XaloText(doc), before);

    for (const char* name : {"MSAgent-emo.txt", "Tovik-emo.txt"}) {
        CEmotionTables plain;
        CEmotionTables withMark;
        ReadEmotionFile(BuildDataFolder() + name, plain);
        ReadEmotionFile(marked.Path() + name, withMark);
        // Two tables left empty would also compare equal, so the plain one must hold something.
        EXPECT_NE(Describe(plain), "") << name;
        EXPECT_EQ(Describe(withMark), Describe(plain)) << name;
    }
}

}  // namespace
