/*
 * Lets JavaScript open, read, edit, save and convert presentation scripts through numeric handles
 * instead of pointers. A call usually enters through Guard, turns its ids into live objects,
 * checks the arguments and then hands an undo command to Do. For ordinary documents Do pushes the
 * command on their own undo stack; for the editor's document it collects the commands in
 * m_runSteps, and Finish turns them into one undo step or takes them back. Signals connected in
 * Watch keep the handle tables in step with the script, so SetEditorDocument or Adopt has to come
 * before handles are given out, and Finish after the last edit.
 */
#include "scripting/ScriptBridge.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QUndoCommand>
#include <QUndoStack>

#include "dialogs/FieldRules.h"
#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "editing/commands/AddAgentCommand.h"
#include "editing/commands/AddPageCommand.h"
#include "editing/commands/AddSpotCommand.h"
#include "editing/commands/ChangeAgentFieldCommand.h"
#include "editing/commands/EditElementCommand.h"
#include "editing/commands/InsertElementCommand.h"
#include "editing/NameRefusalText.h"
#include "editing/commands/MoveElementCommand.h"
#include "editing/commands/MoveSpotCommand.h"
#include "editing/commands/RemoveAgentCommand.h"
#include "editing/commands/RenameAgentCommand.h"
#include "editing/commands/RenamePageCommand.h"
#include "editing/commands/RenameSpotCommand.h"
#include "editing/commands/RemoveElementCommand.h"
#include "editing/commands/RemovePageCommand.h"
#include "editing/commands/RemoveSpotCommand.h"
#include "editing/commands/ReplaceTextCommand.h"
#include "generator/EmotionFileReader.h"
#include "generator/PresentationWriter.h"
#include "model/ElementSettings.h"
#include "model/NameRules.h"
#include "model/Placement.h"
#include "model/RegistryEdits.h"
#include "model/ScriptEdits.h"
#include "problems/ScriptProblems.h"
#include "scripting/ScriptFields.h"
#include "search/ScriptSearch.h"
#include "textio/FileError.h"

namespace {

QString Text(const std::string& bytes) { return TextFromBytes(bytes); }
std::string Bytes(const QString& text) { return text.toUtf8().toStdString(); }

// A mood other than the two named constants reads as neutral, so the script gets one of three
// words.
QString MoodName(short mood)
{
    switch (mood) {
    case kMoodHappy: return QStringLiteral("happy");
    case kMoodUnhappy: return QStringLiteral("unhappy");
    default: return QStringLiteral("neutral");
    }
}

// Both ends are allowed. An insert passes the length, so that the place after the last element
// counts: 3 elements accept 0 to 3. A call that names an existing element passes the length less
// one, 0 to 2.
std::size_t IndexArgument(const QString& field, const QJSValue& value, std::size_t size)
{
    return static_cast<std::size_t>(WholeNumber(field, value, 0, static_cast<long long>(size)));
}

// Keeps the closing slash, as FindProblems expects it: "a/b/c.xml" gives "a/b/". A path without a
// slash, such as the empty one of a document never saved, gives an empty folder, for which no page
// files are looked for.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// One document the script opened or made, or the editor's own.
struct CScriptBridge::CDocumentSlot {
    // Borrowed in both cases: it points at the editor's document or into m_owned, and is null once
    // the slot is closed.
    CEditorDocument* m_pDocument = nullptr;
    std::unique_ptr<CEditorDocument> m_owned;   // null for the editor's document
    // A closed slot stays in the list, because document ids are positions in it and the later ones
    // would shift.
    bool m_bClosed = false;
};

// An undo step of the editor made of the steps of one script run, each
// done once already when the step is pushed.
class CScriptRunCommand : public QUndoCommand {
public:
    // Takes over steps that have already been carried out, in the order the script made them.
    CScriptRunCommand(const QString& text, std::vector<std::unique_ptr<QUndoCommand>> steps)
        : QUndoCommand(text), m_steps(std::move(steps))
    {
    }
    // Frees the latest step first. A vector makes no promise about the order in which it destroys
    // its elements, so they are popped from the back one by one.
    ~CScriptRunCommand() override
    {
        while (!m_steps.empty())
            m_steps.pop_back();
    }
    void redo() override
    {
        // QUndoStack calls redo as part of push, and the steps are done by then. The first call
        // therefore only clears the flag; running the steps here would apply each edit twice. From
        // the second call on, after an undo, they are really redone.
        if (m_bDone) {
            m_bDone = false;
            return;
        }
        for (auto& step : m_steps)
            step->redo();
    }
    void undo() override
    {
        // Backwards, so that each step finds the script as it stood right after that step was
        // done. Indexes held by a step would otherwise point at the wrong places.
        for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step)
            (*step)->undo();
    }

private:
    std::vector<std::unique_ptr<QUndoCommand>> m_steps;
    bool m_bDone = true;
};

CScriptBridge::CScriptBridge(QJSEngine& engine, std::string appFolder, QObject* parent)
    : QObject(parent), m_engine(engine), m_strAppFolder(std::move(appFolder))
{
}

CScriptBridge::~CScriptBridge()
{
    // A bridge that goes away in the middle of a run takes the run's edits back. After an earlier
    // Finish this does nothing. The editor's document is only borrowed, so it must still exist
    // here if a run is open.
    Finish(false);
}

