#include "ui/KorvelApp.h"

#include <new>
#include <optional>

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSettings>
#include <QToolBar>
#include <QUndoStack>

#include "dialogs/AboutDlg.h"
#include "dialogs/AgentListDlg.h"
#include "dialogs/BackgroundPageListDlg.h"
#include "dialogs/ErrorDialog.h"
#include "dialogs/OverwriteDlg.h"
#include "dialogs/ScriptConvertedDlg.h"
#include "dialogs/SettingsDialogs.h"
#include "dialogs/SpotManagerDlg.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "editing/RecoveryStore.h"
#include "generator/EmotionFileReader.h"
#include "generator/PresentationWriter.h"
#include "textio/FileError.h"
#include "textio/TextFile.h"
#include "ui/BrowserLauncher.h"
#include "ui/CanvasEditing.h"
#include "ui/Appearance.h"
#include "ui/CommandTable.h"
#include "ui/FindBar.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/ModePanel.h"
#include "ui/PictureExport.h"
#include "ui/OverviewStrip.h"
#include "ui/ScriptTools.h"
#include "ui/OverviewStrip.h"
#include "ui/ProblemsPanel.h"
#include "ui/PreviewSession.h"
#include "ui/PreviewView.h"
#include "ui/ScriptView.h"
#include "ui/ZoomCommands.h"
#include "ui/ScriptedEdits.h"
#include "ui/WorkGuard.h"
#include "xalo/DocumentFile.h"

// Resources of a static library are not linked in unless something
// refers to them.
static void InitResources() { Q_INIT_RESOURCE(korvel); }

namespace {

constexpr int kRecentFileCount = 6;
const char* const kRecentGroup = "Recent File List";
const char* const kLastFolderKey = "Settings/LastFolder";
const char* const kGeometryKey = "Window/Geometry";
const char* const kStateKey = "Window/State";
const char* const kProblemsKey = "View/Problems";
const char* const kSpeechKey = "View/Speech";
const char* const kStatusBarKey = "Window/StatusBar";
const char* const kBoxContentsKey = "View/BoxContents";
const char* const kAppTitle = "Korvel";
const char* const kUserGuideName = "user-guide.html";
const char* const kLaunchPageResource = ":/preview/launch-frameset.html";

// A QSettings cannot be copied; returning the temporary directly builds it in the caller's place.
QSettings Settings() { return QSettings(kSettingsOrganization, kSettingsApplication); }

// True for "/" and, on Windows, for the root of a drive such as "C:/".
bool IsRootFolder(const std::string& folder)
{
    return QDir(PathFromBytes(folder)).isRoot();
}

}  // namespace

CKorvelApp::CKorvelApp(std::string programFolder, CDialogRunner* runner)
    : m_strProgramFolder(std::move(programFolder)), m_pRunner(runner),
      m_pGuideLauncher(new CBrowserLauncher(this))
{
    InitResources();
    connect(m_pGuideLauncher, &CBrowserLauncher::failed, this, [this](const QString& guide) {
        ShowMessage(tr("No web browser could be started to show the user guide. It is at: %1")
                        .arg(QDir::toNativeSeparators(guide)));
    });
    if (!m_pRunner) {
        m_ownRunner = std::make_unique<CQtDialogRunner>();
        m_pRunner = m_ownRunner.get();
    }
}

CKorvelApp::~CKorvelApp()
{
    m_preview.reset();
    m_frame.reset();
}

CKorvelDoc& CKorvelApp::Document() const { return m_editor->Doc(); }

