#include "ui/KorvelView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "canvas/BoxContents.h"
#include "canvas/InsertPlace.h"
#include "dialogs/SettingsDialogs.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "editing/commands/InsertElementCommand.h"
#include "model/BoxWidth.h"
#include "model/ControlTags.h"
#include "model/KorvelDoc.h"
#include "model/Placement.h"
#include "model/ScriptEdits.h"
#include "model/ScriptNavigation.h"
#include "ui/CanvasAccessible.h"
#include "ui/CanvasScheme.h"
#include "ui/ModeCursors.h"
#include "ui/ModePanel.h"
#include "ui/QtPainterSurface.h"
#include "ui/tools/ActionTool.h"
#include "ui/tools/ArrowTool.h"
#include "ui/tools/StageTool.h"

namespace {

// QRect's right() and bottom() name the last pixel inside, while CRect gets the edge just past it.
// QRect(0, 0, 100, 50) has right() 99 and bottom() 49 and becomes {0, 0, 100, 50}.
CRect ToCRect(const QRect& r) { return CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

QRect ToQRect(const CRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

bool DrawsBand(EditMode mode)
{
    return mode == kModeAction || mode == kModeAgent || mode == kModePage || mode == kModeInOut;
}

// The kinds whose agent the Agent mode sets.
bool QualifiesForAgentBand(const CTag& element)
{
    return element.Traits().m_bAgentModeSets;
}

// The smallest rectangle that holds the points, each a pixel.
CRect Around(std::initializer_list<CPoint> points)
{
    CRect area{points.begin()->x, points.begin()->y, points.begin()->x + 1, points.begin()->y + 1};
    for (CPoint point : points)
        area = CRect{std::min(area.left, point.x), std::min(area.top, point.y), std::max(area.right, point.x + 1),
                     std::max(area.bottom, point.y + 1)};
    return area;
}

CRect United(const CRect& a, const CRect& b)
{
    return CRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
}

}  // namespace

CKorvelView::CKorvelView(CEditorDocument& editor, CDialogRunner& runner, QWidget* parent)
    : QWidget(parent), m_pEditor(&editor), m_pRunner(&runner),
      m_pScrollBar(new QScrollBar(Qt::Vertical, this)), m_pHScrollBar(new QScrollBar(Qt::Horizontal, this))
{
    // The paint fills the canvas's paper itself, in the palette's colours.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_pScrollBar->setRange(-10, -10);
    m_pScrollBar->setSingleStep(kBoxHeight);
    m_pScrollBar->setEnabled(false);
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &CKorvelView::OnScrollValue);
    m_pHScrollBar->setSingleStep(kBoxHeight);
    m_pHScrollBar->hide();
    connect(m_pHScrollBar, &QScrollBar::valueChanged, this, &CKorvelView::OnHorizontalScrollValue);

    m_tools[kModeArrow] = std::make_unique<CArrowTool>(*this);
    m_tools[kModeAction] = std::make_unique<CActionTool>(*this);
    for (EditMode mode : {kModeAgent, kModePage, kModeInOut})
        m_tools[mode] = std::make_unique<CStageTool>(*this, mode);
    setCursor(CursorForMode(kModeArrow));
    CreatePanel();
    connect(&editor, &CEditorDocument::scriptChanged, this, &CKorvelView::OnScriptChanged);
    // Assistive technology reads the boxes again after every change.
    InstallCanvasAccessibility();
    for (auto change : {&CEditorDocument::scriptChanged, &CEditorDocument::documentReplaced})
        connect(&editor, change, this, [this] { AnnounceCanvasChanged(*this); });
    connect(&editor, &CEditorDocument::aboutToReplace, this, &CKorvelView::LetGoOfDocument);
    connect(&editor, &CEditorDocument::documentReplaced, this, &CKorvelView::OnDocumentReplaced);
    // The panel's current agent and page are chosen from the registries.
    for (auto registryChange : {&CEditorDocument::agentAdded, &CEditorDocument::agentRemoved,
                                &CEditorDocument::agentChanged})
        connect(&editor, registryChange, this, &CKorvelView::RefreshSelections);
    for (auto registryChange : {&CEditorDocument::pageAdded, &CEditorDocument::pageRemoved,
                                &CEditorDocument::pageChanged})
        connect(&editor, registryChange, this, &CKorvelView::RefreshSelections);
}

// Defined here because the header only forward-declares the tool and fragment types that the
// unique_ptr members must destroy.
CKorvelView::~CKorvelView() = default;

CKorvelDoc& CKorvelView::GetDocument() const { return m_pEditor->Doc(); }

// Without an editor the command is destroyed on return and no edit is made.
void CKorvelView::Push(std::unique_ptr<QUndoCommand> command)
{
    if (m_pEditor)
        m_pEditor->Push(command.release());
}

// Whatever changed, the zones point at the tree as it was, and the element
// the panel describes may have changed or gone. A command of many changes
// arrives here once.
void CKorvelView::OnScriptChanged()
{
    CancelGesture();
    ForgetLayout();
    if (!ElementInScript(m_pSelected))
        m_pSelected = nullptr;
    DropGoneFromHistory();
    RefreshInfo();
    RepaintNow();
    ShowPlace();
}

// Before the old content is freed, nothing of the view or the panel may
// point into it any more: a paint in between (a message box of the opening
// exposes the canvas) must find nothing to follow.
void CKorvelView::LetGoOfDocument()
{
    for (const auto& tool : m_tools) {
        if (tool)
            tool->Abandon();
    }
    // The dragged element belonged to the old tree; it is not put back.
    m_pFragment.reset();
    ForgetLayout();
    m_pSelected = nullptr;
    m_backHistory.clear();
    ClearInfo();
    SetBandSelection(nullptr, nullptr);
    if (m_pPanel)
        m_pPanel->ClearSelection();
    update();
}

void CKorvelView::OnDocumentReplaced()
{
    LetGoOfDocument();
    if (m_pPanel)
        m_pPanel->ShowOpenedDocument(GetDocument());
    ShowPlace();
}

// The panel follows the element it describes: edited, it shows the new
// text; gone from the script, nothing.
void CKorvelView::RefreshInfo()
{
    if (!m_pInfoElement)
        return;
    if (ElementInScript(m_pInfoElement))
        ShowInfo(*m_pInfoElement);
    else
        ClearInfo();
}

void CKorvelView::ClearInfo()
{
    m_pInfoElement = nullptr;
    if (m_pPanel)
        m_pPanel->SetInfoText({});
}

void CKorvelView::RefreshSelections()
{
    if (m_pPanel)
        m_pPanel->RefreshFromDocument(GetDocument());
    update();
}

// The elements a selection or the panel can follow are those with a zone:
// the layout, which the next paint needs anyway, answers without a walk
// of the tree (and without reading the element, which may be gone).
bool CKorvelView::ElementInScript(const CTag* element)
{
    if (!element)
        return false;
    EnsureLayout();
    for (const CHitZone& zone : m_frame.m_zones.Zones()) {
        if (zone.m_pElement == element)
            return true;
    }
    return false;
}

void CKorvelView::ForgetLayout()
{
    m_frame.m_zones.Clear();
    m_frame.m_points.clear();
    m_bLayoutValid = false;
    ++m_nLayoutRevision;
}

CPoint CKorvelView::ToCanvas(QPoint widget) const { return m_transform.ToCanvas(CPoint{widget.x(), widget.y()}); }

QRect CKorvelView::ToWidget(const CRect& canvas) const { return ToQRect(m_transform.ToWidget(canvas)); }

void CKorvelView::EnsureLayout()
{
    if (m_bLayoutValid)
        return;
    LayOutCanvas(CanvasInput(nullptr), m_frame);
    m_bLayoutValid = true;
}

const CHitZone* CKorvelView::HitTestAt(CPoint canvas)
{
    EnsureLayout();
    return HitTest(m_frame.m_zones, canvas);
}

std::optional<CNearestPoint> CKorvelView::NearestInsertPointTo(CPoint canvas)
{
    EnsureLayout();
    return NearestInsertPoint(m_frame.m_points, canvas);
}

void CKorvelView::RepaintNow() { repaint(); }

void CKorvelView::RepaintArea(const CRect& canvas) { repaint(ToWidget(canvas)); }

QRect CKorvelView::ClientRect() const
{
    const int barHeight = m_pHScrollBar->isHidden() ? 0 : m_pHScrollBar->height();
    return QRect(0, 0, std::max(0, width() - m_pScrollBar->width()), std::max(0, height() - barHeight));
}

// Leaves one free column beside the panel. With a client 784 wide and a panel of 150, the canvas
// covers columns 0 to 632 and the panel starts at 634.
QRect CKorvelView::CanvasRect() const
{
    const QRect client = ClientRect();
    return client.adjusted(0, 0, -m_nPanelWidth - 1, 0);
}

void CKorvelView::SetPanelWidth(int width)
{
    m_nPanelWidth = width;
    update();
}

// ---- The information panel ----

void CKorvelView::CreatePanel()
{
    m_pPanel = new CModePanel(GetDocument(), this);
    ConnectPanel();
    m_nPanelWidth = m_pPanel->sizeHint().width();
    DockPanel();
    m_pPanel->show();
    SetMode(kModeArrow);
    m_pPanel->ShowMode(kModeArrow);
}

void CKorvelView::ConnectPanel()
{
    connect(m_pPanel, &CModePanel::modeChosen, this, [this](EditMode mode) {
        SetMode(mode);
        setFocus();
    });
    const auto bands = [this] {
        SetBandSelection(m_pPanel->CurrentAgent(), m_pPanel->CurrentPage());
        update();
        emit actionAvailabilityChanged();
    };
    connect(m_pPanel, &CModePanel::currentAgentChanged, this, bands);
    connect(m_pPanel, &CModePanel::currentPageChanged, this, bands);
    connect(m_pPanel, &CModePanel::actionKindChanged, this, &CKorvelView::actionAvailabilityChanged);
    connect(m_pPanel, &CModePanel::agentListRequested, this, &CKorvelView::agentListRequested);
    connect(m_pPanel, &CModePanel::pageListRequested, this, &CKorvelView::pageListRequested);
}

// The panel stands at the right of the canvas, left of the scroll bar, as
// high as the canvas.
void CKorvelView::DockPanel()
{
    if (!m_pPanel)
        return;
    const QRect client = ClientRect();
    // right() + 1 is the first column of the scroll bar, and the panel ends just before it: 783 +
    // 1 - 150 gives x = 634 in a client 784 wide.
    m_pPanel->setGeometry(client.right() + 1 - m_nPanelWidth, client.top(), m_nPanelWidth, client.height());
}

void CKorvelView::SetPanelShown(bool shown)
{
    if (shown == PanelShown())
        return;
    if (shown) {
        CreatePanel();
        setFocus();
    } else {
        m_pInfoElement = nullptr;
        // The modes that use the panel's selections have nothing to work with.
        SetMode(kModeArrow);
        m_pPanel->hide();
        m_pPanel->deleteLater();
        m_pPanel = nullptr;
        m_nPanelWidth = 0;
        SetBandSelection(nullptr, nullptr);
    }
    ForgetLayout();
    RepaintNow();
    emit panelShownChanged(shown);
    emit actionAvailabilityChanged();
}

CAgentSystem* CKorvelView::CurrentAgent() const { return m_pPanel ? m_pPanel->CurrentAgent() : nullptr; }

CBackgroundPage* CKorvelView::CurrentPage() const { return m_pPanel ? m_pPanel->CurrentPage() : nullptr; }

bool CKorvelView::ActionAvailable() const
{
    return m_pPanel && m_pPanel->ActionAvailable();
}

ActionKind CKorvelView::CurrentActionKind() const
{
    return m_pPanel ? m_pPanel->CurrentActionKind() : ActionKind::Speak;
}

bool CKorvelView::KindAvailable(ActionKind kind) const
{
    return PresetsServe(ElementKindOf(kind), CPlacementPresets{CurrentAgent(), CurrentPage()});
}

void CKorvelView::ChooseActionKind(ActionKind kind)
{
    SetPanelShown(true);
    m_pPanel->SetActionKind(kind);
    const EElementKind element = ElementKindOf(kind);
    const CPlacementPresets presets{CurrentAgent(), CurrentPage()};
    if (const auto refusal = RefuseKind(element, GetDocument(), presets)) {
        if (m_pRunner)
            m_pRunner->Message(this, TextFromBytes(refusal->m_strCaption), TextFromBytes(refusal->m_strText));
        return;
    }
    SetMode(kModeAction);
    setFocus();
}

void CKorvelView::ShowInfo(const CTag& element)
{
    if (!m_pPanel)
        return;
    m_pInfoElement = &element;
    m_pPanel->SetInfoText(element.GetInfo());
}

// ---- Modes and gestures ----

// Every mode but Arrow works with the panel's selections, so without the
// panel it does nothing.
CCanvasTool* CKorvelView::Tool() const
{
    if (m_bPlacing || (!m_pPanel && m_mode != kModeArrow))
        return nullptr;
    return m_tools[m_mode].get();
}

void CKorvelView::SetMode(EditMode mode)
{
    if (mode == kModePlacing)
        return;
    if (mode != m_mode)
        CancelGesture();
    m_mode = mode;
    setCursor(CursorForMode(mode));
    if (m_pPanel)
        m_pPanel->ShowMode(mode);
    update();
    ShowPlace();
}

void CKorvelView::SetPlacing(bool placing)
{
    m_bPlacing = placing;
    if (placing) {
        m_bCapture = false;
        RepaintNow();
    } else {
        update();
    }
    ShowPlace();
}

// The dragged element lands at the insertion point nearest to its
// fragment's origin, a click of the Action mode at the one nearest to the
// mouse: the points that the dotted lines go to.
void CKorvelView::ShowPlace()
{
    std::optional<CNearestPoint> target;
    QString text;
    if (m_pFragment) {
        target = NearestInsertPointTo(CPoint{m_pFragment->m_nOriginX, m_pFragment->m_nOriginY});
        if (!target)
            text = tr("Release to remove");
    } else if (Mode() == kModeAction && m_bMouseInside && ClientRect().contains(m_lastMouse)) {
        target = NearestInsertPointTo(m_lastMouse);
    }
    if (target)
        text = TextFromBytes(DescribeInsertPoint(GetDocument().m_root, *target->m_point.m_pOwner,
                                                 target->m_nPosition));
    if (text == m_strPlace)
        return;
    m_strPlace = text;
    emit placeDescribed(text);
}

std::optional<CElementAside> CKorvelView::DraggedAside() const
{
    return static_cast<const CArrowTool&>(*m_tools[kModeArrow]).DragAside();
}

// Asks every tool, not just the current one, because Tool() is null while placing.
void CKorvelView::CancelGesture()
{
    for (const auto& tool : m_tools) {
        if (tool)
            tool->Cancel();
    }
}

void CKorvelView::ShowPanningCursor(bool panning)
{
    setCursor(panning ? PanningCursor() : CursorForMode(m_mode));
}

void CKorvelView::MoveOrigin(int x, int y)
{
    GetDocument().m_root.m_nOriginX = x;
    GetDocument().m_root.m_nOriginY = y;
    ForgetLayout();
    RepaintNow();
}

void CKorvelView::SetSelectedElement(CTag* element)
{
    const bool moved = m_pSelected != element;
    m_pSelected = element;
    update();
    if (moved)
        AnnounceCanvasSelection(*this, element);
}

QRect CKorvelView::BoxRectOf(const CTag& element)
{
    const CHitZone* zone = ZoneOf(element);
    return zone ? ToWidget(zone->Rect()) : QRect();
}

void CKorvelView::SelectAndReveal(CTag& element)
{
    if (m_pSelected && m_pSelected != &element) {
        m_backHistory.push_back(m_pSelected);
        // A small history: the oldest steps back fall off.
        constexpr std::size_t kBackSteps = 32;
        if (m_backHistory.size() > kBackSteps)
            m_backHistory.erase(m_backHistory.begin());
    }
    SelectByKey(element);
}

void CKorvelView::SelectByKey(CTag& element)
{
    SetSelectedElement(&element);
    ShowInfo(element);
    Reveal(element);
}

bool CKorvelView::FollowGoto(const CTag& element)
{
    if (element.Kind() != EElementKind::Goto)
        return false;
    CLabelTag* label = static_cast<const CGotoTag&>(element).m_pLabel;
    if (!label || !ElementInScript(label))
        return false;
    SelectAndReveal(*label);
    return true;
}

bool CKorvelView::GoBack()
{
    DropGoneFromHistory();
    if (m_backHistory.empty())
        return false;
    CTag* previous = m_backHistory.back();
    m_backHistory.pop_back();
    SelectByKey(*previous);
    return true;
}

// The steps back point into the tree; an edit may have removed some.
void CKorvelView::DropGoneFromHistory()
{
    if (m_backHistory.empty())
        return;
    EnsureLayout();
    std::vector<CTag*> kept;
    for (const CHitZone& zone : m_frame.m_zones.Zones()) {
        if (std::find(m_backHistory.begin(), m_backHistory.end(), zone.m_pElement) != m_backHistory.end() &&
            std::find(kept.begin(), kept.end(), zone.m_pElement) == kept.end())
            kept.push_back(zone.m_pElement);
    }
    std::erase_if(m_backHistory, [&kept](CTag* step) {
        return std::find(kept.begin(), kept.end(), step) == kept.end();
    });
}

const CHitZone* CKorvelView::ZoneOf(const CTag& element)
{
    EnsureLayout();
    for (const CHitZone& zone : m_frame.m_zones.Zones()) {
        if (zone.m_pElement == &element)
            return &zone;
    }
    return nullptr;
}

// Moves the script origin by as little as brings the element's box (a par's
// or consult's head) inside the canvas with a margin, then repaints.
void CKorvelView::Reveal(const CTag& element)
{
    const CHitZone* zone = ZoneOf(element);
    if (!zone) {
        update();
        return;
    }
    constexpr int kMargin = 10;
    const CRect box = zone->Rect();
    const CRect visible = m_transform.ToCanvas(ToCRect(CanvasRect()));
    const auto shift = [](int low, int high, int boxLow, int boxHigh) {
        if (boxLow < low + kMargin || boxHigh - boxLow > high - low - 2 * kMargin)
            return low + kMargin - boxLow;
        if (boxHigh > high - kMargin)
            return high - kMargin - boxHigh;
        return 0;
    };
    const int dx = shift(visible.left, visible.right, box.left, box.right);
    const int dy = shift(visible.top, visible.bottom, box.top, box.bottom);
    if (dx == 0 && dy == 0) {
        update();
        return;
    }
    CScriptRoot& root = GetDocument().m_root;
    MoveOrigin(root.m_nOriginX + dx, root.m_nOriginY + dy);
}

void CKorvelView::SetDragFragment(std::unique_ptr<CScriptRoot> fragment)
{
    m_pFragment = std::move(fragment);
    update();
}

// update() only schedules the paint, which therefore runs after the fragment has been moved out.
std::unique_ptr<CScriptRoot> CKorvelView::TakeDragFragment()
{
    update();
    return std::move(m_pFragment);
}

// Stores the pointers without asking for a paint; that is left to the caller.
void CKorvelView::SetBandSelection(const CAgentSystem* agent, const CBackgroundPage* page)
{
    m_pBandAgent = agent;
    m_pBandPage = page;
}

// ---- Mouse and keys ----

void CKorvelView::mousePressEvent(QMouseEvent* event)
{
    CCanvasTool* tool = m_pEditor ? Tool() : nullptr;
    if (!tool)
        return;
    // Ctrl+click on a go-to in Arrow mode jumps to its label, as F12 does.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier && Mode() == kModeArrow) {
        if (const CHitZone* zone = HitTestAt(event->position().toPoint()); zone && FollowGoto(*zone->m_pElement))
            return;
    }
    if (event->button() == Qt::LeftButton)
        tool->Press(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        tool->RightPress(event->position().toPoint());
}

void CKorvelView::mouseReleaseEvent(QMouseEvent* event)
{
    CCanvasTool* tool = m_pEditor ? Tool() : nullptr;
    if (!tool)
        return;
    if (event->button() == Qt::LeftButton) {
        tool->Release(event->position().toPoint());
        RepaintNow();
        ShowPlace();
    } else if (event->button() == Qt::RightButton) {
        tool->RightRelease(event->position().toPoint());
    }
}

// Qt sends a double click in place of the second press. The right button has no double click of
// its own, so it counts as another press and quick right clicks are not lost.
void CKorvelView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CCanvasTool* tool = m_pEditor ? Tool() : nullptr;
    if (!tool)
        return;
    if (event->button() == Qt::LeftButton)
        tool->DoubleClick(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        tool->RightPress(event->position().toPoint());
}

void CKorvelView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    CCanvasTool* tool = m_pEditor ? Tool() : nullptr;
    if (!tool || !tool->Move(point))
        Hover(point);
    m_lastMouse = point;
    m_bMouseInside = true;
    ShowPlace();
}