// Every call of the prelude goes through here: a refusal or a failed file
// becomes a JavaScript error, and an overdue script is stopped.
template <class F>
QJSValue CScriptBridge::Guard(F&& body)
{
    // Asked once at the start of a call, before the body has changed anything, so an edit is not
    // cut off halfway. The interrupted flag makes the engine give up the evaluation.
    if (m_stop && m_stop()) {
        m_engine.setInterrupted(true);
        return {};
    }
    // The list is good for one call only. It holds bare addresses, and an address left from an
    // earlier call might by now belong to a new element, which elementInserted would then mistake
    // for a moved one.
    m_leaving.clear();
    try {
        return body();
    } catch (const CScriptRefusal& refusal) {
        // A refused argument reaches the script as a RangeError, while a failed file or another
        // exception becomes a plain Error, so a script can tell the two apart in a catch.
        m_engine.throwError(QJSValue::RangeError, QString::fromStdString(refusal.what()));
    } catch (const CFileError& error) {
        m_engine.throwError(QJSValue::GenericError, QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        m_engine.throwError(QJSValue::GenericError, QString::fromStdString(error.what()));
    }
    // After throwError the engine raises the error as soon as control is back in the script, so
    // this undefined is not seen there. Callers in C++ that go on with toInt() get 0 from it.
    return {};
}

// ---- Runs on the editor's document ----

void CScriptBridge::SetEditorDocument(CEditorDocument* document, const QString& runName)
{
    // Opens a run. The batch begun here is ended by Finish, so a run must be finished before
    // another one is set: the id of the first would be overwritten and its batch left open. With a
    // null document there is no run, and the id is -1.
    m_strRunName = runName;
    m_nEditorDocument = document ? Adopt(document, nullptr) : -1;
    if (document)
        document->BeginBatch();
}

void CScriptBridge::Finish(bool keep)
{
    // No run is open, either because none was set or because it was finished already. This makes a
    // second call harmless, which the destructor relies on.
    if (m_nEditorDocument < 0)
        return;
    // Read from the list directly, not through Document, which throws for a closed slot. The
    // editor's slot cannot be closed, as close refuses it.
    CEditorDocument& document = *m_documents[static_cast<std::size_t>(m_nEditorDocument)]->m_pDocument;
    // What the script undid is not part of the result, so it goes before the remaining steps are
    // handed over or taken back.
    ForgetUndoneSteps();
    // A run that changed nothing, or undid all it did, adds no entry to the editor's undo stack.
    if (keep && !m_runSteps.empty()) {
        // The push calls redo on the new command at once, which swallows that first call because
        // the steps are already done.
        document.Push(new CScriptRunCommand(QObject::tr("Run %1").arg(m_strRunName), std::move(m_runSteps)));
    } else {
        // Taken back latest first, each step freed right after its undo. For steps A, B, C the
        // order is C, B, A.
        while (!m_runSteps.empty()) {
            m_runSteps.back()->undo();
            m_runSteps.pop_back();
        }
    }
    // After the move above the vector's content is unspecified by the language, so it is emptied
    // explicitly before a next run uses it.
    m_runSteps.clear();
    m_nEditorDocument = -1;
    // Comes last, so that the push or the undoing above still falls inside the batch that
    // SetEditorDocument began.
    document.EndBatch();
}

// The steps the script undid, latest in the run's order first, as an undo
// stack drops what can no longer be redone.
void CScriptBridge::ForgetUndoneSteps()
{
    // undo appends to this list, so its front is the step that came latest in the run. After A, B,
    // C and two undos it holds C, B, and going forwards frees C before B. The explicit reset fixes
    // that order, which clear alone would not promise.
    for (auto& step : m_runUndone)
        step.reset();
    m_runUndone.clear();
}

// The one way by which edits reach a document. When it returns the command has been carried out,
// and callers count on that when they make a handle for the object just added.
void CScriptBridge::Do(int document, std::unique_ptr<QUndoCommand> command)
{
    if (document == m_nEditorDocument) {
        // Steps of a run are carried out here without touching the editor's undo stack; Finish
        // pushes them as one. If redo throws, the step is not recorded and the undone steps are
        // kept.
        command->redo();
        // A new edit ends the chance to redo what was undone before it, as on an ordinary undo
        // stack.
        ForgetUndoneSteps();
        m_runSteps.push_back(std::move(command));
    } else {
        // A macro of its own keeps the step apart: typed fields of the
        // managers merge with the edit before them, a script's do not.
        CEditorDocument& editor = Document(document);
        editor.BeginMacro(command->text());
        // The document's undo stack owns the command from here on, hence release. Its text was
        // read for the macro before that.
        editor.Push(command.release());
        editor.EndMacro();
    }
}

// ---- Documents ----

int CScriptBridge::Adopt(CEditorDocument* document, std::unique_ptr<CEditorDocument> owned)
{
    // The slot is filled and stored before Watch is called, because Watch looks the document up by
    // its id. The id is the position in the list: the first document adopted gets 0, the next 1.
    auto slot = std::make_unique<CDocumentSlot>();
    slot->m_pDocument = document;
    slot->m_owned = std::move(owned);
    m_documents.push_back(std::move(slot));
    const int id = static_cast<int>(m_documents.size()) - 1;
    Watch(id);
    return id;
}

// Handles of what leaves the script stop working; a moved element is taken
// out and put back within one change and keeps its handle.
void CScriptBridge::Watch(int id)
{
    CEditorDocument& document = Document(id);
    // The bridge is given as the context object, so Qt drops these connections by itself when
    // either the document or the bridge is destroyed.
    connect(&document, &CEditorDocument::elementAboutToBeRemoved, this,
            [this](CSeqTag* sequence, std::size_t index) {
                // The address is noted before the handles are dropped, so that an insertion later
                // in the same call can recognise the element and bring its handles back.
                m_leaving.push_back(sequence->m_elements[index].get());
                DropWithin(*sequence->m_elements[index]);
            });
    // Only an element that left during this same call is revived, as in a move. One that returns
    // through an undo in a later call is no longer listed in m_leaving, so its old handle is not
    // revived here.
    connect(&document, &CEditorDocument::elementInserted, this, [this](CSeqTag* sequence, std::size_t index) {
        CTag& element = *sequence->m_elements[index];
        if (std::find(m_leaving.begin(), m_leaving.end(), &element) != m_leaving.end())
            ReviveWithin(element);
    });
    // Agents, pages and spots are not moved like elements, so their handles are dropped with no
    // counterpart that revives them.
    connect(&document, &CEditorDocument::agentRemoved, this, [this](CAgentSystem* agent) { m_agents.Drop(agent); });
    connect(&document, &CEditorDocument::pageRemoved, this, [this](CBackgroundPage* page) { m_pages.Drop(page); });
    connect(&document, &CEditorDocument::spotRemoved, this, [this](CSpot* spot) { m_spots.Drop(spot); });
}

void CScriptBridge::DropWithin(CTag& element)
{
    // Without any handle given out there is nothing to drop, which spares the walk through a large
    // par or consult.
    if (m_elements.IsEmpty() && m_sequences.IsEmpty())
        return;
    m_elements.Drop(&element);
    // Handles may also point at what lies inside the element, so the sequences within it and the
    // elements they hold are dropped along with it.
    ForEachSequenceWithin(element, [&](CSeqTag& sequence) {
        m_sequences.Drop(&sequence);
        for (const auto& inner : sequence.m_elements)
            m_elements.Drop(inner.get());
    });
}

// The mirror of DropWithin. Both have to visit the same objects; a sequence or element visited
// only there would keep a dead handle after a move.
void CScriptBridge::ReviveWithin(CTag& element)
{
    m_elements.Revive(&element);
    ForEachSequenceWithin(element, [&](CSeqTag& sequence) {
        m_sequences.Revive(&sequence);
        for (const auto& inner : sequence.m_elements)
            m_elements.Revive(inner.get());
    });
}

CScriptBridge::CDocumentSlot& CScriptBridge::Slot(int document)
{
    // Ids come from the script and may be any number. The sign is tested before the cast, since -1
    // as an unsigned size would be a huge index.
    if (document < 0 || static_cast<std::size_t>(document) >= m_documents.size())
        throw CScriptRefusal(QStringLiteral("document"), QStringLiteral("unknown"));
    CDocumentSlot& slot = *m_documents[static_cast<std::size_t>(document)];
    // A closed document is told apart from an unknown id, so that the script's author sees which
    // mistake was made.
    if (slot.m_bClosed)
        throw CScriptRefusal(QStringLiteral("document"), QStringLiteral("closed"));
    return slot;
}

CEditorDocument& CScriptBridge::Document(int document) { return *Slot(document).m_pDocument; }

QJSValue CScriptBridge::open(const QString& path)
{
    return Guard([&] {
        // The document is adopted only once Open has succeeded. If it throws, the unique_ptr frees
        // the document and no id is used up.
        auto document = std::make_unique<CEditorDocument>(m_strAppFolder);
        document->Open(PathToBytes(path));
        // The raw pointer is taken in a statement of its own: within one call the order in which
        // arguments are evaluated is not fixed, and get() might run after the move and give null.
        CEditorDocument* opened = document.get();
        return QJSValue(Adopt(opened, std::move(document)));
    });
}

QJSValue CScriptBridge::newDocument()
{
    return Guard([&] {
        auto document = std::make_unique<CEditorDocument>(m_strAppFolder);
        // Taken before the move, for the same reason as in open.
        CEditorDocument* made = document.get();
        return QJSValue(Adopt(made, std::move(document)));
    });
}

QJSValue CScriptBridge::editorDocument()
{
    // Outside a run on the editor's document the script sees null, not the internal -1.
    return m_nEditorDocument < 0 ? QJSValue(QJSValue::NullValue) : QJSValue(m_nEditorDocument);
}

QJSValue CScriptBridge::docGet(int id, const QString& field)
{
    return Guard([&]() -> QJSValue {
        CEditorDocument& document = Document(id);
        CKorvelDoc& doc = document.Doc();
        if (field == QLatin1String("path"))
            return document.Path().empty() ? QJSValue(QJSValue::NullValue) : QJSValue(PathFromBytes(document.Path()));
        // The steps of a run are not on the document's undo stack until Finish, so the document
        // alone may still count as unmodified. A run with steps left is therefore reported as
        // modified too.
        if (field == QLatin1String("modified"))
            return document.IsModified() || (id == m_nEditorDocument && !m_runSteps.empty());
        if (field == QLatin1String("root"))
            return SequenceId(doc.m_root, id);
        QJSValue list = m_engine.newArray();
        quint32 n = 0;
        // Each list is made anew with the handles of the moment, so a script's copy does not
        // follow later edits. Labels without a parent are left out, as they stand in no sequence.
        // A field that matches none of these names gives the empty list.
        if (field == QLatin1String("agents"))
            for (const auto& agent : doc.m_agents)
                list.setProperty(n++, m_agents.Id(agent.get(), id));
        else if (field == QLatin1String("pages"))
            for (const auto& page : doc.m_pages)
                list.setProperty(n++, m_pages.Id(page.get(), id));
        else if (field == QLatin1String("spots"))
            for (const auto& spot : doc.m_spots)
                list.setProperty(n++, m_spots.Id(spot.get(), id));
        else if (field == QLatin1String("labels"))
            for (CLabelTag* label : doc.m_labels)
                if (label->m_pParent)
                    list.setProperty(n++, ElementId(*label, id));
        return list;
    });
}

QJSValue CScriptBridge::save(int id, const QString& path, bool force)
{
    return Guard([&] {
        CEditorDocument& document = Document(id);
        // No path means the document's own file. For a document never saved that is empty as well,
        // and the call is refused below.
        const std::string target = path.isEmpty() ? document.Path() : PathToBytes(path);
        if (target.empty())
            throw CScriptRefusal(QStringLiteral("save"), QStringLiteral("the document has no file yet; give a path"));
        // With an error code equivalent() does not throw; it gives false when the files cannot be
        // compared, for example because the target does not exist yet. The save then counts as one
        // to another file.
        std::error_code error;
        // Comparing the text alone would miss another spelling of the same file, such as "./a.xml"
        // for "a.xml" or a link to it, and the check below would be passed by.
        const bool overOwnFile = !document.Path().empty() &&
                                 (target == document.Path() || std::filesystem::equivalent(target, document.Path(), error));
        // Only saving over the file the document came from needs force; writing a copy elsewhere
        // leaves the original as it is.
        if (overOwnFile && document.SaveOverRisk() && !force)
            throw CScriptRefusal(QStringLiteral("save"),
                                 QStringLiteral("%1 opened with messages or dropped text; saving over it loses "
                                                "what could not be read (give { force: true })")
                                     .arg(PathFromBytes(target)));
        // Another spelling of the own file goes to Save too, so the document keeps the path it was
        // opened with. SaveAs is left for files that are really different.
        if (path.isEmpty() || overOwnFile)
            document.Save();
        else
            document.SaveAs(target);
        return QJSValue();
    });
}

QJSValue CScriptBridge::convert(int id, const QString& path, bool force)
{
    return Guard([&] {
        CEditorDocument& document = Document(id);
        // The default place is derived from the script's own path, so a document without a file
        // needs an explicit one.
        if (path.isEmpty() && document.Path().empty())
            throw CScriptRefusal(QStringLiteral("convert"), QStringLiteral("the document has no file yet; give a path"));
        const std::string output =
            path.isEmpty() ? PresentationFolderFor(document.Path()) + kPresentationFileName : PathToBytes(path);
        std::error_code error;
        // Refused even with force, since writing the page here would destroy the script being
        // converted. An output that does not exist yet makes equivalent() give false and passes.
        if (!document.Path().empty() && std::filesystem::equivalent(output, document.Path(), error))
            throw CScriptRefusal(QStringLiteral("convert"), QStringLiteral("the page would replace the script"));
        if (std::filesystem::exists(output, error) && !force)
            throw CScriptRefusal(QStringLiteral("convert"),
                                 QStringLiteral("%1 exists (give { force: true } to replace it)")
                                     .arg(PathFromBytes(output)));
        // Loaded at the first conversion and once per bridge. The flag is set after the loading,
        // so that a load that throws is tried again next time.
        if (!m_bEmotionsLoaded) {
            LoadEmotionFiles(m_strAppFolder);
            m_bEmotionsLoaded = true;
        }
        WritePresentation(document.Doc(), output);
        // Gives back the path written to, which is how a script that passed no path learns the
        // default one.
        return QJSValue(PathFromBytes(output));
    });
}

QJSValue CScriptBridge::problems(int id)
{
    return Guard([&] {
        CEditorDocument& document = Document(id);
        // Found afresh on each call. The texts are made in the loop below while the script is
        // still unchanged, as ProblemText is valid only that long.
        const std::vector<CProblem> found = FindProblems(document.Doc(), FolderOf(document.Path()));
        QJSValue list = m_engine.newArray(static_cast<uint>(found.size()));
        for (std::size_t i = 0; i < found.size(); ++i) {
            const CProblem& problem = found[i];
            QJSValue item = m_engine.newObject();
            item.setProperty(QStringLiteral("id"), Text(std::string(ProblemId(problem.m_eKind))));
            // 0 when the line is unknown, as for an element made in the editor.
            item.setProperty(QStringLiteral("line"), static_cast<int>(problem.m_nLine));
            item.setProperty(QStringLiteral("text"), Text(ProblemText(problem)));
            // Null where the problem names no element, or one that stands in no sequence. The
            // const_cast only undoes the const of CProblem's pointer: the element belongs to the
            // document, which is held non-const here.
            item.setProperty(QStringLiteral("element"),
                             problem.m_pElement && problem.m_pElement->m_pParent
                                 ? QJSValue(ElementId(const_cast<CTag&>(*problem.m_pElement), id))
                                 : QJSValue(QJSValue::NullValue));
            list.setProperty(static_cast<quint32>(i), item);
        }
        return list;
    });
}

QJSValue CScriptBridge::undo(int id)
{
    return Guard([&] {
        CEditorDocument& document = Document(id);
        if (id == m_nEditorDocument) {
            // During a run only the run's own steps can be undone. Edits the user made before it
            // are on the editor's stack, which is not touched here.
            if (m_runSteps.empty())
                throw CScriptRefusal(QStringLiteral("undo"), QStringLiteral("nothing of this run is left to undo"));
            m_runSteps.back()->undo();
            // Kept for redo. The step changes lists only after its undo has succeeded, so one that
            // throws stays part of the run.
            m_runUndone.push_back(std::move(m_runSteps.back()));
            m_runSteps.pop_back();
        } else {
            if (!document.UndoStack()->canUndo())
                throw CScriptRefusal(QStringLiteral("undo"), QStringLiteral("nothing to undo"));
            document.Undo();
        }
        return QJSValue();
    });
}

QJSValue CScriptBridge::redo(int id)
{
    return Guard([&] {
        CEditorDocument& document = Document(id);
        if (id == m_nEditorDocument) {
            if (m_runUndone.empty())
                throw CScriptRefusal(QStringLiteral("redo"), QStringLiteral("nothing to redo"));
            // The step undone last is at the back and comes first. After A, B, C and two undos the
            // list holds C, B, so redo does B and then C, which is the order of the run.
            m_runUndone.back()->redo();
            m_runSteps.push_back(std::move(m_runUndone.back()));
            m_runUndone.pop_back();
        } else {
            if (!document.UndoStack()->canRedo())
                throw CScriptRefusal(QStringLiteral("redo"), QStringLiteral("nothing to redo"));
            document.Redo();
        }
        return QJSValue();
    });
}

QJSValue CScriptBridge::close(int id)
{
    return Guard([&] {
        // The document belongs to the editor, and Finish still needs its slot to end the batch.
        if (id == m_nEditorDocument)
            throw CScriptRefusal(QStringLiteral("close"), QStringLiteral("the editor's document stays open"));
        CDocumentSlot& slot = Slot(id);
        slot.m_bClosed = true;
        // The handle tables hold bare pointers into the document, so its handles are dropped
        // before the document itself is destroyed below.
        m_elements.DropAll(id);
        m_sequences.DropAll(id);
        m_agents.DropAll(id);
        m_pages.DropAll(id);
        m_spots.DropAll(id);
        m_tests.DropAll(id);
        // Frees the document together with its undo stack; unsaved changes are lost without a
        // question. Its signal connections end with it.
        slot.m_owned.reset();
        slot.m_pDocument = nullptr;
        return QJSValue();
    });
}

// ---- Agents, pages and spots ----

QJSValue CScriptBridge::addAgent(int id, const QJSValue& settings)
{
    return Guard([&] {
        CEditorDocument& document = Document(id);
        if (!settings.isObject())
            throw CScriptRefusal(QStringLiteral("addAgent"), QStringLiteral("needs { name, system, character }"));
        const std::string name = TextArgument(QStringLiteral("name"), settings.property(QStringLiteral("name")));
        // The name is checked against the document before anything is made, so a refusal leaves no
        // trace.
        CheckName(QStringLiteral("name"), AgentNameRefusal(document.Doc(), name), name);
        const QJSValue systemValue = settings.property(QStringLiteral("system"));
        // The default applies only when the property is absent or undefined. A null is passed to
        // TextArgument like any other value.
        const std::string system = systemValue.isUndefined() ? std::string("MSAgent")
                                                             : TextArgument(QStringLiteral("system"), systemValue);
        const QJSValue characterValue = settings.property(QStringLiteral("character"));
        const std::string character =
            characterValue.isUndefined() ? std::string() : TextArgument(QStringLiteral("character"), characterValue);
        CheckRefusal(QStringLiteral("character"), FieldRules::AttributeText(Text(character)));
        // A null result means that the system is not one it can make, and is refused here before a
        // command exists.
        std::unique_ptr<CAgentSystem> agent = MakeAgent(system, name, character);
        if (!agent)
            throw CScriptRefusal(QStringLiteral("system"),
                                 QStringLiteral("\"%1\" is not a system the presentation can drive").arg(Text(system)));
        // Remembered before the ownership moves into the command; the handle is made from it after
        // the agent has joined the document.
        CAgentSystem* made = agent.get();
        Do(id, std::make_unique<CAddAgentCommand>(document, std::move(agent)));
        return QJSValue(m_agents.Id(made, id));
    });
}

QJSValue CScriptBridge::addPage(int id, const QString& ref)
{
    return Guard([&] {
        CEditorDocument& document = Document(id);
        const std::string name = Bytes(ref);
        CheckName(QStringLiteral("ref"), PageNameRefusal(document.Doc(), name), name);
        Do(id, std::make_unique<CAddPageCommand>(document, name));
        // The command makes the page itself, so the page is picked up from the end of the list.
        // This relies on Do having carried the command out and on the command appending at the
        // end.
        return QJSValue(m_pages.Id(document.Doc().m_pages.back().get(), id));
    });
}

QJSValue CScriptBridge::addSpot(int id, const QJSValue& nameValue, const QJSValue& x, const QJSValue& y)
{
    return Guard([&] {
        CEditorDocument& document = Document(id);
        const std::string name = TextArgument(QStringLiteral("name"), nameValue);
        CheckName(QStringLiteral("name"), SpotNameRefusal(document.Doc(), name), name);
        // Coordinates are whole and not negative, and the upper limit keeps them within an int.
        const int left = WholeNumber(QStringLiteral("x"), x, 0, std::numeric_limits<int>::max());
        const int top = WholeNumber(QStringLiteral("y"), y, 0, std::numeric_limits<int>::max());
        Do(id, std::make_unique<CAddSpotCommand>(document, name, left, top));
        // As in addPage, the spot just added is taken from the end of the list.
        return QJSValue(m_spots.Id(document.Doc().m_spots.back().get(), id));
    });
}

QJSValue CScriptBridge::removeRecord(int id, const QString& kind, const QJSValue& record)
{
    return Guard([&] {
        CEditorDocument& document = Document(id);
        CKorvelDoc& doc = document.Doc();
        // The record argument is an object with handle and force. A force that is left out is
        // undefined, which toBool turns into false.
        const bool force = record.property(QStringLiteral("force")).toBool();
        const int handle = record.property(QStringLiteral("handle")).toInt();
        if (kind == QLatin1String("page")) {
            auto* item = m_pages.Find(handle);
            // -1 covers a handle that is unknown or dropped as well as one whose page belongs to
            // another document, because the page is looked for in this document's own list.
            const int index = item && item->m_bLive ? IndexOfRecord(doc.m_pages, item->m_pObject) : -1;
            if (index < 0)
                throw CScriptRefusal(QStringLiteral("removePage"), QStringLiteral("the page is not in this document"));
            // A page in use is refused even with force, unlike a spot: the elements that show it
            // have no value to fall back on here.
            const std::size_t users = FindElementsOnPage(doc, *item->m_pObject).size();
            if (users > 0)
                throw CScriptRefusal(QStringLiteral("removePage"),
                                     QStringLiteral("%1 elements of the script show this page").arg(users));
            Do(id, std::make_unique<CRemovePageCommand>(document, static_cast<std::size_t>(index)));
        } else if (kind == QLatin1String("spot")) {
            auto* item = m_spots.Find(handle);
            const int index = item && item->m_bLive ? IndexOfRecord(doc.m_spots, item->m_pObject) : -1;
            if (index < 0)
                throw CScriptRefusal(QStringLiteral("removeSpot"), QStringLiteral("the spot is not in this document"));
            const CSpotUsers users = FindSpotUsers(doc, *item->m_pObject);
            // Here force lets the removal through, as the moves and agents using the spot can keep
            // its position as plain x and y.
            if (!users.IsEmpty() && !force)
                throw CScriptRefusal(QStringLiteral("removeSpot"),
                                     QStringLiteral("used by %1 moves and %2 agents, which would keep its position "
                                                    "as x and y (give { force: true })")
                                         .arg(users.m_moves.size())
                                         .arg(users.m_agents.size()));
            Do(id, std::make_unique<CRemoveSpotCommand>(document, static_cast<std::size_t>(index)));
        } else {
            // A kind that is neither page nor spot is treated as an agent. No users are counted
            // for an agent, and force plays no part.
            auto* item = m_agents.Find(handle);
            const int index = item && item->m_bLive ? IndexOfRecord(doc.m_agents, item->m_pObject) : -1;
            if (index < 0)
                throw CScriptRefusal(QStringLiteral("removeAgent"), QStringLiteral("the agent is not in this document"));
            Do(id, std::make_unique<CRemoveAgentCommand>(document, static_cast<std::size_t>(index)));
        }
        return QJSValue();
    });
}

// Turns the refusal code into its text; a code with an empty text lets the name pass.
void CScriptBridge::CheckName(const QString& field, ENameRefusal refusal, const std::string& name)
{
    CheckRefusal(field, NameRefusalText(refusal, Text(name)));
}

// The rule for all these checks: an empty text means allowed, and any other text is the reason
// shown to the script.
void CScriptBridge::CheckRefusal(const QString& field, const QString& refusal)
{
    if (!refusal.isEmpty())
        throw CScriptRefusal(field, refusal);
}

QJSValue CScriptBridge::recordGet(const QString& kind, int record, const QString& field)
{
    return Guard([&] { return RecordValue(kind, record, field); });
}

// Throws for a record that is gone but gives undefined for a field or kind it does not know.
// recordSet uses the first half of this as its check.
QJSValue CScriptBridge::RecordValue(const QString& kind, int record, const QString& field)
{
    const QString gone = QStringLiteral("the %1 is no longer in its document").arg(kind);
    if (kind == QLatin1String("agent")) {
        auto* item = m_agents.Find(record);
        if (!item || !item->m_bLive)
            throw CScriptRefusal(kind, gone);
        const CAgentSystem& agent = *item->m_pObject;
        if (field == QLatin1String("name")) return Text(agent.m_strId);
        if (field == QLatin1String("character")) return Text(agent.m_strCharacter);
        if (field == QLatin1String("system")) return Text(agent.m_strSystem);
        if (field == QLatin1String("voice")) return Text(agent.m_strVoice);
        if (field == QLatin1String("agreeableness")) return agent.m_nAgreeableness;
        if (field == QLatin1String("activity")) return agent.m_nActivity;
        if (field == QLatin1String("x")) return agent.m_nX;
        if (field == QLatin1String("y")) return agent.m_nY;
        // The spot's name counts only while the agent is placed by a spot. Otherwise null is
        // given, whatever m_strSpot may hold.
        if (field == QLatin1String("spot"))
            return agent.m_nPosition == kPositionSpot ? QJSValue(Text(agent.m_strSpot)) : QJSValue(QJSValue::NullValue);
    } else if (kind == QLatin1String("page")) {
        auto* item = m_pages.Find(record);
        if (!item || !item->m_bLive)
            throw CScriptRefusal(kind, gone);
        if (field == QLatin1String("ref")) return Text(item->m_pObject->m_strRef);
    } else if (kind == QLatin1String("spot")) {
        auto* item = m_spots.Find(record);
        if (!item || !item->m_bLive)
            throw CScriptRefusal(kind, gone);
        if (field == QLatin1String("name")) return Text(item->m_pObject->m_strId);
        if (field == QLatin1String("x")) return item->m_pObject->m_nX;
        if (field == QLatin1String("y")) return item->m_pObject->m_nY;
    }
    return QJSValue(QJSValue::UndefinedValue);
}

QJSValue CScriptBridge::recordSet(const QString& kind, int record, const QString& field, const QJSValue& value)
{
    return Guard([&] {
        // The value is thrown away. For the three known kinds this call guarantees that the Find
        // calls below give a live item, which is why they are used without a null check. An
        // unknown kind passes and ends at the refusal at the bottom.
        RecordValue(kind, record, field);   // refuses a record that is gone
        if (kind == QLatin1String("agent")) {
            auto* item = m_agents.Find(record);
            using Field = CChangeAgentFieldCommand::Field;
            // The branches for plain fields fill in both of these and share the command after the
            // chain. Renaming has a command of its own and returns early; an unknown field throws.
            CChangeAgentFieldCommand::Value changed;
            Field which;
            if (field == QLatin1String("voice")) {
                const std::string voice = TextArgument(field, value);
                CheckRefusal(field, FieldRules::AttributeText(Text(voice)));
                which = Field::Voice;
                changed = voice;
            } else if (field == QLatin1String("agreeableness") || field == QLatin1String("activity")) {
                which = field == QLatin1String("activity") ? Field::Activity : Field::Agreeableness;
                // Both personality values share the scale 0 to 100, ends included.
                changed = WholeNumber(field, value, 0, 100);
            } else if (field == QLatin1String("x") || field == QLatin1String("y")) {
                which = field == QLatin1String("x") ? Field::X : Field::Y;
                changed = WholeNumber(field, value, 0, std::numeric_limits<int>::max());
            } else if (field == QLatin1String("name")) {
                const std::string name = TextArgument(field, value);
                CheckName(field, AgentNameRefusal(Document(item->m_nDocument).Doc(), name, item->m_pObject), name);
                // Setting the name the agent already has succeeds without making an undo step.
                if (name != item->m_pObject->m_strId)
                    Do(item->m_nDocument, std::make_unique<CRenameAgentCommand>(Document(item->m_nDocument),
                                                                                *item->m_pObject, name));
                return QJSValue();
            } else {
                throw CScriptRefusal(field, QStringLiteral("cannot be changed on an agent"));
            }
            Do(item->m_nDocument, std::make_unique<CChangeAgentFieldCommand>(
                                      Document(item->m_nDocument), *item->m_pObject, which, changed));
            return QJSValue();
        }
        if (kind == QLatin1String("page") && field == QLatin1String("ref")) {
            auto* item = m_pages.Find(record);
            const std::string name = TextArgument(field, value);
            CheckName(field, PageNameRefusal(Document(item->m_nDocument).Doc(), name, item->m_pObject), name);
            if (name != item->m_pObject->m_strRef)
                Do(item->m_nDocument,
                   std::make_unique<CRenamePageCommand>(Document(item->m_nDocument), *item->m_pObject, name));
            return QJSValue();
        }
        if (kind == QLatin1String("spot") && field == QLatin1String("name")) {
            auto* item = m_spots.Find(record);
            const std::string name = TextArgument(field, value);
            CheckName(field, SpotNameRefusal(Document(item->m_nDocument).Doc(), name, item->m_pObject), name);
            if (name != item->m_pObject->m_strId)
                Do(item->m_nDocument,
                   std::make_unique<CRenameSpotCommand>(Document(item->m_nDocument), *item->m_pObject, name));
            return QJSValue();
        }
        if (kind == QLatin1String("spot") && (field == QLatin1String("x") || field == QLatin1String("y"))) {
            auto* item = m_spots.Find(record);
            CSpot& spot = *item->m_pObject;
            const int number = WholeNumber(field, value, 0, std::numeric_limits<int>::max());
            // The command takes both coordinates, so the one not named keeps its present value.
            // For a spot at 10, 20, setting x to 30 moves it to 30, 20, while setting x to 10
            // makes no step.
            const int x = field == QLatin1String("x") ? number : spot.m_nX;
            const int y = field == QLatin1String("y") ? number : spot.m_nY;
            if (x != spot.m_nX || y != spot.m_nY)
                Do(item->m_nDocument, std::make_unique<CMoveSpotCommand>(Document(item->m_nDocument), spot, x, y));
            return QJSValue();
        }
        // Reached for a field that can be read but not set, such as one of another kind, and for
        // an unknown kind, so a misspelt name is not ignored silently.
        throw CScriptRefusal(field, QStringLiteral("cannot be changed on a %1").arg(kind));
    });
}

// ---- Sequences ----

CSeqTag& CScriptBridge::Sequence(int id)
{
    // Turns a handle into a sequence that may be edited. Callers look the item up again for its
    // document id, which is fine without a null check once this has returned.
    auto* item = m_sequences.Find(id);
    if (!item || !item->m_bLive)
        throw CScriptRefusal(QStringLiteral("sequence"), QStringLiteral("no longer in the script"));
    // Called only for its refusal if the document has been closed; the result is not needed.
    Slot(item->m_nDocument);
    CSeqTag& sequence = *item->m_pObject;
    // A branch or test body left its element with a settings change.
    if (CTag* owner = OwnerOf(sequence, item->m_nDocument)) {
        // Watch hears of elements leaving, not of branches, so a handle to a branch taken out of
        // its par can still count as live. Whether the par still lists the branch decides.
        // Sequences of other owners pass.
        bool held = true;
        if (auto* par = dynamic_cast<CParTag*>(owner))
            held = std::any_of(par->m_branches.begin(), par->m_branches.end(),
                               [&](const auto& branch) { return branch.get() == &sequence; });
        if (!held)
            throw CScriptRefusal(QStringLiteral("sequence"), QStringLiteral("no longer in the script"));
    }
    return sequence;
}

// The element holding `sequence`: a test body has no owner of its own, so
// its consult is looked for.
CTag* CScriptBridge::OwnerOf(CSeqTag& sequence, int document)
{
    if (sequence.m_pOwner)
        return sequence.m_pOwner;
    // The root is the one sequence that rightly has no owner, so it is sorted out before the
    // search.
    if (&sequence == &Document(document).Doc().m_root)
        return nullptr;
    CTag* found = nullptr;
    // Goes through the whole script, so the cost grows with its size. It is reached only for
    // sequences without an owner pointer.
    ForEachElement(Document(document).Doc().m_root, [&](CTag& element) {
        if (auto* consult = dynamic_cast<CConsultTag*>(&element))
            for (const auto& test : consult->m_tests)
                if (&test->m_body == &sequence)
                    found = consult;
    });
    return found;
}

// The two calls a walk makes per element take and give plain numbers,
// which cross into the engine much faster than values.
int CScriptBridge::seqLength(int id)
{
    // If the handle is refused the result is 0, but the error is already pending in the engine.
    return Guard([&] { return QJSValue(static_cast<int>(Sequence(id).m_elements.size())); }).toInt();
}

int CScriptBridge::seqAt(int id, double index)
{
    return Guard([&]() -> QJSValue {
        CSeqTag& sequence = Sequence(id);
        // Written as a negated range so that NaN fails as well, since every comparison with it is
        // false. With 3 elements, 2 and 2.7 give the element at 2, while 3, -1 and NaN give -1.
        if (!(index >= 0 && index < double(sequence.m_elements.size())))
            return -1;
        const auto position = static_cast<std::size_t>(index);
        const int element = ElementId(*sequence.m_elements[position], m_sequences.Find(id)->m_nDocument);
        // Leaves the position with the handle, so that asking for the index of an element just
        // reached in a walk needs no search.
        ElementItem(element)->m_nHint = position;
        return element;
    }).toInt();
}

QJSValue CScriptBridge::seqOwner(int id)
{
    return Guard([&]() -> QJSValue {
        // The handle may be unknown, hence the test before it is read. The -1 is never used as a
        // document, because Sequence refuses such a handle before OwnerOf is entered.
        const int document = m_sequences.Find(id) ? m_sequences.Find(id)->m_nDocument : -1;
        CTag* owner = OwnerOf(Sequence(id), document);
        return owner ? QJSValue(ElementId(*owner, document)) : QJSValue(QJSValue::NullValue);
    });
}

QJSValue CScriptBridge::seqInsert(int id, const QJSValue& indexValue, const QString& kindName, const QJSValue& settings)
{
    return Guard([&] {
        CSeqTag& sequence = Sequence(id);
        const int document = m_sequences.Find(id)->m_nDocument;
        CEditorDocument& editor = Document(document);
        CKorvelDoc& doc = editor.Doc();
        // The length itself is a valid index and appends.
        const std::size_t index = IndexArgument(QStringLiteral("index"), indexValue, sequence.m_elements.size());
        if (!IsScriptKind(kindName))
            throw CScriptRefusal(QStringLiteral("kind"), QStringLiteral("\"%1\" is no kind of element").arg(kindName));
        // Names are compared in lower case, and Bare and Test are kinds a script cannot insert.
        // The value is used below without a check, so IsScriptKind has to accept only names that
        // this loop finds.
        std::optional<EElementKind> kind;
        for (const CElementKindTraits& traits : kElementKinds)
            if (QString::fromLatin1(traits.m_strName.data(), qsizetype(traits.m_strName.size())).toLower() == kindName &&
                traits.m_eKind != EElementKind::Bare && traits.m_eKind != EElementKind::Test)
                kind = traits.m_eKind;
        // Made from the agent it names and the page it comes before, as the
        // canvas makes one from the panel's agent and page.
        CPlacementPresets presets;
        // Read ahead of the other settings because the element is made for an agent. An unknown
        // name leaves the preset empty. The key is also among the fields written further down.
        const QJSValue agentValue = settings.property(QStringLiteral("agent"));
        if (agentValue.isString())
            for (const auto& agent : doc.m_agents)
                if (agent->m_strId == Bytes(agentValue.toString()))
                    presets.m_pAgent = agent.get();
        // The page of the element now at the index, which the new one will precede; at the end,
        // that of the last element. With 3 elements, index 1 looks at element 1 and index 3 at
        // element 2.
        if (index < sequence.m_elements.size())
            presets.m_pPage = sequence.m_elements[index]->m_pStageState->m_pPage;
        else if (index > 0)
            presets.m_pPage = sequence.m_elements[index - 1]->m_pStageState->m_pPage;
        // In an empty sequence, or where no page is shown yet, the document's first page is taken
        // if it has one.
        if (!presets.m_pPage && !doc.m_pages.empty())
            presets.m_pPage = doc.m_pages.front().get();
        // Asks for an agent only when the document has some to choose from. A name that matched
        // none ends here too. Without any agents the decision is left to RefusePlacement.
        if (TraitsOf(*kind).m_bCarriesAgent && !doc.m_agents.empty() && !presets.m_pAgent)
            throw CScriptRefusal(QStringLiteral("agent"), QStringLiteral("a %1 needs the name of an agent").arg(kindName));
        if (const auto refusal = RefusePlacement(*kind, doc, sequence, presets))
            throw CScriptRefusal(QStringLiteral("insert"), Text(refusal->m_strText));
        std::unique_ptr<CTag> element = NewPlacedElement(*kind, sequence, presets);
        // A par starts with two branches, the least that removeBranch will leave it with.
        if (auto* par = dynamic_cast<CParTag*>(element.get()))
            for (int i = 0; i < 2; ++i)
                par->AddBranch();
        // The keys pass through a map, which sorts them, so the fields are written in alphabetical
        // order and not in the order the script gave them.
        const QStringList fields = settings.isObject() ? settings.toVariant().toMap().keys() : QStringList();
        for (const QString& field : fields) {
            const QJSValue value = settings.property(field);
            if (field == QLatin1String("tests") && kind == EElementKind::Consult) {
                // A missing length reads as 0. An entry may be an object with a value property or
                // simply the value itself.
                for (quint32 i = 0; i < value.property(QStringLiteral("length")).toUInt(); ++i) {
                    auto test = std::make_unique<CTestTag>();
                    QJSValue item = value.property(i);
                    test->m_strValue = TextArgument(QStringLiteral("tests[%1]").arg(i),
                                                    item.isObject() ? item.property(QStringLiteral("value")) : item);
                    // The body takes over the kind of the surrounding sequence, so that what may
                    // stand only in a plain sequence is judged alike inside the test.
                    test->m_body.m_strKind = sequence.m_strKind;
                    static_cast<CConsultTag&>(*element).AddTest(std::move(test));
                }
            } else if (field == QLatin1String("branches") && kind == EElementKind::Par) {
                auto& par = static_cast<CParTag&>(*element);
                const int count = WholeNumber(field, value, 2, 100);
                // Adds to the two branches made above: a count of 4 adds two more, and a count of
                // 2 adds none.
                while (static_cast<int>(par.m_branches.size()) < count)
                    par.AddBranch();
            } else {
                // Written straight into the element without a command, since it is not in the
                // script yet. If a field is refused, the element is freed and the script stays as
                // it was.
                WriteField(doc, *element, field, value);
            }
        }
        // The command takes the element over, so the pointer for the handle is kept from before.
        CTag* made = element.get();
        Do(document, std::make_unique<CInsertElementCommand>(editor, sequence, index, std::move(element)));
        return QJSValue(ElementId(*made, document));
    });
}

QJSValue CScriptBridge::seqRemove(int id, const QJSValue& indexValue)
{
    return Guard([&] {
        CSeqTag& sequence = Sequence(id);
        // Must come before the index check, as the length less one would wrap around for an empty
        // sequence.
        if (sequence.m_elements.empty())
            throw CScriptRefusal(QStringLiteral("index"), QStringLiteral("the sequence is empty"));
        const std::size_t index = IndexArgument(QStringLiteral("index"), indexValue, sequence.m_elements.size() - 1);
        const int document = m_sequences.Find(id)->m_nDocument;
        // Nothing is done about handles here: carrying out the command raises
        // elementAboutToBeRemoved, and the handler in Watch drops them.
        Do(document, std::make_unique<CRemoveElementCommand>(Document(document), sequence, index));
        return QJSValue();
    });
}

QJSValue CScriptBridge::seqMove(int id, const QJSValue& indexValue, int toId, const QJSValue& toIndexValue)
{
    return Guard([&] {
        CSeqTag& from = Sequence(id);
        CSeqTag& to = Sequence(toId);
        const int document = m_sequences.Find(id)->m_nDocument;
        if (m_sequences.Find(toId)->m_nDocument != document)
            throw CScriptRefusal(QStringLiteral("sequence"), QStringLiteral("is in another document"));
        if (from.m_elements.empty())
            throw CScriptRefusal(QStringLiteral("index"), QStringLiteral("the sequence is empty"));
        const std::size_t index = IndexArgument(QStringLiteral("index"), indexValue, from.m_elements.size() - 1);
        CTag& element = *from.m_elements[index];
        // The target index counts places after the element has been taken out. Within one sequence
        // of 3 that leaves 2 others and the places 0 to 2, where 2 is the end; in another sequence
        // of 3 the places are 0 to 3.
        const std::size_t room = to.m_elements.size() - (&from == &to ? 1 : 0);
        const std::size_t toIndex = IndexArgument(QStringLiteral("toIndex"), toIndexValue, room);
        // An element moved into a sequence inside itself would be cut off from the script along
        // with everything in it.
        if (IsWithin(to, element))
            throw CScriptRefusal(QStringLiteral("sequence"), QStringLiteral("lies inside the element moved"));
        // Only a sequence of kind "Seq" counts as plain; the branches made by addBranch have the
        // kind "Par" and are refused for such elements.
        if (element.Traits().m_bOnlyInPlainSequence && to.m_strKind != "Seq")
            throw CScriptRefusal(QStringLiteral("sequence"),
                                 QStringLiteral("a %1 stands only in a plain sequence").arg(ScriptKindName(element)));
        // The element is taken out and put back within this one call, so the handlers in Watch
        // revive its handles and the script can go on using them.
        Do(document, std::make_unique<CMoveElementCommand>(Document(document), from, index, to, toIndex));
        return QJSValue();
    });
}

// ---- Elements ----

CTag& CScriptBridge::Element(int id)
{
    // Found through ElementItem and not through the table directly, because an element's id also
    // carries its kind.
    auto* item = ElementItem(id);
    if (!item || !item->m_bLive)
        throw CScriptRefusal(QStringLiteral("element"), QStringLiteral("no longer in the script"));
    Slot(item->m_nDocument);
    return *item->m_pObject;
}

int CScriptBridge::ElementId(CTag& element, int document)
{
    // Shift binds tighter than or: the table's number goes into the high bits and the kind's index
    // into the low kKindBits. If these were 4 bits, number 5 with kind 3 would give 5 * 16 + 3 =
    // 83. The kind can thus be read from the id without another call.
    return m_elements.Id(&element, document) << kKindBits | ScriptKindIndex(element);
}

// Makes no null check, so the id has to be one that Element accepts.
int CScriptBridge::DocumentOf(int element) { return ElementItem(element)->m_nDocument; }

QJSValue CScriptBridge::elementParent(int id)
{
    return Guard([&]() -> QJSValue {
        CTag& element = Element(id);
        return element.m_pParent ? QJSValue(SequenceId(*element.m_pParent, DocumentOf(id)))
                                 : QJSValue(QJSValue::NullValue);
    });
}

QJSValue CScriptBridge::elementIndex(int id)
{
    return Guard([&]() -> QJSValue {
        CTag& element = Element(id);
        if (!element.m_pParent)
            return QJSValue(QJSValue::NullValue);
        const auto& elements = element.m_pParent->m_elements;
        // A reference, so that a position found by searching is stored for the next time.
        auto& hint = ElementItem(id)->m_nHint;
        // The hint may be out of date after edits, so it is trusted only if the element really
        // stands there. Otherwise the sequence is searched from the start; the search succeeds
        // because the element's parent holds it.
        if (hint >= elements.size() || elements[hint].get() != &element)
            hint = static_cast<std::size_t>(
                std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.get() == &element; }) -
                elements.begin());
        return static_cast<int>(hint);
    });
}