bool CKorvelApp::InitInstance(const QString& fileToOpen)
{
    {
        QSettings settings = Settings();
        settings.beginGroup(kRecentGroup);
        for (int i = 1; i <= kRecentFileCount; ++i) {
            const QString path = settings.value(QString("File%1").arg(i)).toString();
            if (!path.isEmpty())
                m_recentFiles << path;
        }
    }

    // Every opening reads the definition files from the program folder.
    m_editor = std::make_unique<CEditorDocument>(m_strProgramFolder);
    CreateFrame();
    m_pWorkGuard = new CWorkGuard(*m_editor, *m_frame, *m_pCanvas, *m_pRunner,
                                  CRecoveryStore::DefaultFolder(), this);
    connect(m_pWorkGuard, &CWorkGuard::saveRequested, this, [this] { OnFileSave(); });
    connect(m_editor.get(), &CEditorDocument::pathChanged, this, &CKorvelApp::UpdateTitle);
    connect(m_editor.get(), &CEditorDocument::modifiedChanged, m_frame.get(),
            &QWidget::setWindowModified);
    UpdateTitle();

    // A named script that cannot be read has been reported; the editor
    // goes on with a new document rather than leaving the author with none.
    if (!fileToOpen.isEmpty())
        OpenFile(fileToOpen);

    RestoreWindowState();
    m_frame->show();

    const std::vector<std::string> problems = LoadEmotionFiles(m_strProgramFolder);
    if (!problems.empty()) {
        QStringList lines;
        for (const std::string& problem : problems)
            lines << TextFromBytes(problem);
        ShowMessage(lines.join('\n'));
    }

    m_pCurrentMainView = m_pCanvas;
    m_pScriptView = new CScriptView(*m_editor);
    m_frame->AddView(m_pScriptView);
    m_pOtherMainView = m_pScriptView;
    // Once the window shows: the work of editors that did not close.
    m_pWorkGuard->OfferRecovery();
    StartScriptedEditsIfAsked(*m_editor, *m_pWorkGuard);
    WireCopyCommand();
    RefreshViews();
    return true;
}

void CKorvelApp::CreateFrame()
{
    m_frame = std::make_unique<CMainFrame>();
    m_pCanvas = new CKorvelView(*m_editor, *m_pRunner);
    m_frame->AddView(m_pCanvas);
    m_pCanvasEditing = new CCanvasEditing(*m_pCanvas, *m_pRunner);
    m_pCanvasEditing->WireCommands(*m_frame);
    connect(m_pCanvas, &CKorvelView::agentListRequested, this, &CKorvelApp::OnAgentManager);
    connect(m_pCanvas, &CKorvelView::pageListRequested, this, &CKorvelApp::OnBackgroundManager);
    m_frame->SetRecentFiles(m_recentFiles);
    m_frame->SetCloseGuard([this] { return CloseFrame(); });
    connect(m_frame.get(), &CMainFrame::recentFileChosen, this,
            [this](const QString& path) { OpenDocumentFile(path); });
    connect(m_frame.get(), &CMainFrame::filesDropped, this, [this](const QStringList& paths) {
        m_frame->activateWindow();
        OpenDocumentFile(paths.front());
    });
    WireCommands();
}

