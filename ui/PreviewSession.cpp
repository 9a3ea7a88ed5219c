/*
 * Runs a presentation inside the editor and follows its progress on the canvas. Start builds a
 * page from the script, writes it with a frameset into a temporary folder and navigates the view
 * there. The page reports back through console messages, which OnConsoleMessage turns into
 * m_played, and from that come the canvas mark and the status bar text. The playback map, m_played
 * and m_pStart hold pointers into the document, so each edit or replacement of the script must
 * drop or rebuild them. Page variables are read and set by running scripts in the view, while
 * their start values are kept in the settings.
 */
#include "ui/PreviewSession.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>

#include "canvas/BoxContents.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "generator/JsString.h"
#include "generator/PresentationWriter.h"
#include "model/ActionTags.h"
#include "model/BackgroundPage.h"
#include "model/KorvelDoc.h"
#include "model/SeqTag.h"
#include "textio/FileError.h"
#include "textio/TextFile.h"
#include "ui/CanvasContextMenu.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/PageVariablesPanel.h"
#include "ui/PlaybackMark.h"
#include "ui/PreviewView.h"

namespace {

const char kProgressPrefix[] = "KORVEL-PREVIEW at ";
const char kStagePrefix[] = "KORVEL-STAGE ";
const char kInitialValuesGroup[] = "PageVariables/";
const char kLivePreviewKey[] = "View/LivePreview";
const char* const kLaunchTemplate = ":/preview/launch-frameset.html";

QSettings Settings() { return QSettings(kSettingsOrganization, kSettingsApplication); }

QString JsonText(const QJsonValue& value)
{
    // A JSON document holds an array or an object, not a bare value, so the value is wrapped in an
    // array and the brackets are cut off again: ["a"] becomes "a" with its quotes.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// How the status bar names a played element: a sentence by its speak and
// its own text, any other element by its kind and what its box shows.
QString Describe(const CTag& element)
{
    const CTag* box = &element;
    QString detail;
    if (element.Kind() == EElementKind::Content) {
        detail = TextFromBytes(static_cast<const CContentTag&>(element).m_strText);
        if (element.m_pParent != nullptr && element.m_pParent->m_pOwner != nullptr)
            box = element.m_pParent->m_pOwner;
    } else {
        detail = TextFromBytes(BoxContentLine(element));
    }
    const QString kind = TextFromBytes(std::string(box->Traits().m_strName));
    return detail.isEmpty() ? kind : kind + ": " + detail;
}

}  // namespace

CPreviewSession::CPreviewSession(CKorvelApp& app)
    : QObject(&app), m_app(app), m_editor(app.EditorDocument())
{
    CMainFrame& frame = *app.MainFrame();
    frame.Handle(ID_CONVERT_AND_PREVIEW, [this] { ConvertAndPreview(); });
    frame.Handle(ID_PREVIEW_FROM_HERE, [this] { PreviewFromHere(); });
    // A right click selects the box the menu is for.
    if (auto* boxMenu = app.CanvasView()->findChild<CCanvasContextMenu*>())
        boxMenu->AddBoxAction(frame.Action(ID_PREVIEW_FROM_HERE));
    // Live preview stays as the author left it, from one run to the next.
    QAction* live = frame.Action(ID_VIEW_LIVE_PREVIEW);
    live->setCheckable(true);
    live->setChecked(Settings().value(kLivePreviewKey, false).toBool());
    frame.Handle(ID_VIEW_LIVE_PREVIEW, [live] { Settings().setValue(kLivePreviewKey, live->isChecked()); });

    m_pPanel = new CPageVariablesPanel(m_editor, *this);
    m_pDock = new QDockWidget(tr("Page Variables"), &frame);
    // Qt tells docks apart by object name when it saves or restores a window's layout, so the name
    // should stay the same.
    m_pDock->setObjectName("PageVariables");
    m_pDock->setWidget(m_pPanel);
    frame.addDockWidget(Qt::BottomDockWidgetArea, m_pDock);
    m_pDock->hide();
    QAction* variables = frame.Action(ID_VIEW_PAGE_VARIABLES);
    variables->setCheckable(true);
    frame.Handle(ID_VIEW_PAGE_VARIABLES, [this, variables] {
        m_pDock->setVisible(variables->isChecked());
        // A few rows high: the canvas keeps most of the window.
        if (variables->isChecked())
            m_app.MainFrame()->resizeDocks({m_pDock}, {180}, Qt::Vertical);
    });
    connect(m_pDock, &QDockWidget::visibilityChanged, variables, [this, variables] {
        // A dock tabbed away behind another is still open.
        if (!m_pDock->isHidden() || !m_pDock->isVisible())
            variables->setChecked(!m_pDock->isHidden());
    });

    m_pMark = new CPlaybackMark(*app.CanvasView());
    // Must come before the old document goes, since the map, m_played and m_pStart point at its
    // elements.
    connect(&m_editor, &CEditorDocument::aboutToReplace, this, &CPreviewSession::Stop);
    // The element signals just note what was touched; OnScriptChanged uses the note up. This
    // relies on them arriving before scriptChanged.
    connect(&m_editor, &CEditorDocument::elementInserted, this, [this](CSeqTag* sequence, std::size_t index) {
        NoteEdit();
        m_pEdited = sequence->m_elements[index].get();
    });
    connect(&m_editor, &CEditorDocument::elementChanged, this, [this](CTag* element) {
        NoteEdit();
        m_pEdited = element;
    });
    connect(&m_editor, &CEditorDocument::elementAboutToBeRemoved, this,
            [this](CSeqTag* sequence, std::size_t index) {
                NoteEdit();
                // The element is about to go, so its place is kept instead of a pointer to it.
                m_pEdited = nullptr;
                m_pRemovedFrom = sequence;
                m_nRemovedAt = index;
            });
    connect(&m_editor, &CEditorDocument::scriptChanged, this, &CPreviewSession::OnScriptChanged);
}

CPreviewSession::~CPreviewSession() = default;

QString CPreviewSession::Folder() const { return m_folder ? m_folder->path() : QString(); }

bool CPreviewSession::LivePreview() const
{
    return m_app.MainFrame()->Action(ID_VIEW_LIVE_PREVIEW)->isChecked();
}

namespace {

// Whether `inner` stands in one of the branches of the par `outer`, at any depth.
bool Holds(const CTag& outer, const CTag& inner)
{
    // Climbs from owner to owner and begins above `inner`, so an element does not hold itself.
    for (const CTag* element = &inner; element->m_pParent != nullptr && element->m_pParent->m_pOwner != nullptr;) {
        element = element->m_pParent->m_pOwner;
        if (element == &outer)
            return true;
    }
    return false;
}

}  // namespace

// A par plays while its branches do: the branches' elements stand for it.
std::vector<const CTag*> CPreviewSession::PlayedElements() const
{
    // If variable 1 plays a par and variable 2 an element in one of its branches, just the
    // branch's element is returned. The par is listed itself while nothing inside it plays.
    std::vector<const CTag*> elements;
    for (const auto& [variable, element] : m_played) {
        const bool playsInside = std::any_of(m_played.begin(), m_played.end(), [&](const auto& other) {
            return other.second != element && Holds(*element, *other.second);
        });
        if (!playsInside)
            elements.push_back(element);
    }
    return elements;
}

// While a preview runs, this plays again from the same element; otherwise it starts from the
// beginning, which a null start stands for.
void CPreviewSession::ConvertAndPreview() { Start(m_bRunning ? m_pStart : nullptr); }

void CPreviewSession::PreviewFromHere() { Start(m_app.CanvasView()->SelectedElement()); }

// The presentation panel beside the canvas, made on the first start: the
// browser engine comes with it.
CPreviewView* CPreviewSession::EnsureView()
{
    // After a failure nothing is kept, so the next start tries to load the engine again.
    if (!m_pViewWidget) {
        QString error;
        std::unique_ptr<CPreviewView> view = CreatePreviewView(error);
        if (!view) {
            m_app.CanvasView()->Runner()->Message(m_app.MainFrame(), tr("Korvel"),
                                                  tr("The presentation cannot be shown: %1").arg(error));
            return nullptr;
        }
        m_pView = view.release();
        m_pViewWidget = m_pView->Widget();
        m_pView->SetConsoleListener([this](const QString& message) { OnConsoleMessage(message); });
        CMainFrame& frame = *m_app.MainFrame();
        m_pPresentationDock = new QDockWidget(tr("Presentation"), &frame);
        m_pPresentationDock->setObjectName("Presentation");
        // The dock becomes the parent of the view's widget, so the widget's life is tied to the
        // dock.
        m_pPresentationDock->setWidget(m_pViewWidget);
        frame.addDockWidget(Qt::RightDockWidgetArea, m_pPresentationDock);
        frame.resizeDocks({m_pPresentationDock}, {frame.width() * 9 / 20}, Qt::Horizontal);
        // Closing the panel ends the presentation.
        connect(m_pPresentationDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            // The signal also comes when another tab covers the dock; isHidden is true just when
            // the dock itself was closed. m_folder can be used here because m_bRunning is set
            // after Start has made it.
            if (!visible && m_pPresentationDock->isHidden() && m_bRunning) {
                Stop();
                m_pView->ShowPage(QString(), QDir(m_folder->path()).filePath(kLaunchPageName));
            }
        });
    }
    m_pPresentationDock->show();
    m_pPresentationDock->raise();
    return m_pView;
}