QJSValue CScriptBridge::elementStage(int id)
{
    return Guard([&] {
        // The answer is a copy with names and words only, so it does not change when later edits
        // change the stage.
        const CStageState& stage = *Element(id).m_pStageState;
        QJSValue agents = m_engine.newArray(static_cast<uint>(stage.m_agents.size()));
        quint32 n = 0;
        for (const CAgentSystem* agent : stage.m_agents) {
            QJSValue entry = m_engine.newObject();
            entry.setProperty(QStringLiteral("agent"), Text(agent->m_strId));
            entry.setProperty(QStringLiteral("mood"), MoodName(stage.MoodOf(agent)));
            agents.setProperty(n++, entry);
        }
        QJSValue result = m_engine.newObject();
        result.setProperty(QStringLiteral("agents"), agents);
        result.setProperty(QStringLiteral("page"), stage.m_pPage ? QJSValue(Text(stage.m_pPage->m_strRef))
                                                                 : QJSValue(QJSValue::NullValue));
        return result;
    });
}

QJSValue CScriptBridge::elementGet(int id, const QString& field)
{
    return Guard([&] { return ElementValue(Element(id), DocumentOf(id), field); });
}

QJSValue CScriptBridge::ElementValue(CTag& element, int document, const QString& field)
{
    // Tests and branches are answered here because they need handles from the bridge's tables. On
    // an element of another kind these names fall through to ReadField like any other field.
    if (field == QLatin1String("tests"))
        if (auto* consult = dynamic_cast<CConsultTag*>(&element)) {
            QJSValue list = m_engine.newArray(static_cast<uint>(consult->m_tests.size()));
            for (std::size_t i = 0; i < consult->m_tests.size(); ++i) {
                CTestTag* test = consult->m_tests[i].get();
                // A test does not know its consult, so the pair is noted whenever a handle is
                // given out; Test needs it to see whether the test is still held.
                m_testConsults[test] = consult;
                list.setProperty(static_cast<quint32>(i), m_tests.Id(test, document));
            }
            return list;
        }
    if (field == QLatin1String("branches"))
        if (auto* par = dynamic_cast<CParTag*>(&element)) {
            QJSValue list = m_engine.newArray(static_cast<uint>(par->m_branches.size()));
            for (std::size_t i = 0; i < par->m_branches.size(); ++i)
                list.setProperty(static_cast<quint32>(i), SequenceId(*par->m_branches[i], document));
            return list;
        }
    return ReadField(m_engine, element, field);
}