void CKorvelApp::WireCommands()
{
    const struct {
        int id;
        void (CKorvelApp::*handler)();
    } commands[] = {
        {ID_FILE_NEW, &CKorvelApp::OnFileNew},
        {ID_FILE_OPEN, &CKorvelApp::OnFileOpen},
        {ID_FILE_CLOSE, &CKorvelApp::OnFileClose},
        {ID_HELP_USER_GUIDE, &CKorvelApp::OnHelpUserGuide},
        {ID_APP_ABOUT, &CKorvelApp::OnAppAbout},
        {ID_REPAINT, &CKorvelApp::OnRepaint},
        {ID_TOGGLE_XALO, &CKorvelApp::OnToggleXalo},
        {ID_CONVERT_SCRIPT, &CKorvelApp::OnConvertScript},
        {ID_BACK_TO_EDITOR, &CKorvelApp::OnBackToEditor},
        {ID_REFRESH_PRESENTATION, &CKorvelApp::OnRefreshPresentation},
    };
    for (const auto& command : commands)
        m_frame->Handle(command.id, [this, handler = command.handler] { (this->*handler)(); });
    m_frame->Handle(ID_FILE_SAVE, [this] { OnFileSave(); });
    m_frame->Handle(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    m_frame->Handle(ID_FILE_EXPORT_PICTURE, [this] { ExportPicture(*m_pCanvas, *m_pRunner, m_frame.get()); });
    m_frame->Handle(ID_APP_EXIT, [this] { m_frame->close(); });
    m_frame->Handle(ID_AGENT_MANAGER, [this] { OnAgentManager(); });
    m_frame->Handle(ID_BACKGROUND_MANAGER, [this] { OnBackgroundManager(); });
    m_frame->Handle(ID_SPOT_MANAGER, [this] { OnSpotManager(); });
    // Find works on the canvas, which comes back first if another view is shown.
    auto* findBar = new CFindBar(*m_pCanvas, *m_editor);
    m_frame->AddBarAboveViews(findBar);
    const auto onCanvas = [this](std::function<void()> find) {
        return [this, find] {
            OnBackToEditor();
            if (m_pCurrentMainView != m_pCanvas)
                SwitchMainView();
            find();
        };
    };
    m_frame->Handle(ID_EDIT_FIND, onCanvas([findBar] { findBar->Open(); }));
    m_frame->Handle(ID_EDIT_FIND_NEXT, onCanvas([findBar] { findBar->FindNext(); }));
    m_frame->Handle(ID_EDIT_FIND_PREVIOUS, onCanvas([findBar] { findBar->FindPrevious(); }));
    WireCanvasCommands();
    WireUndo();
    WireProblemsPanel();
    WireZoomCommands(*m_frame, *m_pCanvas);
    WireAppearance(*m_frame);
    AddOverviewDock(*m_frame, *m_pCanvas, *m_editor);
    m_pPreviewSession = new CPreviewSession(*this);
    new CScriptTools(*m_frame, *m_editor, *m_pRunner, m_strProgramFolder);
}

// The information panel's toggle, and the Insert menu: each command picks
// its kind in the mode panel and puts the canvas into Action mode, so that
// the next click on the canvas inserts it.
void CKorvelApp::WireCanvasCommands()
{
    QAction* information = m_frame->Action(ID_VIEW_INFORMATION);
    m_frame->Handle(ID_VIEW_INFORMATION, [this] { m_pCanvas->SetPanelShown(!m_pCanvas->PanelShown()); });
    information->setChecked(m_pCanvas->PanelShown());
    connect(m_pCanvas, &CKorvelView::panelShownChanged, information, &QAction::setChecked);
    // Box contents stay as the author left them, from one run to the next.
    QAction* contents = m_frame->Action(ID_VIEW_BOX_CONTENTS);
    contents->setCheckable(true);
    contents->setChecked(Settings().value(kBoxContentsKey, false).toBool());
    m_pCanvas->SetBoxContents(contents->isChecked());
    m_frame->Handle(ID_VIEW_BOX_CONTENTS, [this, contents] {
        m_pCanvas->SetBoxContents(contents->isChecked());
        Settings().setValue(kBoxContentsKey, contents->isChecked());
    });
    // Speech in the preview; the preview reads the same setting at every
    // utterance, so the change is heard from the next sentence on.
    QAction* speech = m_frame->Action(ID_VIEW_SPEECH);
    speech->setCheckable(true);
    speech->setChecked(Settings().value(kSpeechKey, true).toBool());
    m_frame->Handle(ID_VIEW_SPEECH, [speech] { Settings().setValue(kSpeechKey, speech->isChecked()); });
    // Where a click or a drop would land.
    connect(m_pCanvas, &CKorvelView::placeDescribed, m_frame.get(), &CMainFrame::ShowPassingMessage);

    m_frame->Handle(ID_NEW_ACTION, [this] {
        const std::optional<EElementKind> kind = KindNamed(ChooseNewAction(m_frame.get(), *m_pRunner).toStdString());
        if (const std::optional<ActionKind> action = kind ? ActionKindInserting(*kind) : std::nullopt)
            InsertOnCanvas(*action);
    });
    m_frame->Handle(ID_NEW_WAITING, [this] { InsertOnCanvas(ActionKind::Wait); });
    m_frame->Handle(ID_NEW_BRANCH, [this] { InsertOnCanvas(ActionKind::Consult); });
    m_frame->Handle(ID_NEW_PARALLELISM, [this] { InsertOnCanvas(ActionKind::Parallel); });
    // Each entry is there while its kind can be made: waits, consults and
    // pars need nothing. New Action's chooser offers kinds that need
    // nothing as well, so it is always there; an agent's kind chosen
    // before an agent and a page are current is refused with the reason.
    const auto enableInsertMenu = [this] {
        const struct {
            int id;
            ActionKind kind;
        } entries[] = {{ID_NEW_WAITING, ActionKind::Wait},
                       {ID_NEW_BRANCH, ActionKind::Consult},
                       {ID_NEW_PARALLELISM, ActionKind::Parallel}};
        for (const auto& entry : entries)
            m_frame->Action(entry.id)->setEnabled(m_pCanvas->KindAvailable(entry.kind));
    };
    connect(m_pCanvas, &CKorvelView::actionAvailabilityChanged, this, enableInsertMenu);
    enableInsertMenu();
}

void CKorvelApp::InsertOnCanvas(ActionKind kind)
{
    OnBackToEditor();
    if (m_pCurrentMainView != m_pCanvas)
        SwitchMainView();
    m_pCanvas->ChooseActionKind(kind);
}

// View > Problems: a panel below the views, shown or not as the author left
// it. A double click on a problem selects its element on the canvas.
void CKorvelApp::WireProblemsPanel()
{
    auto* panel = new CProblemsPanel(*m_editor);
    m_pProblemsDock = new QDockWidget(tr("Problems"), m_frame.get());
    m_pProblemsDock->setObjectName("Problems");
    m_pProblemsDock->setWidget(panel);
    m_frame->addDockWidget(Qt::BottomDockWidgetArea, m_pProblemsDock);
    // A few lines high at first: the canvas keeps most of the window.
    m_frame->resizeDocks({m_pProblemsDock}, {120}, Qt::Vertical);
    QAction* problems = m_frame->Action(ID_VIEW_PROBLEMS);
    problems->setCheckable(true);
    m_frame->Handle(ID_VIEW_PROBLEMS, [this, problems] { m_pProblemsDock->setVisible(problems->isChecked()); });
    // The dock's own toggle follows what the author did, its close button
    // included; the window going away with the dock shown changes nothing.
    connect(m_pProblemsDock->toggleViewAction(), &QAction::toggled, problems,
            [frame = m_frame.get(), problems](bool shown) {
        problems->setChecked(shown);
        if (frame->isVisible())
            Settings().setValue(kProblemsKey, shown);
    });
    connect(panel, &CProblemsPanel::elementChosen, this, [this](const CTag* element) {
        OnBackToEditor();
        if (m_pCurrentMainView != m_pCanvas)
            SwitchMainView();
        // The problems point into the editor's own script.
        m_pCanvas->SelectAndReveal(const_cast<CTag&>(*element));
        m_pCanvas->setFocus();
    });
}

// Undo and Redo name the command they would undo or redo. A drag in
// progress goes back first: its element is out of the tree meanwhile.
void CKorvelApp::WireUndo()
{
    QUndoStack* stack = m_editor->UndoStack();
    QAction* undo = m_frame->Action(ID_EDIT_UNDO);
    QAction* redo = m_frame->Action(ID_EDIT_REDO);
    m_frame->Handle(ID_EDIT_UNDO, [this] {
        m_pCanvas->CancelGesture();
        m_editor->Undo();
    });
    m_frame->Handle(ID_EDIT_REDO, [this] {
        m_pCanvas->CancelGesture();
        m_editor->Redo();
    });
    const auto showUndo = [undo, stack] {
        undo->setEnabled(stack->canUndo());
        undo->setText(stack->canUndo() ? tr("&Undo %1").arg(stack->undoText()) : tr("&Undo"));
    };
    const auto showRedo = [redo, stack] {
        redo->setEnabled(stack->canRedo());
        redo->setText(stack->canRedo() ? tr("&Redo %1").arg(stack->redoText()) : tr("&Redo"));
    };
    connect(stack, &QUndoStack::indexChanged, undo, showUndo);
    connect(stack, &QUndoStack::cleanChanged, undo, showUndo);
    connect(stack, &QUndoStack::indexChanged, redo, showRedo);
    connect(stack, &QUndoStack::cleanChanged, redo, showRedo);
    showUndo();
    showRedo();
}

// Edit > Copy copies the selection of the XALO text while that view is
// shown, and the selected boxes while the canvas is.
void CKorvelApp::WireCopyCommand()
{
    m_frame->Handle(ID_EDIT_COPY, [this] {
        if (m_frame->ActiveView() == m_pScriptView)
            m_pScriptView->TextBox()->copy();
        else if (m_frame->ActiveView() == m_pCanvas)
            m_pCanvasEditing->Copy();
    });
    connect(m_pScriptView->TextBox(), &QPlainTextEdit::copyAvailable, this,
            [this] { UpdateCopyCommand(); });
    UpdateCopyCommand();
}

void CKorvelApp::UpdateCopyCommand()
{
    const bool selection = m_frame->ActiveView() == m_pCanvas ||
                           (m_pScriptView && m_frame->ActiveView() == m_pScriptView &&
                            m_pScriptView->TextBox()->textCursor().hasSelection());
    m_frame->Action(ID_EDIT_COPY)->setEnabled(selection);
}

// The window's place and the state of its bars come back as they were
// left; the first run gets the default size, within the screen.
void CKorvelApp::RestoreWindowState()
{
    QSettings settings = Settings();
    if (!m_frame->restoreGeometry(settings.value(kGeometryKey).toByteArray()))
        m_frame->FitToScreen();
    m_frame->restoreState(settings.value(kStateKey).toByteArray());
    const bool problems = settings.value(kProblemsKey, false).toBool();
    m_pProblemsDock->setVisible(problems);
    m_frame->Action(ID_VIEW_PROBLEMS)->setChecked(problems);
    // Whatever was stored, the editor starts without a preview.
    m_frame->PreviewToolBar()->hide();
    // The window is not shown yet, so the bars report nothing: set the View
    // menu's marks from the bars themselves.
    m_frame->Action(ID_VIEW_TOOLBAR)->setChecked(!m_frame->MainToolBar()->isHidden());
    m_frame->Action(ID_VIEW_STATUS_BAR)->setChecked(settings.value(kStatusBarKey, true).toBool());
}

void CKorvelApp::StoreWindowState()
{
    // Runs after the preview has been stopped, so the toolbars are stored as the editor shows them
    // and not as the preview arranged them.
    QSettings settings = Settings();
    settings.setValue(kGeometryKey, m_frame->saveGeometry());
    settings.setValue(kStateKey, m_frame->saveState());
    settings.setValue(kStatusBarKey, m_frame->Action(ID_VIEW_STATUS_BAR)->isChecked());
}

// Closing the window: the presentation stops first, so that the save
// question shows over the script and a cancelled close leaves the editor.
bool CKorvelApp::CloseFrame()
{
    OnBackToEditor();
    if (!SaveModified())
        return false;
    m_pWorkGuard->Closing();
    StoreWindowState();
    return true;
}

// ---- Document life cycle ----

bool CKorvelApp::SaveModified()
{
    if (!m_editor->IsModified())
        return true;
    switch (m_pRunner->AskSaveChanges(m_frame.get(), DocumentName())) {
    case CDialogRunner::SaveChoice::Save: return OnFileSave();
    case CDialogRunner::SaveChoice::Discard: return true;
    case CDialogRunner::SaveChoice::Cancel: return false;
    }
    return false;
}

void CKorvelApp::OnFileNew()
{
    OnBackToEditor();
    if (SaveModified())
        StartNewDocument();
}

// In a single-document editor closing the document leaves a new one.
void CKorvelApp::OnFileClose() { OnFileNew(); }

void CKorvelApp::StartNewDocument()
{
    m_editor->New();
    RefreshViews();
}

void CKorvelApp::OnFileOpen()
{
    OnBackToEditor();
    // The file is chosen before the save question, so backing out of this dialog ends the command
    // without asking about changes.
    const QString path = m_pRunner->OpenFileName(m_frame.get(), kFileFilter, OpenFolder());
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

// The folder of the open script, else the one last opened from or saved to.
QString CKorvelApp::OpenFolder() const
{
    if (!m_editor->Path().empty())
        return QFileInfo(PathFromBytes(m_editor->Path())).absolutePath();
    return Settings().value(kLastFolderKey).toString();
}

void CKorvelApp::RememberFolder(const QString& path)
{
    Settings().setValue(kLastFolderKey, QFileInfo(path).absolutePath());
}

bool CKorvelApp::OpenDocumentFile(const QString& path)
{
    OnBackToEditor();
    // The order matters: OpenFile() overwrites the document, so it may run only after the changes
    // were saved or given up.
    return SaveModified() && OpenFile(path);
}

bool CKorvelApp::OpenFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    COpenReport report;
    try {
        report = m_editor->Open(PathToBytes(absolute));
    } catch (const CFileError& error) {
        ShowMessage(TextFromBytes(error.what()));
        RemoveRecentFile(absolute);
        RefreshViews();
        return false;
    } catch (const std::bad_alloc&) {
        // The opening gives up before it touches the document.
        ShowMessage(tr("There is not enough memory to open \"%1\". The open script is kept.")
                        .arg(QDir::toNativeSeparators(absolute)));
        RefreshViews();
        return false;
    }
    ShowOpenReport(report);
    AddRecentFile(absolute);
    RememberFolder(absolute);
    RefreshViews();
    return true;
}

void CKorvelApp::ShowOpenReport(const COpenReport& report)
{
    if (!report.m_strMessageBox.empty())
        m_pRunner->Message(m_pCanvas, kAppTitle, TextFromBytes(report.m_strMessageBox));
    CErrorDialog errors(m_frame.get());
    for (const std::string& line : report.m_errorLines)
        errors.AddMessage(line);
    errors.DoModal(*m_pRunner);
}

bool CKorvelApp::OnFileSave()
{
    if (m_editor->Path().empty())
        return OnFileSaveAs();
    const QString path = PathFromBytes(m_editor->Path());
    const std::optional<CDialogRunner::SaveOverReason> risk = m_editor->SaveOverRisk();
    if (!risk)
        return SaveTo(path);
    // What the reader could not make sense of would be lost: ask first, and
    // keep the original beside the script.
    switch (m_pRunner->AskSaveOverErrors(m_frame.get(), DocumentName(), *risk)) {
    case CDialogRunner::OverwriteChoice::Save: return KeepBackupOf(path) && SaveTo(path);
    case CDialogRunner::OverwriteChoice::SaveAs: return OnFileSaveAs();
    case CDialogRunner::OverwriteChoice::Cancel: return false;
    }
    return false;
}

// Copies the file to "NAME.bak" beside it, replacing an earlier copy. A file
// that is gone meanwhile has nothing to keep.
bool CKorvelApp::KeepBackupOf(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    const QString backup = path + ".bak";
    // QFile::copy() refuses to overwrite, so an earlier backup has to be removed first. For
    // "plan.xlo" the copy is "plan.xlo.bak".
    if ((!QFileInfo::exists(backup) || QFile::remove(backup)) && QFile::copy(path, backup))
        return true;
    ShowMessage(tr("The original cannot be kept as \"%1\", so it was not replaced.")
                    .arg(QDir::toNativeSeparators(backup)));
    return false;
}

bool CKorvelApp::OnFileSaveAs()
{
    const QString suggested =
        m_editor->Path().empty() ? DocumentName() + ".xlo" : PathFromBytes(m_editor->Path());
    QString path = m_pRunner->SaveFileName(m_frame.get(), kFileFilter, suggested);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += ".xlo";
    return SaveTo(path);
}

bool CKorvelApp::SaveTo(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_pWorkGuard->BeforeSave(absolute);
    try {
        m_editor->SaveAs(PathToBytes(absolute));
    } catch (const CFileError& error) {
        ShowMessage(TextFromBytes(error.what()));
        return false;
    }
    AddRecentFile(absolute);
    RememberFolder(absolute);
    return true;
}

QString CKorvelApp::DocumentName() const
{
    if (m_editor->Path().empty())
        return tr("Untitled");
    return QFileInfo(PathFromBytes(m_editor->Path())).fileName();
}

void CKorvelApp::UpdateTitle()
{
    m_frame->setWindowTitle(DocumentName() + "[*] - " + kAppTitle);
    m_frame->setWindowModified(m_editor->IsModified());
}

void CKorvelApp::ShowMessage(const QString& text)
{
    m_pRunner->Message(m_frame.get(), kAppTitle, text);
}

// ---- Recent files ----

void CKorvelApp::AddRecentFile(const QString& path)
{
    // Removing before prepending moves a known file to the front instead of listing it twice. From
    // A B C D E F, opening D gives D A B C E F, and opening a new G then drops F.
    m_recentFiles.removeAll(path);
    m_recentFiles.prepend(path);
    while (m_recentFiles.size() > kRecentFileCount)
        m_recentFiles.removeLast();
    StoreRecentFiles();
}

void CKorvelApp::RemoveRecentFile(const QString& path)
{
    if (m_recentFiles.removeAll(path) > 0)
        StoreRecentFiles();
}

void CKorvelApp::StoreRecentFiles()
{
    QSettings settings = Settings();
    // The whole group is removed first; otherwise a list shrunk from six entries to five would
    // leave the old File6 behind.
    settings.remove(kRecentGroup);
    settings.beginGroup(kRecentGroup);
    for (int i = 0; i < m_recentFiles.size(); ++i)
        settings.setValue(QString("File%1").arg(i + 1), m_recentFiles[i]);
    m_frame->SetRecentFiles(m_recentFiles);
}

// ---- Views ----

void CKorvelApp::OnAppAbout()
{
    CAboutDlg about(m_frame.get());
    m_pRunner->Exec(about);
}

// ---- Managers ----

void CKorvelApp::OnAgentManager()
{
    CAgentListDlg agents(*m_editor, *m_pRunner, m_frame.get());
    m_pRunner->Exec(agents);
}

void CKorvelApp::OnBackgroundManager()
{
    CBackgroundPageListDlg pages(*m_editor, *m_pRunner, m_frame.get());
    m_pRunner->Exec(pages);
}

void CKorvelApp::OnSpotManager()
{
    CSpotManagerDlg spots(*m_editor, *m_pRunner, m_frame.get());
    m_pRunner->Exec(spots);
}

// repaint() draws at once, unlike the update() in RefreshViews(), which waits for the event loop.
void CKorvelApp::OnRepaint() { m_pCanvas->repaint(); }

// During a preview the command stops it and goes on from the view the
// preview returns to.
void CKorvelApp::OnToggleXalo()
{
    OnBackToEditor();
    SwitchMainView();
}

void CKorvelApp::SwitchMainView()
{
    m_frame->SwitchView(m_pOtherMainView);
    // The swap keeps the pair in step with what the frame shows, so a second call returns to the
    // first view. It relies on the preview being closed already.
    std::swap(m_pCurrentMainView, m_pOtherMainView);
    m_frame->Action(ID_TOGGLE_XALO)->setChecked(m_pCurrentMainView == m_pScriptView);
    UpdateCopyCommand();
}

void CKorvelApp::RefreshViews()
{
    if (m_pCanvas)
        m_pCanvas->update();
    UpdateCopyCommand();
}

void CKorvelApp::OnHelpUserGuide()
{
    const QString guide = PathFromBytes(m_strProgramFolder) + kUserGuideName;
    if (QFileInfo::exists(guide))
        m_pGuideLauncher->Open(guide);
    else
        ShowMessage(tr("The user guide \"%1\" cannot be shown.").arg(QDir::toNativeSeparators(guide)));
}

// ---- Conversion and preview ----

void CKorvelApp::OnConvertScript()
{
    // A script that was never saved has no folder for its page yet.
    if (m_editor->Path().empty() && !OnFileSaveAs())
        return;
    const std::string folder = PresentationFolderFor(m_editor->Path());
    if (IsRootFolder(folder)) {
        ShowMessage(tr("The presentation is not written into the root folder. "
                       "Save the script in a folder of its own first."));
        return;
    }
    const std::string page = folder + kPresentationFileName;
    if (FileIsReadable(page)) {
        COverwriteDlg overwrite(m_frame.get());
        if (m_pRunner->Exec(overwrite) != QDialog::Accepted)
            return;
    }
    try {
        WritePresentation(Document(), page);
    } catch (const CFileError& error) {
        ShowMessage(TextFromBytes(error.what()));
        return;
    }
    CScriptConvertedDlg converted(m_frame.get());
    if (m_pRunner->Exec(converted) == QDialog::Accepted)
        ShowPreview(folder);
}

void CKorvelApp::ShowPreview(const std::string& folder)
{
    // With a preview already open, only the page is loaded again; views and toolbars are in place.
    if (!m_preview) {
        QString error;
        m_preview = CreatePreviewView(error);
        // Checked before the frame is touched, so a failure leaves the editor's view and toolbars
        // as they were.
        if (!m_preview) {
            ShowMessage(tr("The presentation cannot be shown: %1").arg(error));
            return;
        }
        m_frame->AddView(m_preview->Widget());
        m_frame->MainToolBar()->hide();
        m_frame->PreviewToolBar()->show();
        // The current main view is not changed here, which is how OnBackToEditor() knows where to
        // return.
        m_frame->SwitchView(m_preview->Widget());
        UpdateCopyCommand();
    }
    const QString launchPage = PathFromBytes(folder + kLaunchPageName);
    if (QFileInfo::exists(launchPage))
        m_preview->Navigate(launchPage);
    else
        m_preview->ShowPage(BuiltInLaunchPage(), launchPage);
}

// The frameset a launch page of the author's own would give: the
// presentation beside the frame named "content", which starts on the
// script's first background page. It is shown in place of the missing file
// and never written into the author's folder.
QString CKorvelApp::BuiltInLaunchPage() const
{
    QFile resource(kLaunchPageResource);
    resource.open(QIODevice::ReadOnly);   // compiled in
    const QString firstPage =
        Document().m_pages.empty() ? QString("about:blank") : TextFromBytes(Document().m_pages.front()->m_strRef);
    return QString::fromUtf8(resource.readAll()).arg(firstPage.toHtmlEscaped());
}

void CKorvelApp::OnBackToEditor()
{
    // Without a preview this does nothing, so commands can call it first without checking.
    if (!m_preview)
        return;
    m_frame->PreviewToolBar()->hide();
    m_frame->MainToolBar()->show();
    // The frame turns to the editing view before the preview is destroyed, so it is not left
    // showing a widget that is going away.
    m_frame->SwitchView(m_pCurrentMainView);
    m_preview.reset();
    // The script view may be the active one again, with its selection intact, so Copy is worked
    // out anew.
    UpdateCopyCommand();
}

void CKorvelApp::OnRefreshPresentation()
{
    if (m_preview)
        m_preview->Refresh();
}
