#pragma once
// Shared by the canvas tests: the editor started on a small script, with
// the canvas and its mode panel at hand, and helpers that find where an
// element or an insertion point is drawn and work the mouse there.
#include <memory>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QUndoStack>

#include "ManagerTestSupport.h"
#include "editing/EditorDocument.h"
#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/ModePanel.h"
#include "xalo/DocumentFile.h"

// Main sequence: 0 speak a1, 1 label "start", 2 par (branch 0: act a1;
// branch 1: pause 200), all on p1.html with a1 on stage; 3 move a2 and
// 4 go-to "start" on p2.html with a1 and a2.
inline const char* const kCanvasScript =
    "<xalo>\r\n<head>\r\n"
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "<agent id=\"a2\" character=\"Robby\" system=\"Tovik\" x=\"0\" y=\"0\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n"
    "<scene agents=\"a1\">\r\n<page ref=\"p1.html\">\r\n"
    "<speak agent=\"a1\">\r\nHello.\r\n</speak>\r\n"
    "<label id=\"start\"/>\r\n"
    "<par>\r\n<seq>\r\n<act agent=\"a1\" act=\"Wave\"/>\r\n</seq>\r\n"
    "<seq>\r\n<pause pause=\"200\"/>\r\n</seq>\r\n</par>\r\n"
    "</page>\r\n</scene>\r\n"
    "<scene agents=\"a1,a2\">\r\n<page ref=\"p2.html\">\r\n"
    "<move agent=\"a2\" x=\"5\" y=\"6\"/>\r\n"
    "<goto to=\"start\"/>\r\n"
    "</page>\r\n</scene>\r\n"
    "</seq>\r\n</body>\r\n</xalo>\r\n";

// The editor with a script open (or a new document), shown, its canvas
// laid out.
class CCanvasEditor {
public:
    QTemporaryDir folder;
    CDrivingRunner runner;
    CKorvelApp app{ProgramFolder(), &runner};

    // An empty `script` starts a new document.
    explicit CCanvasEditor(const char* script = kCanvasScript)
    {
        QString path;
        if (*script) {
            path = folder.filePath("canvas.xlo");
            WriteBytes(path, script);
        }
        if (!app.InitInstance(path))
            qFatal("the editor did not start");
        app.MainFrame()->resize(1000, 700);
        if (!QTest::qWaitForWindowExposed(app.MainFrame()))
            qFatal("the window is not shown");
        View()->RepaintNow();
    }

    CKorvelView* View() const { return app.CanvasView(); }
    CModePanel* Panel() const { return View()->Panel(); }
    CKorvelDoc& Doc() const { return app.Document(); }
    QUndoStack* Stack() const { return app.EditorDocument().UndoStack(); }
    CScriptRoot& Main() const { return Doc().m_root; }
    CTag& At(std::size_t index) const { return *Main().m_elements.at(index); }
    CParTag& Par() const { return dynamic_cast<CParTag&>(At(2)); }
    CSeqTag& Branch(std::size_t index) const { return *Par().m_branches.at(index); }
    std::string Text() const { return XaloText(Doc()); }

    // Where the element's first zone is drawn: the middle of its label box.
    QPoint On(const CTag& element) const
    {
        View()->RepaintNow();
        for (const CHitZone& zone : View()->Frame().m_zones.Zones()) {
            if (zone.m_pElement == &element)
                return QPoint(zone.m_nLeft + 50, zone.m_nTop + std::min(12, (zone.m_nBottom - zone.m_nTop) / 2));
        }
        qFatal("the element has no zone");
        return {};
    }
    // Insertion point k (from 1) of `owner`.
    QPoint PointOf(const CSeqTag& owner, int k) const
    {
        View()->RepaintNow();
        int seen = 0;
        for (const InsertPoint& point : View()->Frame().m_points) {
            if (point.m_pOwner == &owner && ++seen == k)
                return QPoint(point.x, point.y);
        }
        qFatal("no such insertion point");
        return {};
    }