QJSValue CScriptBridge::elementSet(int id, const QString& field, const QJSValue& value)
{
    return Guard([&] {
        CTag& element = Element(id);
        const int document = DocumentOf(id);
        // The new value is written into a copy of the settings. A refusal by WriteField thus
        // leaves the element untouched, and the command gets the state before and after.
        CElementSettings after = CElementSettings::Of(element);
        WriteField(Document(document).Doc(), *after.m_pFields, field, value);
        // The parked parts are empty because no test or branch is added.
        Do(document, std::make_unique<CEditElementCommand>(Document(document), element, CElementSettings::Of(element),
                                                           std::move(after), CParkedParts{},
                                                           QObject::tr("Edit %1").arg(ScriptKindName(element))));
        return QJSValue();
    });
}

QJSValue CScriptBridge::addTest(int id, const QJSValue& value)
{
    return Guard([&] {
        auto* consult = dynamic_cast<CConsultTag*>(&Element(id));
        if (!consult)
            throw CScriptRefusal(QStringLiteral("addTest"), QStringLiteral("only a consult has tests"));
        const std::string text = TextArgument(QStringLiteral("value"), value);
        if (text.empty())
            throw CScriptRefusal(QStringLiteral("value"), QStringLiteral("must not be empty"));
        CheckRefusal(QStringLiteral("value"), FieldRules::AttributeText(Text(text)));
        // A consult takes the first test that matches, so a second one with the same value would
        // never be reached.
        for (const auto& test : consult->m_tests)
            if (test->m_strValue == text)
                throw CScriptRefusal(QStringLiteral("value"), QStringLiteral("already tested"));
        const int document = DocumentOf(id);
        CElementSettings after = CElementSettings::Of(*consult);
        CParkedParts parked;
        auto test = std::make_unique<CTestTag>();
        test->m_strValue = text;
        // Same rule as for tests made by seqInsert: the body has the kind of the sequence the
        // consult stands in.
        if (consult->m_pParent)
            test->m_body.m_strKind = consult->m_pParent->m_strKind;
        CTestTag* made = test.get();
        // Tests and values are parallel lists, so both grow together; the new test's value has to
        // be at the same position as its pointer.
        after.m_tests.push_back(made);
        after.m_testValues.push_back(text);
        // The settings hold bare pointers only. The parked parts own the new test and carry it
        // into the command.
        parked.m_tests.push_back(std::move(test));
        Do(document, std::make_unique<CEditElementCommand>(Document(document), *consult, CElementSettings::Of(*consult),
                                                           std::move(after), std::move(parked),
                                                           QObject::tr("Edit consult")));
        // Noted after the command has been carried out, so a failed edit leaves no entry behind.
        m_testConsults[made] = consult;
        return QJSValue(m_tests.Id(made, document));
    });
}