// The element under the mouse shows its information, and the band follows.
void CKorvelView::Hover(QPoint point)
{
    const CHitZone* zone = HitTestAt(point);
    if (zone && zone->m_pElement != m_pInfoElement) {
        ShowInfo(*zone->m_pElement);
        setFocus();
    }
    if (!DrawsBand(Mode()))
        return;
    if (CanvasRect().contains(point)) {
        CRect area = BandArea(point);
        if (m_bMouseInside)
            area = United(area, BandArea(m_lastMouse));
        m_lastMouse = point;
        m_bMouseInside = true;
        RepaintArea(area);
    } else if (m_bCapture) {
        m_bCapture = false;
        RepaintNow();
    }
}

// What the band at `mouse` covers, in canvas coordinates: its lines,
// widened by the widest pen.
CRect CKorvelView::BandArea(QPoint mouse)
{
    const CPoint m = ToCanvas(mouse);
    CRect area = Around({CPoint{m.x - 2, m.y - 2}, CPoint{m.x + 29, m.y + 16}});
    if (Mode() == kModeAction) {
        if (const auto target = NearestInsertPointTo(m))
            area = United(area, InsertBarRect(target->m_point, ColumnWidth()));
    } else if (const CHitZone* zone = HitTestAt(m)) {
        const bool qualifies = Mode() == kModeAgent ? QualifiesForAgentBand(*zone->m_pElement)
                                                    : zone->m_pElement->Kind() != EElementKind::Par;
        if (qualifies)
            area = United(area, Around({CPoint{zone->m_nLeft + 10, zone->m_nTop + 12}}));
    }
    return CRect{area.left - 6, area.top - 6, area.right + 6, area.bottom + 6};
}

