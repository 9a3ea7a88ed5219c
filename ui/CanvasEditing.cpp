/*
 * Carries out the Edit commands on the selected run of boxes and puts each change on the undo
 * stack as one command. Copies travel as text: the selection is written out as a script fragment,
 * and both pasting and duplicating read such text back through PasteText, which refuses or asks
 * before it changes anything. Removal goes through ConfirmRemoval and then Remove. The run
 * selection supplies the boxes, and is cleared before a removal and set to the new boxes after a
 * paste.
 */
#include "ui/CanvasEditing.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QUndoCommand>

#include "dialogs/SettingsDialogs.h"
#include "editing/ByteText.h"
#include "editing/ClipboardFragment.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "editing/commands/PasteElementsCommand.h"
#include "editing/commands/RemoveElementCommand.h"
#include "model/RegistryEdits.h"
#include "model/ScriptEdits.h"
#include "textio/FileError.h"
#include "ui/CanvasContextMenu.h"
#include "ui/CommandTable.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/RunDrag.h"
#include "ui/RunSelection.h"
#include "xalo/XaloFragment.h"

namespace {

// The fragment writers take pointers to const, and a vector of plain pointers does not convert to
// that by itself. The elements are not copied.
std::vector<const CTag*> Constant(const std::vector<CTag*>& elements)
{
    return {elements.begin(), elements.end()};
}

// Finds the element by address, not by content. An element that is not in the sequence gives the
// sequence's size, which is no valid element index.
std::size_t IndexIn(const CSeqTag& sequence, const CTag& element)
{
    for (std::size_t i = 0; i < sequence.m_elements.size(); ++i) {
        if (sequence.m_elements[i].get() == &element)
            return i;
    }
    return sequence.m_elements.size();
}

}  // namespace

// MimeDataFor writes under this type and PasteInto looks for it first, so both must go on using
// the same constant.
const char* const CCanvasEditing::kMimeType = "application/x-korvel-xalo";

CCanvasEditing::CCanvasEditing(CKorvelView& view, CDialogRunner& runner)
    : QObject(&view), m_view(view), m_runner(runner), m_pRun(new CRunSelection(view))
{
    // The run selection already exists here, as eventFilter reads it at a Delete key press.
    view.installEventFilter(this);
    // Installed last, it sees a press before the run does.
    new CRunDrag(view, *this);
}

bool CCanvasEditing::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The key passes on to the view with fewer than two boxes, with a modifier held or during a
    // drag.
    if (key->key() != Qt::Key_Delete || key->modifiers() != Qt::NoModifier || m_view.DragFragment() ||
        m_pRun->Elements().size() < 2)
        return false;
    // The key is used up even when the user declines the removal, so that the view does not act on
    // it as well.
    Delete();
    return true;
}

CCanvasEditing::~CCanvasEditing() = default;

// Every call makes another context menu with its own filter on the view, so it belongs once to a
// canvas.
void CCanvasEditing::WireCommands(CMainFrame& frame)
{
    // Turns a member function into a handler that does nothing unless this canvas is the frame's
    // active view.
    const auto onCanvas = [this, &frame](void (CCanvasEditing::*command)()) {
        return [this, &frame, command] {
            if (frame.ActiveView() == &m_view)
                (this->*command)();
        };
    };
    frame.Handle(ID_EDIT_CUT, onCanvas(&CCanvasEditing::Cut));
    frame.Handle(ID_EDIT_PASTE, onCanvas(&CCanvasEditing::Paste));
    frame.Handle(ID_EDIT_DUPLICATE, onCanvas(&CCanvasEditing::Duplicate));
    frame.Handle(ID_EDIT_DELETE, onCanvas(&CCanvasEditing::Delete));
    frame.Handle(ID_EDIT_SETTINGS, onCanvas(&CCanvasEditing::EditSettings));
    frame.Handle(ID_EDIT_GOTO_LABEL, onCanvas(&CCanvasEditing::GoToLabel));
    connect(this, &CCanvasEditing::statusMessage, &frame, &CMainFrame::ShowPassingMessage);
    m_pContextMenu = new CCanvasContextMenu(m_view, frame, *this);
}