QJSValue CScriptBridge::removeTest(int id, const QJSValue& indexValue)
{
    return Guard([&] {
        auto* consult = dynamic_cast<CConsultTag*>(&Element(id));
        if (!consult)
            throw CScriptRefusal(QStringLiteral("removeTest"), QStringLiteral("only a consult has tests"));
        if (consult->m_tests.empty())
            throw CScriptRefusal(QStringLiteral("index"), QStringLiteral("the consult has no tests"));
        const std::size_t index = IndexArgument(QStringLiteral("index"), indexValue, consult->m_tests.size() - 1);
        // Elements inside are not removed along with the test; the script has to take them out
        // first, by steps of their own.
        if (!consult->m_tests[index]->m_body.m_elements.empty())
            throw CScriptRefusal(QStringLiteral("removeTest"), QStringLiteral("only a test without elements can be removed"));
        const int document = DocumentOf(id);
        CElementSettings after = CElementSettings::Of(*consult);
        // Taken out of both lists at the same index, or the values after it would belong to the
        // wrong tests.
        after.m_tests.erase(after.m_tests.begin() + static_cast<std::ptrdiff_t>(index));
        after.m_testValues.erase(after.m_testValues.begin() + static_cast<std::ptrdiff_t>(index));
        Do(document, std::make_unique<CEditElementCommand>(Document(document), *consult, CElementSettings::Of(*consult),
                                                           std::move(after), CParkedParts{},
                                                           QObject::tr("Edit consult")));
        return QJSValue();
    });
}