void CKorvelView::SetBoxContents(bool shown)
{
    if (shown == m_bBoxContents)
        return;
    m_bBoxContents = shown;
    ForgetLayout();
    RepaintNow();
}

int CKorvelView::ColumnWidth() const { return CLayoutOptions{BoxWidth(), m_bBoxContents}.ColumnWidth(); }

bool CKorvelView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    ShowBoxTooltip(*static_cast<QHelpEvent*>(event));
    return true;
}

// The full content of the box under the mouse, for as long as the mouse
// stays on that box; nothing while a box is dragged or off the boxes.
void CKorvelView::ShowBoxTooltip(const QHelpEvent& help)
{
    const CHitZone* zone = m_pFragment ? nullptr : HitTestAt(help.pos());
    if (!zone) {
        QToolTip::hideText();
        return;
    }
    // Long sentences wrap; the lines of the account stay lines.
    const QString text = Qt::convertFromPlainText(TextFromBytes(BoxTooltip(*zone->m_pElement)), Qt::WhiteSpaceNormal);
    QToolTip::showText(help.globalPos(), text, this, ToWidget(zone->Rect()));
}

void CKorvelView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_bMouseInside = false;
    if (DrawsBand(Mode())) {
        m_bCapture = false;
        RepaintNow();
    }
    ShowPlace();
}