bool CPreviewSession::Start(const CTag* start)
{
    CPreviewView* view = EnsureView();
    if (view == nullptr)
        return false;
    // One folder serves all starts of this session, each overwriting the files of the one before.
    // QTemporaryDir replaces the X's to make the name unique.
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/korvel-preview-XXXXXX");

    CPreviewRequest request;
    request.m_pStart = start;
    const std::string& path = m_editor.Path();
    if (!path.empty())
        request.m_strBaseAddress =
            QUrl::fromLocalFile(QFileInfo(PathFromBytes(path)).absolutePath() + "/").toString().toStdString();
    const QMap<QString, QString> initial = InitialValues();
    for (auto value = initial.begin(); value != initial.end(); ++value)
        request.m_initialValues.emplace_back(value.key().toStdString(), value.value().toStdString());
    CPreviewPage page = BuildPreviewPage(m_editor.Doc(), request);
    if (!m_folder->isValid() || !WritePage(page))
        return false;

    // State changes once the page is written, so a failed start leaves the previous map and marks
    // in place. The map and m_bRunning must be set before Navigate, because progress messages are
    // dropped while nothing runs and are looked up in the map.
    m_map = std::move(page.m_map);
    m_played.clear();
    m_pMark->SetElements({});
    m_pStart = start;
    m_bRunning = true;
    view->Navigate(QDir(m_folder->path()).filePath(kLaunchPageName));
    m_app.MainFrame()->statusBar()->showMessage(
        start != nullptr ? tr("Playing from %1").arg(Describe(*start)) : tr("Playing from the start"));
    emit started();
    return true;
}