QJSValue CScriptBridge::addBranch(int id)
{
    return Guard([&] {
        auto* par = dynamic_cast<CParTag*>(&Element(id));
        if (!par)
            throw CScriptRefusal(QStringLiteral("addBranch"), QStringLiteral("only a par has branches"));
        const int document = DocumentOf(id);
        CElementSettings after = CElementSettings::Of(*par);
        CParkedParts parked;
        auto branch = std::make_unique<CSeqTag>();
        // The kind marks the branch as not plain, and the owner pointer is what Sequence and
        // OwnerOf use to find its par.
        branch->m_strKind = "Par";
        branch->m_pOwner = par;
        CSeqTag* made = branch.get();
        after.m_branches.push_back(made);
        // Ownership travels with the parked parts while the settings list only the pointer, as for
        // a new test.
        parked.m_branches.push_back(std::move(branch));
        Do(document, std::make_unique<CEditElementCommand>(Document(document), *par, CElementSettings::Of(*par),
                                                           std::move(after), std::move(parked),
                                                           QObject::tr("Edit par")));
        return QJSValue(SequenceId(*made, document));
    });
}

QJSValue CScriptBridge::removeBranch(int id, const QJSValue& indexValue)
{
    return Guard([&] {
        auto* par = dynamic_cast<CParTag*>(&Element(id));
        if (!par)
            throw CScriptRefusal(QStringLiteral("removeBranch"), QStringLiteral("only a par has branches"));
        const std::size_t index = IndexArgument(QStringLiteral("index"), indexValue, par->m_branches.size() - 1);
        // The two branches a new par starts with are also its minimum, so removal needs at least
        // three.
        if (par->m_branches.size() <= 2)
            throw CScriptRefusal(QStringLiteral("removeBranch"), QStringLiteral("a par keeps at least two branches"));
        if (!par->m_branches[index]->m_elements.empty())
            throw CScriptRefusal(QStringLiteral("removeBranch"),
                                 QStringLiteral("only a branch without elements can be removed"));
        const int document = DocumentOf(id);
        CElementSettings after = CElementSettings::Of(*par);
        // Only the pointer leaves the copied settings here; the par itself changes when the
        // command is carried out.
        after.m_branches.erase(after.m_branches.begin() + static_cast<std::ptrdiff_t>(index));
        Do(document, std::make_unique<CEditElementCommand>(Document(document), *par, CElementSettings::Of(*par),
                                                           std::move(after), CParkedParts{},
                                                           QObject::tr("Edit par")));
        return QJSValue();
    });
}