void CKorvelView::keyPressEvent(QKeyEvent* event)
{
    CCanvasTool* tool = m_pEditor ? Tool() : nullptr;
    if (tool && tool->Key(event->key())) {
        // Escape may have put a dragged box back.
        ShowPlace();
        event->accept();
        return;
    }
    if (m_pEditor && NavigationKey(*event)) {
        event->accept();
        return;
    }
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
    case Qt::Key_Home: action = QAbstractSlider::SliderToMinimum; break;
    case Qt::Key_End: action = QAbstractSlider::SliderToMaximum; break;
    default: QWidget::keyPressEvent(event); return;
    }
    if (m_pScrollBar->isEnabled())
        m_pScrollBar->triggerAction(action);
    event->accept();
}

// The keys that move the selection, follow a go-to, go back and insert.
// Home and End select the first and last box while there is a selection;
// without one they scroll, as PageUp and PageDown always do. Nothing moves
// while a drag holds an element out of the tree.
bool CKorvelView::NavigationKey(const QKeyEvent& event)
{
    if (m_pFragment)
        return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::AltModifier && event.key() == Qt::Key_Left) {
        GoBack();
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    const CScriptRoot& root = GetDocument().m_root;
    CTag* to = nullptr;
    switch (event.key()) {
    case Qt::Key_F12:
        if (m_pSelected)
            FollowGoto(*m_pSelected);
        return true;
    case Qt::Key_Insert: InsertAfterSelection(); return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!m_pSelected)
            return false;
        to = event.key() == Qt::Key_Home ? FirstBox(root) : LastBox(root);
        break;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Left:
        to = m_pSelected ? Step(event.key(), *m_pSelected) : FirstVisibleBox();
        break;
    default: return false;
    }
    if (to)
        SelectByKey(*to);
    return true;
}