// The presentation page and the editor's own frameset beside it, whose
// other frame starts on the background page of the start.
bool CPreviewSession::WritePage(const CPreviewPage& page)
{
    const QDir folder(m_folder->path());
    QFile launchTemplate(kLaunchTemplate);
    launchTemplate.open(QIODevice::ReadOnly);   // compiled in
    // The address lands in HTML, so characters such as & and quotes have to be escaped.
    const QString launch = QString::fromUtf8(launchTemplate.readAll()).arg(ContentAddress(page).toHtmlEscaped());
    try {
        CTextFileWriter presentation(folder.filePath(kPresentationFileName).toStdString(),
                                     CTextFileWriter::Durability::NoSync);
        presentation.Write(page.m_strText);
        presentation.Commit();
        // Both files are committed before Start navigates, since the frameset is the page that is
        // opened.
        CTextFileWriter frameset(folder.filePath(kLaunchPageName).toStdString(),
                                 CTextFileWriter::Durability::NoSync);
        frameset.Write(launch.toStdString());
        frameset.Commit();
    } catch (const CFileError& error) {
        m_app.CanvasView()->Runner()->Message(m_app.MainFrame(), tr("Korvel"), TextFromBytes(error.what()));
        return false;
    }
    return true;
}

QString CPreviewSession::ContentAddress(const CPreviewPage& page) const
{
    const CKorvelDoc& doc = m_editor.Doc();
    // The start's own background page comes first, then the document's first page, then a blank
    // one.
    const CBackgroundPage* shown = page.m_pStartPage;
    if (shown == nullptr && !doc.m_pages.empty())
        shown = doc.m_pages.front().get();
    if (shown == nullptr)
        return QStringLiteral("about:blank");
    const QUrl address(TextFromBytes(shown->m_strRef));
    const std::string& path = m_editor.Path();
    if (path.empty())
        return address.toString();
    return QUrl::fromLocalFile(QFileInfo(PathFromBytes(path)).absolutePath() + "/").resolved(address).toString();
}

