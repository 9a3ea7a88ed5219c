#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QJSValue>
#include <QObject>
#include <QString>

enum class ENameRefusal;
class CAgentSystem;
class CBackgroundPage;
class CEditorDocument;
class CSeqTag;
class CSpot;
class CTag;
class CTestTag;
class QJSEngine;
class QUndoCommand;

// Handles that a script holds for objects of a document: a number per object,
// valid while the object stands in its document. The script's wrappers keep
// only the number, so a removed element or a closed document refuses to be
// used instead of pointing at freed memory.
template <class T>
class CHandleTable {
public:
    struct CItem {
        T* m_pObject;
        int m_nDocument;
        bool m_bLive;
        std::size_t m_nHint;   // where the object last stood in its list
    };

    // The handle of an object just found in its document. An object that
    // left its document is never given its old handle again, even when it
    // comes back with an undo: its memory may by then hold another one.
    int Id(T* object, int document)
    {
        auto [place, fresh] = m_ids.try_emplace(object, static_cast<int>(m_items.size()));
        if (!fresh && !m_items[static_cast<std::size_t>(place->second)].m_bLive) {
            place->second = static_cast<int>(m_items.size());
            fresh = true;
        }
        if (fresh)
            m_items.push_back({object, document, true, 0});
        return place->second;
    }
    // The object left its document.
    void Drop(const T* object)
    {
        const auto place = m_ids.find(const_cast<T*>(object));
        if (place != m_ids.end())
            m_items[static_cast<std::size_t>(place->second)].m_bLive = false;
    }
    // An object that left and came back within one change: a moved element.
    void Revive(const T* object)
    {
        const auto place = m_ids.find(const_cast<T*>(object));
        if (place != m_ids.end())
            m_items[static_cast<std::size_t>(place->second)].m_bLive = true;
    }
    // Every object of a closed document.
    void DropAll(int document)
    {
        for (CItem& item : m_items)
            if (item.m_nDocument == document)
                item.m_bLive = false;
    }
    bool IsLive(const T* object) const
    {
        const auto place = m_ids.find(const_cast<T*>(object));
        return place != m_ids.end() && m_items[static_cast<std::size_t>(place->second)].m_bLive;
    }
    CItem* Find(int id)
    {
        if (id < 0 || static_cast<std::size_t>(id) >= m_items.size())
            return nullptr;
        return &m_items[static_cast<std::size_t>(id)];
    }
    bool IsEmpty() const { return m_items.empty(); }

private:
    std::vector<CItem> m_items;
    std::unordered_map<T*, int> m_ids;
};

// What a script reaches of Korvel: the native half of the `korvel` object.
// The script-side half (ScriptPrelude) wraps these handles in documents,
// sequences, elements and records with properties. Every change goes
// through the editor document's commands, with the refusals of the dialogs
// and the managers; a refused value throws a JavaScript error that names
// the field and the reason, and changes nothing.
//
// A document of the editor given with SetEditorDocument is changed in one
// run: its steps are done at once and kept here, so that the script can
// undo its own steps, and Finish() hands them to the editor's undo stack
// as one step, or takes them all back.
class CScriptBridge : public QObject {
    Q_OBJECT
public:
    CScriptBridge(QJSEngine& engine, std::string appFolder, QObject* parent = nullptr);
    ~CScriptBridge() override;

    void SetEditorDocument(CEditorDocument* document, const QString& runName);
    // Ends the run on the editor's document: kept as one undo step ("Run
    // NAME"), or, when `keep` is false, every step of it undone.
    void Finish(bool keep);
    // Asked at every call into the API; true stops the script.
    void SetStopCheck(std::function<bool()> stop) { m_stop = std::move(stop); }
    // Where console.log writes.
    void SetOutput(std::function<void(const QString&)> output) { m_output = std::move(output); }

    // ---- Called by the prelude ----
    Q_INVOKABLE void log(const QString& text);
    Q_INVOKABLE QJSValue files(const QString& folder, const QString& pattern);
    Q_INVOKABLE QJSValue readText(const QString& path);
    Q_INVOKABLE QJSValue writeText(const QString& path, const QString& text);

    Q_INVOKABLE QJSValue open(const QString& path);
    Q_INVOKABLE QJSValue newDocument();
    Q_INVOKABLE QJSValue editorDocument();
    Q_INVOKABLE QJSValue docGet(int document, const QString& field);
    Q_INVOKABLE QJSValue save(int document, const QString& path, bool force);
    Q_INVOKABLE QJSValue convert(int document, const QString& path, bool force);
    Q_INVOKABLE QJSValue problems(int document);
    Q_INVOKABLE QJSValue undo(int document);
    Q_INVOKABLE QJSValue redo(int document);
    Q_INVOKABLE QJSValue close(int document);
    Q_INVOKABLE QJSValue addAgent(int document, const QJSValue& settings);
    Q_INVOKABLE QJSValue addPage(int document, const QString& ref);
    Q_INVOKABLE QJSValue addSpot(int document, const QJSValue& name, const QJSValue& x, const QJSValue& y);
    Q_INVOKABLE QJSValue removeRecord(int document, const QString& kind, const QJSValue& record);