CTestTag& CScriptBridge::Test(int id, CTag** consultOut)
{
    auto* item = m_tests.Find(id);
    // Both the handle and the noted consult are needed; a handle without its consult is treated as
    // gone.
    const auto consult = item ? m_testConsults.find(item->m_pObject) : m_testConsults.end();
    if (!item || consult == m_testConsults.end())
        throw CScriptRefusal(QStringLiteral("test"), QStringLiteral("no longer in the script"));
    auto& owner = static_cast<CConsultTag&>(*consult->second);
    // The order matters: whether the consult is live is decided from its address alone, and its
    // tests are read only after that, as a consult that is gone may no longer be in memory. The
    // test must then still be in the list, because a settings change can take it out.
    const bool held = m_elements.IsLive(&owner) &&
                      std::any_of(owner.m_tests.begin(), owner.m_tests.end(),
                                  [&](const auto& test) { return test.get() == item->m_pObject; });
    if (!held)
        throw CScriptRefusal(QStringLiteral("test"), QStringLiteral("no longer in the script"));
    *consultOut = &owner;
    return *item->m_pObject;
}

QJSValue CScriptBridge::testGet(int id, const QString& field)
{
    return Guard([&]() -> QJSValue {
        CTag* consult = nullptr;
        CTestTag& test = Test(id, &consult);
        if (field == QLatin1String("value"))
            return Text(test.m_strValue);
        // The body gets a handle as a sequence, so its elements are reached with the same calls as
        // any other sequence.
        if (field == QLatin1String("sequence"))
            return SequenceId(test.m_body, m_tests.Find(id)->m_nDocument);
        return QJSValue(QJSValue::UndefinedValue);
    });
}