void CPreviewSession::OnConsoleMessage(const QString& message)
{
    if (!m_bRunning)
        return;
    if (message.startsWith(kProgressPrefix)) {
        // The array's size counts its closing zero, hence the minus one. "KORVEL-PREVIEW at 3 1"
        // leaves "3 1", which is variable 3 at case 1; a rest that does not split into two parts
        // is ignored.
        const QStringList numbers = message.mid(int(sizeof kProgressPrefix) - 1).split(' ');
        if (numbers.size() == 2)
            OnProgress(numbers[0].toInt(), numbers[1].toInt());
    } else if (message.startsWith(kStagePrefix) && message.contains(QLatin1String("\"call\":\"Idle\""))) {
        // m_bRunning stays set after the end: the page is still loaded, so its variables can be
        // read and later progress is marked again.
        m_played.clear();
        m_pMark->SetElements({});
        m_app.MainFrame()->statusBar()->showMessage(tr("Presentation ended"));
        emit ended();
    }
}

void CPreviewSession::OnProgress(int variable, int caseNumber)
{
    // A case without an element in the map means that this variable plays nothing now, so its
    // entry goes. If it had none, nothing changed, and neither the mark nor the listeners are
    // told. With the empty map left by an edit, every report ends this way.
    if (const CTag* element = m_map.ElementAt(variable, caseNumber))
        m_played[variable] = element;
    else if (m_played.erase(variable) == 0)
        return;
    m_pMark->SetElements(PlayedElements());
    ShowProgressInStatusBar();
    emit progressed();
}

void CPreviewSession::ShowProgressInStatusBar()
{
    QStringList parts;
    for (const CTag* element : PlayedElements())
        parts << Describe(*element);
    // With nothing playing, the last message stays rather than giving way to an empty one.
    if (!parts.isEmpty())
        m_app.MainFrame()->statusBar()->showMessage(tr("Playing %1").arg(parts.join(QStringLiteral(" | "))));
}

void CPreviewSession::Stop()
{
    // The loaded page is left alone; with m_bRunning off, its further messages are ignored and its
    // variables are no longer read.
    m_bRunning = false;
    m_map = CPlaybackMap();
    m_played.clear();
    m_pMark->SetElements({});
    m_pStart = nullptr;
}

void CPreviewSession::NoteEdit() { m_bEditTouchedElement = true; }

// Live preview plays again from what the edit touched; without it, the
// page shown no longer matches the script, so its progress is not marked.
void CPreviewSession::OnScriptChanged()
{
    const bool touched = m_bEditTouchedElement;
    const CTag* edited = m_pEdited;
    // In the root sequence, the element that moved up into the gap stands for the removed one:
    // after removing index 2 of five, the old index 3 is played. Removing the last one leaves
    // null, which plays from the start. m_pRemovedFrom is compared but never followed, as that
    // sequence may be gone by now.
    if (edited == nullptr && m_pRemovedFrom == &m_editor.Doc().m_root &&
        m_nRemovedAt < m_editor.Doc().m_root.m_elements.size())
        edited = m_editor.Doc().m_root.m_elements[m_nRemovedAt].get();
    // Cleared before the early return below, so that edits made while nothing runs leave no stale
    // pointers for a later change.
    m_bEditTouchedElement = false;
    m_pEdited = nullptr;
    m_pRemovedFrom = nullptr;
    if (!m_bRunning)
        return;
    if (LivePreview()) {
        Start(touched ? edited : nullptr);
        return;
    }
    // The edit may have deleted elements these point at. m_bRunning stays on, so the page's
    // variables can still be read and set.
    m_map = CPlaybackMap();
    m_played.clear();
    m_pMark->SetElements({});
    m_pStart = nullptr;
}