CTag* CKorvelView::Step(int key, const CTag& from) const
{
    const CScriptRoot& root = GetDocument().m_root;
    switch (key) {
    case Qt::Key_Down: return NextBox(root, from);
    case Qt::Key_Up: return PreviousBox(root, from);
    case Qt::Key_Right: return IntoNextColumn(root, from);
    case Qt::Key_Left: return BackToPreviousColumn(root, from);
    default: return nullptr;
    }
}

// Zones are made in the script's order, a par's head before its branches,
// so the first one inside the canvas is the topmost box in view.
CTag* CKorvelView::FirstVisibleBox()
{
    EnsureLayout();
    const CRect visible = m_transform.ToCanvas(ToCRect(CanvasRect()));
    for (const CHitZone& zone : m_frame.m_zones.Zones()) {
        if (zone.m_pElement && visible.Intersects(zone.Rect()))
            return zone.m_pElement;
    }
    return FirstBox(GetDocument().m_root);
}

// A new element after the selection, or at the end of the script without
// one, chosen in the Add New Action chooser and made as the Action mode
// makes it: the placement rules first, then its settings dialog.
void CKorvelView::InsertAfterSelection()
{
    if (!m_pRunner)
        return;
    const std::optional<EElementKind> kind = KindNamed(ChooseNewAction(this, *m_pRunner).toStdString());
    if (!kind)
        return;
    CSeqTag& sequence = m_pSelected && m_pSelected->m_pParent ? *m_pSelected->m_pParent : GetDocument().m_root;
    std::size_t index = sequence.m_elements.size();
    if (m_pSelected && m_pSelected->m_pParent) {
        const auto& elements = sequence.m_elements;
        index = static_cast<std::size_t>(
            std::find_if(elements.begin(), elements.end(), [this](const auto& e) { return e.get() == m_pSelected; }) -
            elements.begin()) + 1;
    }
    if (CTag* made = PlaceNewElement(*kind, sequence, index))
        SelectByKey(*made);
}