void CCanvasEditing::EditSettings()
{
    CTag* element = m_view.SelectedElement();
    if (!element || !m_view.Runner())
        return;
    // The dialog yields a command for a change and null for none. Null only repaints, which leaves
    // the undo stack without an empty step.
    if (std::unique_ptr<QUndoCommand> edit =
            EditElementSettings(&m_view, *element, *m_view.Editor(), *m_view.Runner(), m_view.CurrentAgent()))
        m_view.Push(std::move(edit));
    else
        m_view.RepaintNow();
}

void CCanvasEditing::GoToLabel()
{
    if (CTag* element = m_view.SelectedElement())
        m_view.FollowGoto(*element);
}

// The result has no owner yet. Copy and Cut hand it to the clipboard, which takes it over; another
// caller must delete it or pass it on.
QMimeData* CCanvasEditing::MimeDataFor(const std::vector<CTag*>& elements) const
{
    auto* data = new QMimeData;
    const std::vector<const CTag*> boxes = Constant(elements);
    data->setData(kMimeType, QByteArray::fromStdString(FragmentScriptText(m_view.GetDocument(), boxes)));
    data->setText(TextFromBytes(FragmentSequenceText(boxes)));
    return data;
}

void CCanvasEditing::Copy()
{
    const std::vector<CTag*> elements = m_pRun->Elements();
    if (elements.empty())
        return;
    QApplication::clipboard()->setMimeData(MimeDataFor(elements));
}

void CCanvasEditing::Cut()
{
    const std::vector<CTag*> elements = m_pRun->Elements();
    // Asked before the clipboard is touched, so a refusal leaves its old content in place.
    if (elements.empty() || !ConfirmRemoval(elements))
        return;
    // The text is made while the boxes still stand in the script, before Remove takes them out.
    QApplication::clipboard()->setMimeData(MimeDataFor(elements));
    Remove(elements, tr("Cut"));
}

void CCanvasEditing::Delete()
{
    const std::vector<CTag*> elements = m_pRun->Elements();
    if (elements.empty() || !ConfirmRemoval(elements))
        return;
    Remove(elements, tr("Delete"));
}

// Tries three places in turn: after the last selected box, near the mouse if it is over the
// canvas, and the end of the script. With boxes 1 and 2 of a sequence selected, counted from 0,
// the paste goes in at index 3.
void CCanvasEditing::Paste()
{
    const std::vector<CTag*> elements = m_pRun->Elements();
    if (!elements.empty() && elements.back()->m_pParent) {
        CSeqTag& sequence = *elements.back()->m_pParent;
        PasteInto(sequence, IndexIn(sequence, *elements.back()) + 1);
        return;
    }
    if (m_view.underMouse()) {
        PasteNear(m_view.LastMousePosition());
        return;
    }
    CSeqTag& root = m_view.GetDocument().m_root;
    PasteInto(root, root.m_elements.size());
}

void CCanvasEditing::PasteNear(QPoint widget)
{
    if (const auto target = m_view.NearestInsertPointTo(widget)) {
        // Insertion positions count from 1, so position 3 becomes index 2.
        PasteInto(*target->m_point.m_pOwner, static_cast<std::size_t>(target->m_nPosition - 1));
        return;
    }
    CSeqTag& root = m_view.GetDocument().m_root;
    PasteInto(root, root.m_elements.size());
}

void CCanvasEditing::PasteInto(CSeqTag& sequence, std::size_t index)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // The editor's own type comes first because it also declares the agents and spots the boxes
    // use; the plain text beside it holds just their sequence.
    if (data->hasFormat(kMimeType))
        PasteText(data->data(kMimeType).toStdString(), sequence, index);
    else if (data->hasText())
        PasteText(data->text().toUtf8().toStdString(), sequence, index);
    else
        emit statusMessage(tr("The clipboard holds no boxes."));
}

// Writes the selection to text and reads it back, so a copy meets the same checks as a paste while
// the clipboard stays as it is. PasteText then selects the copies, so duplicating again adds after
// them.
void CCanvasEditing::Duplicate()
{
    const std::vector<CTag*> elements = m_pRun->Elements();
    if (elements.empty() || !elements.back()->m_pParent)
        return;
    CSeqTag& sequence = *elements.back()->m_pParent;
    PasteText(FragmentScriptText(m_view.GetDocument(), Constant(elements)), sequence,
              IndexIn(sequence, *elements.back()) + 1);
}