QJSValue CScriptBridge::testSet(int id, const QString& field, const QJSValue& value)
{
    return Guard([&] {
        CTag* consult = nullptr;
        CTestTag& test = Test(id, &consult);
        if (field != QLatin1String("value"))
            throw CScriptRefusal(field, QStringLiteral("cannot be changed on a test"));
        const std::string text = TextArgument(field, value);
        if (text.empty())
            throw CScriptRefusal(field, QStringLiteral("must not be empty"));
        CheckRefusal(field, FieldRules::AttributeText(Text(text)));
        // The test itself is skipped, so writing back its present value is not refused as a
        // duplicate.
        for (const auto& other : static_cast<CConsultTag*>(consult)->m_tests)
            if (other.get() != &test && other->m_strValue == text)
                throw CScriptRefusal(field, QStringLiteral("already tested"));
        // Uses the command that replaces found text. It wants the place described as a search
        // would report it: the consult, the test within it, the kind of field and the text there
        // now.
        CSearchField where;
        where.m_pElement = consult;
        where.m_pHolder = &test;
        where.m_eKind = ESearchField::Value;
        where.m_text = test.m_strValue;
        const int document = m_tests.Find(id)->m_nDocument;
        Do(document, std::make_unique<CReplaceTextCommand>(Document(document), where, text));
        return QJSValue();
    });
}

// ---- Files ----

void CScriptBridge::log(const QString& text)
{
    // Without a receiver the text is dropped. Logging does not pass through Guard, so it neither
    // stops an overdue script nor clears m_leaving.
    if (m_output)
        m_output(text);
}

QJSValue CScriptBridge::files(const QString& folder, const QString& pattern)
{
    return Guard([&] {
        const QDir dir(folder);
        if (!dir.exists())
            throw CScriptRefusal(QStringLiteral("files"), QStringLiteral("no folder %1").arg(folder));
        // An empty pattern means all files. Folders are left out and not entered, and sorting by
        // name gives the script a steady order.
        const QStringList names =
            dir.entryList(QStringList{pattern.isEmpty() ? QStringLiteral("*") : pattern}, QDir::Files, QDir::Name);
        QJSValue list = m_engine.newArray(static_cast<uint>(names.size()));
        // Each name is joined to the folder as given, so the results can be passed on to open or
        // readText directly.
        for (qsizetype i = 0; i < names.size(); ++i)
            list.setProperty(static_cast<quint32>(i), dir.filePath(names[i]));
        return list;
    });
}

QJSValue CScriptBridge::readText(const QString& path)
{
    return Guard([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw CScriptRefusal(QStringLiteral("readText"), QStringLiteral("%1: %2").arg(path, file.errorString()));
        // Read whole and taken as UTF-8; bytes that are not valid UTF-8 come out as replacement
        // characters.
        return QJSValue(QString::fromUtf8(file.readAll()));
    });
}

QJSValue CScriptBridge::writeText(const QString& path, const QString& text)
{
    return Guard([&] {
        QFile file(path);
        // write may only fill a buffer, so the flush is part of the condition: an error such as a
        // full disk is then reported to the script and not lost when the file closes.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
            !file.flush())
            throw CScriptRefusal(QStringLiteral("writeText"), QStringLiteral("%1: %2").arg(path, file.errorString()));
        return QJSValue();
    });
}
