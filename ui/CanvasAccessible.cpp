/*
 * Presents the canvas to assistive technology as one flat list with an item for each box, however
 * deeply it is nested. The boxes are collected at the first question and kept, with an index by
 * element, until Forget drops them; the item objects are made one by one as they are asked for.
 * Items refer directly to the script's elements, so AnnounceCanvasChanged must follow a change of
 * the script before the list is used again. Announcements name a box by its index in that same
 * list and go out through a replaceable function. InstallCanvasAccessibility has to run before Qt
 * first builds an interface for the view, because later casts rely on its type.
 */
#include "ui/CanvasAccessible.h"

#include <QAccessibleInterface>
#include <QCoreApplication>

#include "canvas/BoxContents.h"
#include "editing/ByteText.h"
#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/ElementKinds.h"
#include "model/KorvelDoc.h"
#include "ui/KorvelView.h"

namespace {

// Boxes stand in the main sequence, par branches and consult test bodies;
// what a speak or think holds is drawn inside its box. Each box's place is
// told from the outside in: "box 2 of 3 in branch 1 of the Par that is box
// 4 of 9 of the main sequence".
void CollectBoxes(const CSeqTag& sequence, const QString& column, std::vector<CCanvasBox>& boxes)
{
    const std::size_t count = sequence.m_elements.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CTag& element = *sequence.m_elements[i];
        const QString place = QCoreApplication::translate("CCanvasAccessible", "box %1 of %2 %3").arg(i + 1).arg(count).arg(column);
        // A box is added before the boxes nested in it, so a Par at index 3 is followed by its
        // first branch from index 4 on. These positions are the child indexes used everywhere
        // below.
        boxes.push_back({const_cast<CTag*>(&element), place});
        const QString kind = TextFromBytes(element.m_strName);
        switch (element.Traits().m_eShape) {
        // The test's value, the kind and the place go into a single arg() call: a "%2" inside the
        // script's own text then stays text and is not filled in.
        case EContainerShape::Consult: {
            const auto& tests = static_cast<const CConsultTag&>(element).m_tests;
            for (const std::unique_ptr<CTestTag>& test : tests)
                CollectBoxes(test->m_body,
                             QCoreApplication::translate("CCanvasAccessible", "in the test for %1 of the %2 that is %3")
                                 .arg(TextFromBytes(test->m_strValue), kind, place),
                             boxes);
            break;
        }
        // With a Par as box 3 of 5 in the main sequence, the only box of its second branch becomes
        // "box 1 of 1 in branch 2 of 2 of the Par that is box 3 of 5 of the main sequence".
        case EContainerShape::Par: {
            const auto& branches = static_cast<const CParTag&>(element).m_branches;
            for (std::size_t b = 0; b < branches.size(); ++b)
                CollectBoxes(*branches[b],
                             QCoreApplication::translate("CCanvasAccessible", "in branch %1 of %2 of the %3 that is %4")
                                 .arg(b + 1).arg(branches.size()).arg(kind, place),
                             boxes);
            break;
        }
        case EContainerShape::Plain:
        case EContainerShape::Content:
        case EContainerShape::Test: break;
        }
    }
}

// One box of the canvas.
class CBoxAccessible : public QAccessibleInterface {
public:
    CBoxAccessible(CCanvasAccessible& canvas, const CTag& element, QString place)
        : m_canvas(canvas), m_element(element), m_strPlace(std::move(place))
    {
    }

    // Looks the element up by its address in the current list, without reading the element.
    bool isValid() const override { return m_canvas.IndexOf(&m_element) >= 0; }
    // A box is no QObject; clients reach it through its parent, the canvas, which also supplies
    // the window.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_canvas.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &m_canvas; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: {
            // The kind as the box shows it, then its content.
            const QString content = TextFromBytes(BoxContentLine(m_element)).simplified();
            const QString kind = TextFromBytes(m_element.m_strName);
            // With kind "Speak" and content "Hello there" the name is "Speak: Hello there";
            // without content it is the kind alone.
            return content.isEmpty() ? kind : kind + ": " + content;
        }
        case QAccessible::Description:
            return m_strPlace + ". " + TextFromBytes(BoxTooltip(m_element));
        default: return {};
        }
    }

    // The view gives the box in its own coordinates, while accessibility clients expect screen
    // coordinates. A null rectangle is passed on as null, since mapping it would give a position
    // for a box that has none.
    QRect rect() const override
    {
        CKorvelView* view = m_canvas.View();
        const QRect box = view->BoxRectOf(m_element);
        return box.isNull() ? QRect() : QRect(view->mapToGlobal(box.topLeft()), box.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        CKorvelView* view = m_canvas.View();
        state.selected = view->SelectedElement() == &m_element;
        // The keyboard focus belongs to the view as a whole, so the selected box passes for
        // focused while the view has it.
        state.focused = state.selected && view->hasFocus();
        state.invisible = false;
        // A box without a rectangle intersects nothing and so counts as off screen too.
        state.offscreen = !view->BoxRectOf(m_element).intersects(view->rect());
        return state;
    }

private:
    // Neither reference is owned. The object lives until the canvas's Forget deletes it, which
    // must happen before the canvas goes.
    CCanvasAccessible& m_canvas;
    const CTag& m_element;
    QString m_strPlace;
};

void TellAssistiveTechnology(QAccessibleEvent* event) { QAccessible::updateAccessibility(event); }

// Also tells whether a replacement is set: while it differs from the default, events are produced
// even if no accessibility client is active.
CanvasAnnouncer g_announcer = TellAssistiveTechnology;

// Nothing is computed for announcements that nobody hears.
bool SomebodyListens() { return g_announcer != TellAssistiveTechnology || QAccessible::isActive(); }