// Each check returns early with the script unchanged; the change itself begins with the push.
void CCanvasEditing::PasteText(const std::string& text, CSeqTag& sequence, std::size_t index)
{
    CEditorDocument& editor = *m_view.Editor();
    CReadFragment fragment;
    try {
        fragment = ReadFragment(text, editor.Doc(), editor.Doc().m_strAppFolder);
    } catch (const CFileError& error) {
        emit statusMessage(TextFromBytes(error.what()));
        return;
    }
    // A single message from the reader stops the paste, and the first one is shown as the reason.
    if (!fragment.m_messages.empty()) {
        emit statusMessage(tr("The clipboard's text is not XALO that can be pasted: %1")
                               .arg(TextFromBytes(fragment.m_messages.front())));
        return;
    }
    if (!fragment.HasElements()) {
        emit statusMessage(tr("The clipboard holds no boxes."));
        return;
    }
    // The plan takes over the fragment's content, so the fragment must not be read after this
    // line.
    CPastePlan plan(std::move(fragment), editor.Doc());
    // Refusals come before the question below, so the user is not asked about records for a paste
    // that cannot happen.
    if (const auto refusal = RefusePaste(plan, sequence)) {
        emit statusMessage(TextFromBytes(*refusal));
        return;
    }
    if (plan.AddsRecords() &&
        m_runner.Ask(&m_view, tr("Paste"), TextFromBytes(AddRecordsQuestion(plan)),
                     QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    auto command = std::make_unique<CPasteElementsCommand>(editor, sequence, index, std::move(plan));
    // Push takes ownership of the command, so a plain pointer is kept to ask for the new boxes
    // afterwards.
    CPasteElementsCommand* paste = command.get();
    m_view.Push(std::move(command));
    m_pRun->Select(paste->Elements());
    m_view.update();
}

// Go-tos outside the boxes would stay, jumping to a label the file no
// longer declares; those that leave with the boxes lose nothing.
bool CCanvasEditing::ConfirmRemoval(const std::vector<CTag*>& elements)
{
    // Gathers the boxes to remove together with the elements of the sequences inside them, since a
    // label may sit within a par or consult.
    std::vector<const CTag*> within;
    for (CTag* element : elements) {
        within.push_back(element);
        ForEachSequenceWithin(*element, [&within](CSeqTag& sequence) {
            for (const auto& inner : sequence.m_elements)
                within.push_back(inner.get());
        });
    }
    for (const CTag* tag : within) {
        if (tag->Kind() != EElementKind::Label)
            continue;
        int gotos = 0;
        ForEachElement(m_view.GetDocument().m_root, [&](CTag& other) {
            // Adds 1 for a go-to that jumps to this label and stays behind. If three go-tos use it
            // and one leaves too, the question names 2.
            gotos += other.Kind() == EElementKind::Goto && static_cast<CGotoTag&>(other).m_pLabel == tag &&
                     std::find(within.begin(), within.end(), &other) == within.end();
        });
        if (gotos == 0)
            continue;
        const QString text = tr("\"%1\" is the label of %2 go-to(s). Remove it? The go-tos "
                                "stay and are marked in error.")
                                 .arg(TextFromBytes(static_cast<const CLabelTag*>(tag)->m_strId))
                                 .arg(gotos);
        // Asked once for each label still in use. The first answer other than Yes stops the whole
        // removal.
        if (m_runner.Ask(&m_view, tr("Remove Label"), text, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    return true;
}

void CCanvasEditing::Remove(const std::vector<CTag*>& elements, const QString& text)
{
    // The first element's parent serves for all, so the list must not be empty and its elements
    // must be siblings, in sequence order.
    CSeqTag* sequence = elements.front()->m_pParent;
    if (!sequence)
        return;
    // The removals become children of one command, which makes them a single undo step. For
    // indexes 2, 3 and 4 they are made and run as 4, 3, 2.
    auto command = std::make_unique<QUndoCommand>(text);
    // From the last, so that each index still holds its element.
    for (auto element = elements.rbegin(); element != elements.rend(); ++element)
        new CRemoveElementCommand(*m_view.Editor(), *sequence, IndexIn(*sequence, **element), command.get());
    // The selection lets go of the boxes before the push takes them out of the script.
    m_pRun->Clear();
    m_view.SetSelectedElement(nullptr);
    m_view.Push(std::move(command));
}