CTag* CKorvelView::PlaceNewElement(EElementKind kind, CSeqTag& sequence, std::size_t index)
{
    if (!m_pRunner)
        return nullptr;
    SetPlacing(true);
    const CPlacementPresets presets{CurrentAgent(), CurrentPage()};
    if (const auto refusal = RefusePlacement(kind, GetDocument(), sequence, presets)) {
        m_pRunner->Message(this, TextFromBytes(refusal->m_strCaption), TextFromBytes(refusal->m_strText));
        SetPlacing(false);
        return nullptr;
    }
    std::unique_ptr<CTag> element = NewPlacedElement(kind, sequence, presets);
    CTag* made = element.get();
    const bool confirmed = ExecSettingsDialog(this, *made, GetDocument(), *m_pRunner, CurrentAgent());
    SetPlacing(false);
    if (!confirmed)
        return nullptr;
    Push(std::make_unique<CInsertElementCommand>(*m_pEditor, sequence, index, std::move(element)));
    return made;
}

// ---- Painting and scrolling ----

void CKorvelView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Paper and ink follow the palette (a dark theme, View > Appearance).
    const CCanvasScheme scheme(palette());
    painter.fillRect(event->rect(), scheme.Paper());
    // The canvas draws in its own coordinates; a shifted or zoomed view
    // moves and scales the painter (an untransformed painter keeps its
    // fastest paths).
    if (ZoomPercent() != kActualSize)
        painter.scale(m_transform.Scale(), m_transform.Scale());
    const CPoint origin = m_transform.Origin();
    if (origin != CPoint{})
        painter.translate(-origin.x, -origin.y);
    CQtPainterSurface surface(painter, scheme);
    surface.SetPlain(!m_transform.DrawsTexts());
    surface.SelectFont(CanvasFont());
    const CRect exposed = m_transform.ToCanvas(ToCRect(event->rect()));
    RepaintCanvas(surface, CanvasInput(&exposed), m_frame);
    m_bLayoutValid = true;
    if (m_frame.m_capture != CaptureRequest::kKeep)
        m_bCapture = m_frame.m_capture == CaptureRequest::kTake;
    ApplyScroll(m_frame.m_scroll);
    const CRect& canvas = m_frame.m_canvasRect;
    const int originX = GetDocument().m_root.m_nOriginX;
    ApplyHorizontalScroll(ComputeHorizontalScrollRange(
        canvas.right - canvas.left, ScriptDrawnWidth(m_frame.m_zones, originX), originX, m_hscroll));
    TellViewport();
}