// Returning null lets Qt try other factories. The class name is checked before the cast, which
// depends on it.
QAccessibleInterface* CanvasFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("CKorvelView") && object && object->isWidgetType())
        return new CCanvasAccessible(static_cast<CKorvelView*>(object));
    return nullptr;
}

}  // namespace

CCanvasAccessible::CCanvasAccessible(CKorvelView* view) : QAccessibleWidget(view, QAccessible::List)
{
}

// The registered items hold a reference to this object, so they are deleted first.
CCanvasAccessible::~CCanvasAccessible() { Forget(); }

CKorvelView* CCanvasAccessible::View() const { return static_cast<CKorvelView*>(widget()); }

// The items are deleted through their ids before the map holding those ids is cleared. Resetting
// the flag makes the next call of Boxes read the script again.
void CCanvasAccessible::Forget()
{
    for (const auto& [element, id] : m_children)
        QAccessible::deleteAccessibleInterface(id);
    m_children.clear();
    m_boxes.clear();
    m_indexes.clear();
    m_bRead = false;
}

// Fills the list and the index together on the first call after a Forget. The returned reference
// and the pointers in it are good only until the next Forget.
const std::vector<CCanvasBox>& CCanvasAccessible::Boxes() const
{
    if (!m_bRead) {
        CollectBoxes(View()->GetDocument().m_root, QCoreApplication::translate("CCanvasAccessible", "of the main sequence"), m_boxes);
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            m_indexes.emplace(m_boxes[i].m_pElement, static_cast<int>(i));
        m_bRead = true;
    }
    return m_boxes;
}

// Gives -1 for null and for an element that has no box of its own, such as one held inside a
// speak.
int CCanvasAccessible::IndexOf(const CTag* element) const
{
    Boxes();
    const auto at = m_indexes.find(element);
    return at == m_indexes.end() ? -1 : at->second;
}

int CCanvasAccessible::childCount() const { return static_cast<int>(Boxes().size()); }

QAccessibleInterface* CCanvasAccessible::child(int index) const
{
    const std::vector<CCanvasBox>& boxes = Boxes();
    if (index < 0 || index >= static_cast<int>(boxes.size()))
        return nullptr;
    const CCanvasBox& entry = boxes[static_cast<std::size_t>(index)];
    const CTag* element = entry.m_pElement;
    // One item is kept per element, so repeated questions get the same object and id. Once
    // registered, it belongs to Qt's accessibility cache, and only the id is stored here.
    auto found = m_children.find(element);
    if (found == m_children.end()) {
        auto* box = new CBoxAccessible(const_cast<CCanvasAccessible&>(*this), *element, entry.m_strPlace);
        found = m_children.emplace(element, QAccessible::registerAccessibleInterface(box)).first;
    }
    return QAccessible::accessibleInterface(found->second);
}

// Searches only the items already handed out by child(), as no other item exists that a caller
// could hold.
int CCanvasAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (const auto& [element, id] : m_children) {
        if (QAccessible::accessibleInterface(id) == child)
            return IndexOf(element);
    }
    return -1;
}

QAccessibleInterface* CCanvasAccessible::childAt(int x, int y) const
{
    CKorvelView* view = View();
    // The point comes in screen coordinates. A spot without a zone, or a zone without an element,
    // leads to index -1 and so to null.
    const CHitZone* zone = view->HitTestAt(view->mapFromGlobal(QPoint(x, y)));
    const int index = zone && zone->m_pElement ? IndexOf(zone->m_pElement) : -1;
    return index >= 0 ? child(index) : nullptr;
}

QAccessibleInterface* CCanvasAccessible::focusChild() const
{
    // With nothing selected the lookup gets null and yields -1, so no child is reported.
    const int index = IndexOf(View()->SelectedElement());
    return index >= 0 ? child(index) : nullptr;
}

QString CCanvasAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return QCoreApplication::translate("CCanvasAccessible", "Script canvas");
    if (kind == QAccessible::Description)
        return QCoreApplication::translate("CCanvasAccessible", "The script's boxes; the arrow keys move the selection.");
    return QAccessibleWidget::text(kind);
}

void InstallCanvasAccessibility()
{
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = (QAccessible::installFactory(CanvasFactory), true);
    (void)installed;
}

// Null puts the default back, which sends events to Qt.
void SetCanvasAnnouncer(CanvasAnnouncer announcer)
{
    g_announcer = announcer ? announcer : TellAssistiveTechnology;
}

// The index comes from the kept list, so after a change of the script AnnounceCanvasChanged has to
// be called first. An element without a box is not announced.
void AnnounceCanvasSelection(CKorvelView& view, const CTag* element)
{
    if (!SomebodyListens())
        return;
    auto* canvas = static_cast<CCanvasAccessible*>(QAccessible::queryAccessibleInterface(&view));
    const int index = canvas ? canvas->IndexOf(element) : -1;
    if (index < 0)
        return;
    QAccessibleEvent selection(&view, QAccessible::Selection);
    selection.setChild(index);
    g_announcer(&selection);
    // The selection can change while the focus is elsewhere; a focus event then would wrongly draw
    // the reader to the canvas.
    if (view.hasFocus()) {
        QAccessibleEvent focus(&view, QAccessible::Focus);
        focus.setChild(index);
        g_announcer(&focus);
    }
}

void AnnounceCanvasChanged(CKorvelView& view)
{
    // Done even when nobody listens, because the kept items would otherwise go on pointing at
    // removed elements. It comes before the event, so that a client answering it reads the new
    // boxes.
    if (auto* canvas = static_cast<CCanvasAccessible*>(QAccessible::queryAccessibleInterface(&view)))
        canvas->Forget();
    if (SomebodyListens()) {
        QAccessibleEvent reset(&view, QAccessible::ObjectReorder);
        g_announcer(&reset);
    }
}