    Q_INVOKABLE QJSValue recordGet(const QString& kind, int record, const QString& field);
    Q_INVOKABLE QJSValue recordSet(const QString& kind, int record, const QString& field, const QJSValue& value);

    Q_INVOKABLE int seqLength(int sequence);
    // -1 outside the sequence.
    Q_INVOKABLE int seqAt(int sequence, double index);
    Q_INVOKABLE QJSValue seqOwner(int sequence);
    Q_INVOKABLE QJSValue seqInsert(int sequence, const QJSValue& index, const QString& kind,
                                   const QJSValue& settings);
    Q_INVOKABLE QJSValue seqRemove(int sequence, const QJSValue& index);
    Q_INVOKABLE QJSValue seqMove(int sequence, const QJSValue& index, int to, const QJSValue& toIndex);

    Q_INVOKABLE QJSValue elementParent(int element);
    Q_INVOKABLE QJSValue elementIndex(int element);
    Q_INVOKABLE QJSValue elementStage(int element);
    Q_INVOKABLE QJSValue elementGet(int element, const QString& field);
    Q_INVOKABLE QJSValue elementSet(int element, const QString& field, const QJSValue& value);
    Q_INVOKABLE QJSValue addTest(int element, const QJSValue& value);
    Q_INVOKABLE QJSValue removeTest(int element, const QJSValue& index);
    Q_INVOKABLE QJSValue addBranch(int element);
    Q_INVOKABLE QJSValue removeBranch(int element, const QJSValue& index);
    Q_INVOKABLE QJSValue testGet(int test, const QString& field);
    Q_INVOKABLE QJSValue testSet(int test, const QString& field, const QJSValue& value);

private:
    struct CDocumentSlot;
    template <class F>
    QJSValue Guard(F&& body);
    CDocumentSlot& Slot(int document);
    CEditorDocument& Document(int document);
    int Adopt(CEditorDocument* document, std::unique_ptr<CEditorDocument> owned);
    void Watch(int document);
    void DropWithin(CTag& element);
    void ReviveWithin(CTag& element);

    CTag& Element(int element);
    CSeqTag& Sequence(int sequence);
    CTestTag& Test(int test, CTag** consult);
    // What the script holds for an element: its handle and, in the low
    // bits, its kind (ScriptKindIndex), so that a wrapper is made without
    // asking for the kind.
    int ElementId(CTag& element, int document);
    CHandleTable<CTag>::CItem* ElementItem(int element) { return m_elements.Find(element >> kKindBits); }
    int SequenceId(CSeqTag& sequence, int document) { return m_sequences.Id(&sequence, document); }
    int DocumentOf(int element);
    CTag* OwnerOf(CSeqTag& sequence, int document);

    void Do(int document, std::unique_ptr<QUndoCommand> command);
    void ForgetUndoneSteps();
    QJSValue ElementValue(CTag& element, int document, const QString& field);
    QJSValue RecordValue(const QString& kind, int record, const QString& field);
    void CheckRefusal(const QString& field, const QString& refusal);
    void CheckName(const QString& field, ENameRefusal refusal, const std::string& name);

    static constexpr int kKindBits = 4;

    QJSEngine& m_engine;
    std::string m_strAppFolder;
    std::vector<std::unique_ptr<CDocumentSlot>> m_documents;
    CHandleTable<CTag> m_elements;
    CHandleTable<CSeqTag> m_sequences;
    CHandleTable<CAgentSystem> m_agents;
    CHandleTable<CBackgroundPage> m_pages;
    CHandleTable<CSpot> m_spots;
    CHandleTable<CTestTag> m_tests;
    std::unordered_map<CTestTag*, CTag*> m_testConsults;   // the consult each test was found in
    std::function<bool()> m_stop;
    std::function<void(const QString&)> m_output;
    bool m_bEmotionsLoaded = false;
    // Elements taken out during the present call: one that comes back in
    // the same call was moved and keeps its handle.
    std::vector<const CTag*> m_leaving;

    // The run on the editor's document.
    int m_nEditorDocument = -1;
    QString m_strRunName;
    std::vector<std::unique_ptr<QUndoCommand>> m_runSteps;
    std::vector<std::unique_ptr<QUndoCommand>> m_runUndone;
};
