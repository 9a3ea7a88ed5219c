#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include "generator/PreviewPage.h"

class CEditorDocument;
class CKorvelApp;
class CPageVariablesPanel;
class CPlaybackMark;
class CPreviewView;
class CSeqTag;
class CTag;
class QDockWidget;
class QTemporaryDir;

// Plays the open script beside the canvas without touching the script's
// folder: the page is generated into a private folder, with a start at any
// element, and shown in a presentation panel of its own while the canvas
// stays in view and marks the element the page reports playing. Live
// preview plays again after every edit; the page variables are read and
// set while it plays.
class CPreviewSession : public QObject {
    Q_OBJECT
public:
    explicit CPreviewSession(CKorvelApp& app);
    ~CPreviewSession() override;

    // Generates the page and plays it from `start`, from the beginning for
    // none. False when the preview cannot be shown or the page not written.
    bool Start(const CTag* start);
    // F5: from the start, or again from where the running preview started.
    void ConvertAndPreview();
    // Shift+F5: from the selected box, or from the start without one.
    void PreviewFromHere();

    // Whether the presentation panel shows a page of this session.
    bool Running() const { return m_bRunning; }
    // The view in the presentation panel; null before the first start.
    CPreviewView* View() const { return m_pViewWidget ? m_pView : nullptr; }
    QDockWidget* PresentationPanel() const { return m_pPresentationDock; }
    // The private folder the page goes to; empty before the first start.
    QString Folder() const;
    // The element each playing switch is at: one, or one per par branch.
    std::vector<const CTag*> PlayedElements() const;
    bool LivePreview() const;
    CPageVariablesPanel* VariablesPanel() const { return m_pPanel; }

    // The page variable's value in the page as a text, for each name;
    // an unset variable is missing.
    void ReadPageVariables(const QStringList& names,
                           std::function<void(const QMap<QString, QString>& values)> done);
    // Sets the variable in the page shown, read as a test's value is.
    void SetPageVariable(const QString& name, const QString& value);

    // The values a start sets, kept in the editor's settings per script.
    QMap<QString, QString> InitialValues() const;
    void SetInitialValue(const QString& name, const QString& value);

signals:
    // A page was loaded into the preview.
    void started();
    // PlayedElements changed.
    void progressed();
    // The stage reports that nothing more happens.
    void ended();

private:
    void OnConsoleMessage(const QString& message);
    void OnProgress(int variable, int caseNumber);
    // Stops the page and forgets what it played; the panel stays.
    void Stop();
    CPreviewView* EnsureView();
    void NoteEdit();
    void OnScriptChanged();
    void ShowProgressInStatusBar();
    QString ScriptKey() const;
    QString ContentAddress(const CPreviewPage& page) const;
    bool WritePage(const CPreviewPage& page);

    CKorvelApp& m_app;
    CEditorDocument& m_editor;
    std::unique_ptr<QTemporaryDir> m_folder;
    CPlaybackMap m_map;
    std::map<int, const CTag*> m_played;   // by case variable
    const CTag* m_pStart = nullptr;        // of the running preview
    bool m_bRunning = false;
    CPreviewView* m_pView = nullptr;       // the widget below, owned by its panel
    QPointer<QWidget> m_pViewWidget;
    QDockWidget* m_pPresentationDock = nullptr;   // owned by the frame
    CPlaybackMark* m_pMark = nullptr;      // child of the canvas
    QDockWidget* m_pDock = nullptr;        // owned by the frame
    CPageVariablesPanel* m_pPanel = nullptr;
    // What the edits since the last change notice touched.
    const CTag* m_pEdited = nullptr;
    bool m_bEditTouchedElement = false;
    const CSeqTag* m_pRemovedFrom = nullptr;
    std::size_t m_nRemovedAt = 0;
};
