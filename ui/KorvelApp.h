#pragma once
#include <memory>
#include <string>

#include <QObject>
#include <QStringList>

#include "editing/DialogRunner.h"
#include "model/KorvelDoc.h"
#include "ui/ActionKind.h"
#include "xalo/DocumentFile.h"

class CBrowserLauncher;
class CCanvasEditing;
class CEditorDocument;
class CKorvelView;
class CMainFrame;
class CPreviewSession;
class CPreviewView;
class CScriptView;
class CWorkGuard;
class QDockWidget;
class QWidget;

// Where the settings and the recent-file list are kept.
inline constexpr const char* kSettingsOrganization = "Korvel";
inline constexpr const char* kSettingsApplication = "Korvel";
// The filters of the Open and Save As dialogs, the first one chosen.
inline constexpr const char* kFileFilter = "Korvel scripts (*.xlo);;All files (*)";

// The application: one document, the main window and its three views, and
// the commands that act on them.
class CKorvelApp : public QObject {
    Q_OBJECT
public:
    // `programFolder` ends with '/'. Without a runner the dialogs are shown
    // to the user.
    explicit CKorvelApp(std::string programFolder, CDialogRunner* runner = nullptr);
    ~CKorvelApp() override;

    // Starts up with a new document, or with `fileToOpen` when it is not
    // empty. False when that fails and the program has to end.
    bool InitInstance(const QString& fileToOpen);

    CKorvelDoc& Document() const;
    // The open script with its file, undo stack and change signals.
    CEditorDocument& EditorDocument() const { return *m_editor; }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    CKorvelView* CanvasView() const { return m_pCanvas; }
    // The Edit commands and context menus of the canvas's boxes.
    CCanvasEditing* CanvasEditing() const { return m_pCanvasEditing; }
    CScriptView* ScriptView() const { return m_pScriptView; }
    // Null while no presentation is shown.
    CPreviewView* PreviewView() const { return m_preview.get(); }
    // Preview from here, live preview and the page variables.
    CPreviewSession* PreviewSession() const { return m_pPreviewSession; }
    // The editing view the preview returns to.
    QWidget* CurrentMainView() const { return m_pCurrentMainView; }
    QStringList RecentFiles() const { return m_recentFiles; }
    // Recovery copies, their offer at start, backups and Tools > Options.
    CWorkGuard* WorkGuard() const { return m_pWorkGuard; }

    void OnFileNew();
    void OnFileOpen();
    // Closes the document (asking to save its changes) and starts a new one.
    void OnFileClose();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Opens a file after asking to save the changes of the open one.
    bool OpenDocumentFile(const QString& path);
    void OnAppAbout();
    void OnRepaint();
    void OnToggleXalo();
    void OnConvertScript();
    void OnBackToEditor();
    void OnRefreshPresentation();
    // Opens the user guide in the system's browser.
    void OnHelpUserGuide();
    void OnAgentManager();
    void OnBackgroundManager();
    void OnSpotManager();
    // Asks whether to save a modified document; false when the user cancels
    // or the save fails.
    bool SaveModified();

private:
    void CreateFrame();
    void WireCommands();
    void WireCopyCommand();
    void UpdateCopyCommand();
    void WireCanvasCommands();
    void InsertOnCanvas(ActionKind kind);
    void WireUndo();
    void WireProblemsPanel();
    bool OpenFile(const QString& path);
    void StartNewDocument();
    bool SaveTo(const QString& path);
    bool KeepBackupOf(const QString& path);
    QString OpenFolder() const;
    void RememberFolder(const QString& path);
    // Repaints the canvas and sets the Copy command after an opening, got
    // through or not, or a new script.
    void RefreshViews();
    void SwitchMainView();
    void RestoreWindowState();
    void StoreWindowState();
    bool CloseFrame();
    void ShowOpenReport(const COpenReport& report);
    void ShowPreview(const std::string& folder);
    QString BuiltInLaunchPage() const;
    void ShowMessage(const QString& text);
    QString DocumentName() const;
    void UpdateTitle();
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);
    void StoreRecentFiles();

    std::string m_strProgramFolder;
    std::unique_ptr<CDialogRunner> m_ownRunner;
    CDialogRunner* m_pRunner;
    QStringList m_recentFiles;
    std::unique_ptr<CEditorDocument> m_editor;
    std::unique_ptr<CMainFrame> m_frame;
    CKorvelView* m_pCanvas = nullptr;        // owned by the frame
    CCanvasEditing* m_pCanvasEditing = nullptr;   // child of the canvas
    CScriptView* m_pScriptView = nullptr;    // owned by the frame
    QDockWidget* m_pProblemsDock = nullptr;  // owned by the frame
    std::unique_ptr<CPreviewView> m_preview; // shown in the frame while it exists
    CBrowserLauncher* m_pGuideLauncher;      // child of the application
    CWorkGuard* m_pWorkGuard = nullptr;      // child of the application
    CPreviewSession* m_pPreviewSession = nullptr;   // child of the application
    QWidget* m_pCurrentMainView = nullptr;
    QWidget* m_pOtherMainView = nullptr;
};
