/*
 * Keeps a run as two remembered ends and works out its boxes anew at each request, from the view's
 * selected box and that box's sequence. The event filter makes or ends the run on mouse presses,
 * and a transparent child widget paints it from the view's hit zones. Since the ends are only
 * compared with elements in place, edits to the script need no bookkeeping here.
 */
#include "ui/RunSelection.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "canvas/CanvasRepaint.h"
#include "editing/EditorDocument.h"
#include "model/SeqTag.h"
#include "ui/KorvelView.h"

namespace {

// The position of `element` among `sequence`'s elements, or -1; the
// element is compared, not followed.
int PositionIn(const CSeqTag& sequence, const CTag* element)
{
    const auto& elements = sequence.m_elements;
    const auto found = std::find_if(elements.begin(), elements.end(), [element](const auto& e) { return e.get() == element; });
    return found == elements.end() ? -1 : static_cast<int>(found - elements.begin());
}

}  // namespace

// Draws the run's highlight over the canvas; the mouse goes through it.
class CRunSelection::COverlay : public QWidget {
public:
    COverlay(CRunSelection& run, CKorvelView& view) : QWidget(&view), m_run(run), m_view(view)
    {
        // Presses must reach the view beneath, and without a background of its own the widget
        // leaves the canvas visible.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(view.rect());
        // Below the view's other child widgets, but still above what the view itself paints.
        lower();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const std::vector<CTag*> elements = m_run.Elements();
        // A single box gets no highlight from here.
        if (elements.size() < 2)
            return;
        QPainter painter(this);
        painter.setClipRect(m_view.CanvasRect());
        const CPen highlight = HighlightPen();
        const QColor colour(highlight.color.r, highlight.color.g, highlight.color.b);
        painter.setPen(QPen(colour, highlight.width));
        QColor fill = colour;
        fill.setAlpha(40);
        painter.setBrush(fill);
        // A box without a hit zone in the current frame is not drawn.
        for (const CHitZone& zone : m_view.Frame().m_zones.Zones()) {
            if (std::find(elements.begin(), elements.end(), zone.m_pElement) != elements.end())
                painter.drawRect(m_view.ToWidget(zone.Rect()).adjusted(-2, -2, 2, 2));
        }
    }

private:
    CRunSelection& m_run;
    CKorvelView& m_view;
};

CRunSelection::CRunSelection(CKorvelView& view) : QObject(&view), m_view(view), m_pOverlay(new COverlay(*this, view))
{
    view.installEventFilter(this);
    // After any change the run is found again, or is gone with its boxes.
    connect(view.Editor(), &CEditorDocument::scriptChanged, m_pOverlay, qOverload<>(&QWidget::update));
    connect(view.Editor(), &CEditorDocument::aboutToReplace, this, &CRunSelection::Clear);
}

CRunSelection::~CRunSelection() = default;

// Falls back to the selected box alone when the selection has left the anchor or when either end
// is no longer in the sequence.
std::vector<CTag*> CRunSelection::Elements() const
{
    CTag* selected = m_view.SelectedElement();
    if (!selected)
        return {};
    if (selected != m_pAnchor || !m_pEnd || !selected->m_pParent)
        return {selected};
    const CSeqTag& sequence = *selected->m_pParent;
    const int anchor = PositionIn(sequence, m_pAnchor);
    const int end = PositionIn(sequence, m_pEnd);
    if (anchor < 0 || end < 0)
        return {selected};
    std::vector<CTag*> elements;
    // The end may stand before the anchor: anchor 5 and end 2 give the boxes 2 to 5. The first
    // element is then the clicked box, not the selected one.
    for (int i = std::min(anchor, end); i <= std::max(anchor, end); ++i)
        elements.push_back(sequence.m_elements[static_cast<std::size_t>(i)].get());
    return elements;
}

bool CRunSelection::ExtendTo(CTag& end)
{
    CTag* selected = m_view.SelectedElement();
    // The null check comes first, so that two boxes without a parent do not pass as being in one
    // sequence.
    if (!selected || !selected->m_pParent || selected->m_pParent != end.m_pParent)
        return false;
    // The anchor is the selected box, which stays selected, so another Shift+click measures the
    // run from the same box again.
    m_pAnchor = selected;
    m_pEnd = &end;
    m_view.update();
    emit changed();
    return true;
}

void CRunSelection::Select(const std::vector<CTag*>& elements)
{
    Clear();
    if (elements.empty())
        return;
    // Must come before ExtendTo, which takes its anchor from the view's selection.
    m_view.SetSelectedElement(elements.front());
    if (elements.size() > 1)
        ExtendTo(*elements.back());
}

// Ends the run but leaves the view's selected box alone. Without a run it returns early and emits
// nothing.
void CRunSelection::Clear()
{
    if (!m_pEnd)
        return;
    m_pAnchor = nullptr;
    m_pEnd = nullptr;
    m_view.update();
    emit changed();
}

// Shift+click in Arrow mode extends the selection; any other click of the
// left button starts afresh.
bool CRunSelection::eventFilter(QObject*, QEvent* event)
{
    // The overlay is in no layout, so it is resized by hand; the view still gets the event.
    if (event->type() == QEvent::Resize) {
        m_pOverlay->setGeometry(m_view.rect());
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // Shift must be the only modifier. A Shift+click on empty canvas or on a box of another
    // sequence falls through and ends the run.
    if (mouse->modifiers() == Qt::ShiftModifier && m_view.Mode() == kModeArrow && !m_view.DragFragment()) {
        const CHitZone* zone = m_view.HitTestAt(mouse->position().toPoint());
        // Consumes the press, so the view does not handle it as a click of its own.
        if (zone && zone->m_pElement && ExtendTo(*zone->m_pElement))
            return true;
    }
    Clear();
    return false;
}