void CPreviewSession::ReadPageVariables(const QStringList& names,
                                        std::function<void(const QMap<QString, QString>& values)> done)
{
    // `done` is called here at once with no values, but otherwise later, when the browser has
    // answered. A variable that is undefined or cannot be accessed is missing from the result, and
    // the other names are still read.
    if (!m_bRunning || View() == nullptr) {
        done({});
        return;
    }
    // Texts come quoted, so that "2" and 2 differ as the consult sees them.
    const QString source =
        QStringLiteral("(function(n){var c,r={};try{c=top.content;}catch(e){return '{}';}"
                       "for(var i=0;i<n.length;i++){try{var v=c[n[i]];if(v!==undefined)"
                       "r[n[i]]=typeof v==='string'?JSON.stringify(v):String(v);}catch(e){}}"
                       "return JSON.stringify(r);})(%1)")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact)));
    // The session may be destroyed before the answer comes; the guarded pointer then drops it
    // without calling `done`.
    QPointer<CPreviewSession> self(this);
    View()->RunScript(source, [self, done = std::move(done)](const QVariant& value) {
        if (!self)
            return;
        QMap<QString, QString> values;
        // An answer that is not a JSON object parses to an empty one, so `done` gets an empty map.
        const QJsonObject read = QJsonDocument::fromJson(value.toString().toUtf8()).object();
        for (auto it = read.begin(); it != read.end(); ++it)
            values[it.key()] = it.value().toString();
        done(values);
    });
}

void CPreviewSession::SetPageVariable(const QString& name, const QString& value)
{
    if (!m_bRunning || View() == nullptr || value.isEmpty())
        return;
    const QString literal = TextFromBytes(ConsultCaseLabel(value.toStdString()));
    // The name goes in as a quoted key, so its characters cannot break the expression. Filling
    // both places in one arg call keeps a "%2" inside the name from being taken for the second
    // place.
    View()->RunScript(QStringLiteral("try{top.content[%1]=%2;}catch(e){}").arg(JsonText(name), literal), nullptr);
}

QString CPreviewSession::ScriptKey() const
{
    const std::string& path = m_editor.Path();
    // A script without a path has no key, so its start values are neither stored nor found.
    if (path.empty())
        return QString();
    const QString absolute = QFileInfo(PathFromBytes(path)).absoluteFilePath();
    // QSettings treats slashes in a key as group separators, so the path is encoded into one name:
    // /talks/intro becomes %2Ftalks%2Fintro.
    return QString::fromLatin1(kInitialValuesGroup) + QString::fromLatin1(absolute.toUtf8().toPercentEncoding());
}

QMap<QString, QString> CPreviewSession::InitialValues() const
{
    QMap<QString, QString> values;
    const QString key = ScriptKey();
    if (key.isEmpty())
        return values;
    // A key not stored yet yields an empty map.
    const QVariantMap stored = Settings().value(key).toMap();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        values[it.key()] = it.value().toString();
    return values;
}

// All values of a script share one map, so one is changed by reading the map, altering it and
// writing it back. A running page does not notice; Start reads the values next time.
void CPreviewSession::SetInitialValue(const QString& name, const QString& value)
{
    const QString key = ScriptKey();
    if (key.isEmpty())
        return;
    QSettings settings = Settings();
    QVariantMap stored = settings.value(key).toMap();
    // An empty value means the variable is not set at the start. Once the last one goes, the
    // script's key is removed as well, so no empty maps pile up in the settings.
    if (value.isEmpty())
        stored.remove(name);
    else
        stored[name] = value;
    if (stored.isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, stored);
}