CCanvasInput CKorvelView::CanvasInput(const CRect* exposed) const
{
    CCanvasInput input;
    input.m_pScript = &GetDocument().m_root;
    input.m_nBoxWidth = BoxWidth();
    input.m_bContents = m_bBoxContents;
    input.m_client = m_transform.ToCanvas(ToCRect(ClientRect()));
    input.m_nPanelWidth = m_transform.LengthToCanvas(m_nPanelWidth);
    input.m_pExposed = exposed;
    input.m_mode = Mode();
    // A mouse away from the canvas draws no band.
    input.m_mouse = ToCanvas(m_bMouseInside ? m_lastMouse : QPoint(-1, -1));
    input.m_pFragment = m_pFragment.get();
    input.m_pSelected = m_pSelected;
    input.m_pBandAgent = m_pBandAgent;
    input.m_pBandPage = m_pBandPage;
    input.m_scrollRead = m_scroll;
    input.m_nRevision = m_nLayoutRevision;
    return input;
}

// Runs inside paintEvent, so the bar's signals are blocked: OnScrollValue would otherwise forget
// the layout just made and schedule another paint.
void CKorvelView::ApplyScroll(const CScrollInfo& info)
{
    m_scroll = info;
    // The range's maximum is the content's last pixel; a Qt bar's maximum is
    // the last position, one page earlier. Dropping the pixel that an
    // inclusive maximum would add keeps the range from growing by one at
    // every step past the end.
    const QSignalBlocker blocker(m_pScrollBar);
    const bool scrollable = info.min != info.max;
    // With min -10, max 989 and page 400 the bar runs from -10 to 589. Content shorter than a page
    // would put the end before the start, so it is held at min.
    m_pScrollBar->setRange(info.min, std::max(info.min, info.max - info.page));
    m_pScrollBar->setPageStep(std::max(1, info.page));
    m_pScrollBar->setValue(info.pos);
    m_pScrollBar->setEnabled(scrollable);
}