    // The mouse as a person moves it: one move event per step on the way.
    // A drag begins with a move of a pixel or two over the pressed element.
    void MoveTo(QPoint to, QPoint from) const
    {
        QTest::mouseMove(View(), from + QPoint(2, 1));
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(View(), from + (to - from) * i / steps);
    }
    void Drag(QPoint from, QPoint to) const
    {
        QTest::mouseMove(View(), from);
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
        MoveTo(to, from);
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // Presses on the element and moves a little: the drag begins. Returns
    // where the mouse is.
    QPoint StartDrag(const CTag& element) const
    {
        const QPoint from = On(element);
        QTest::mouseMove(View(), from);
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(View(), from + QPoint(2, 1));
        if (!View()->DragFragment())
            qFatal("the drag did not begin");
        return from + QPoint(2, 1);
    }
    // Moves the dragged element's fragment to `origin` and lets it go.
    void DropAt(QPoint cursor, QPoint origin) const
    {
        const CScriptRoot& fragment = *View()->DragFragment();
        const QPoint to = origin - (QPoint(fragment.m_nOriginX, fragment.m_nOriginY) - cursor);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(View(), cursor + (to - cursor) * i / 4);
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // Drags the element so that its fragment ends a pixel left of
    // insertion point k of `owner`, as the script stands without it.
    void DragToPoint(const CTag& element, const CSeqTag& owner, int k) const
    {
        const QPoint cursor = StartDrag(element);
        DropAt(cursor, PointOf(owner, k) + QPoint(-1, 0));
    }
    // Press, release, double click, release: what a person's double click sends.
    void DoubleClickAt(QPoint point) const
    {
        QTest::mouseMove(View(), point);
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(View(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, point);
    }
    // The mouse arrives from a pixel away: a window sees no move to where
    // the pointer already is.
    void ClickAt(QPoint point) const
    {
        QTest::mouseMove(View(), point + QPoint(1, 1));
        QTest::mouseMove(View(), point);
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, point);
    }
    // A click in Action mode a pixel left of an insertion point: the points
    // of a compound lie a few pixels apart vertically, never at the same
    // height less than a column apart.
    void InsertAt(QPoint point) const { ClickAt(point + QPoint(-1, 0)); }

    QToolButton* ModeButton(const char* name) const { return Child<QToolButton>(*Panel(), name); }
    void ChooseMode(const char* button) const { Click(ModeButton(button)); }
    // Steps the panel's ring with its Next button until `kind` shows.
    void ChooseKind(ActionKind kind) const
    {
        for (int i = 0; i < 12 && Panel()->CurrentActionKind() != kind; ++i)
            Click(Button(*Panel(), "nextActionButton"));
    }
    void ChooseAgent(const CAgentSystem* agent) const
    {
        for (std::size_t i = 0; i <= Doc().m_agents.size() && Panel()->CurrentAgent() != agent; ++i)
            Click(Button(*Panel(), "nextAgentButton"));
    }
    void ChoosePage(const CBackgroundPage* page) const
    {
        for (std::size_t i = 0; i <= Doc().m_pages.size() && Panel()->CurrentPage() != page; ++i)
            Click(Button(*Panel(), "nextPageButton"));
    }
    // Answers the dialog titled `title` by `work`, then OK.
    void OnDialog(const QString& title, std::function<void(QDialog&)> work)
    {
        runner.handlers[title] = [work](QDialog& dialog) {
            if (work)
                work(dialog);
            Click(OkOf(dialog));
        };
    }
    static QPushButton* OkOf(QDialog& dialog)
    {
        auto* box = dialog.findChild<QDialogButtonBox*>("buttons");
        if (!box)
            qFatal("no button box");
        return box->button(QDialogButtonBox::Ok);
    }
    QStringList Messages() const
    {
        QStringList messages;
        for (const CShown& shown : runner.shown) {
            if (shown.kind == "message")
                messages << shown.title + ": " + shown.text;
        }
        return messages;
    }
};