// The bar shows only while there is something to scroll; showing or hiding
// it changes the canvas's height, so the panel follows and the vertical
// range is taken again.
void CKorvelView::ApplyHorizontalScroll(const CScrollInfo& info)
{
    m_hscroll = info;
    const QSignalBlocker blocker(m_pHScrollBar);
    const bool scrollable = info.min != info.max;
    m_pHScrollBar->setRange(info.min, std::max(info.min, info.max - info.page));
    m_pHScrollBar->setPageStep(std::max(1, info.page));
    m_pHScrollBar->setValue(info.pos);
    if (scrollable == m_pHScrollBar->isHidden()) {
        m_pHScrollBar->setVisible(scrollable);
        DockPanel();
        update();
    }
}

void CKorvelView::OnHorizontalScrollValue(int value)
{
    if (GetDocument().m_root.m_nOriginX == -value)
        return;
    GetDocument().m_root.m_nOriginX = -value;
    ForgetLayout();
    update();
}

void CKorvelView::OnScrollValue(int value)
{
    if (GetDocument().m_root.m_nOriginY == -value)
        return;
    GetDocument().m_root.m_nOriginY = -value;
    ForgetLayout();
    update();
}

void CKorvelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceScrollBars();
    DockPanel();
    ForgetLayout();
    update();
}

// The vertical bar spans the view's height; the horizontal one lies along
// the bottom, left of it.
void CKorvelView::PlaceScrollBars()
{
    const int barWidth = m_pScrollBar->sizeHint().width();
    m_pScrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    const int barHeight = m_pHScrollBar->sizeHint().height();
    m_pHScrollBar->setGeometry(0, height() - barHeight, std::max(0, width() - barWidth), barHeight);
}

// A sideways wheel, or the wheel with Shift held, scrolls across; the plain
// wheel goes to the vertical bar; with Ctrl held the wheel zooms.
void CKorvelView::wheelEvent(QWheelEvent* event)
{
    if (ZoomByWheel(*event)) {
        event->accept();
        return;
    }
    const QPoint delta = event->angleDelta();
    const int across = delta.x() != 0 ? delta.x() : (event->modifiers() & Qt::ShiftModifier ? delta.y() : 0);
    if (across != 0) {
        if (m_pHScrollBar->isHidden()) {
            event->ignore();
            return;
        }
        // One notch of 120 moves as many steps as the system's wheel setting.
        const int step = QApplication::wheelScrollLines() * m_pHScrollBar->singleStep();
        m_pHScrollBar->setValue(m_pHScrollBar->value() - across * step / 120);
        event->accept();
        return;
    }
    if (m_pScrollBar->isEnabled())
        QCoreApplication::sendEvent(m_pScrollBar, event);
    else
        event->ignore();
}
