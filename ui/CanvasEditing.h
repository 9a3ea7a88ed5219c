#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

class CCanvasContextMenu;
class CDialogRunner;
class CKorvelView;
class CMainFrame;
class CRunSelection;
class CSeqTag;
class CTag;
class QMimeData;
class QPoint;

// The Edit commands on the canvas's boxes: cut, copy, paste, duplicate and
// delete of the selected box or run, each one undo step. The clipboard
// carries the boxes as XALO: a script text that declares their agents and
// spots under the editor's own type, and their "<seq>" as plain text, which
// a text editor shows as the script's own format. Any XALO text on the
// clipboard pastes, a "<seq>" copied out of a file included.
class CCanvasEditing : public QObject {
    Q_OBJECT
public:
    // The clipboard type of the editor's own copies.
    static const char* const kMimeType;

    CCanvasEditing(CKorvelView& view, CDialogRunner& runner);
    ~CCanvasEditing() override;

    CRunSelection& Run() const { return *m_pRun; }
    // Null until WireCommands made it.
    CCanvasContextMenu* ContextMenu() const { return m_pContextMenu; }

    // Attaches the frame's Cut, Paste, Duplicate, Delete, Settings... and Go
    // to Label, which act while the canvas is shown, and makes the context
    // menus from them. Copy stays with the application, which shares it
    // with the XALO text view.
    void WireCommands(CMainFrame& frame);
    // The selected box's settings dialog; its edit is one undo step.
    void EditSettings();
    // Selects the label of the selected go-to.
    void GoToLabel();

    void Copy();
    void Cut();
    // After the selection, else where the Action mode's dotted lines point
    // from the mouse, else at the end of the script.
    void Paste();
    // Into `sequence` before `index`.
    void PasteInto(CSeqTag& sequence, std::size_t index);
    // Pastes before the insertion point nearest to `widget`, or at the
    // script's end when none is near.
    void PasteNear(QPoint widget);
    // A copy right after the selection, not through the clipboard.
    void Duplicate();
    // Removes the selection; labels that go-tos use are asked about first.
    void Delete();

    // The clipboard's content as the editor writes it for `elements`.
    QMimeData* MimeDataFor(const std::vector<CTag*>& elements) const;

protected:
    // Delete removes a whole run; a single box is the Arrow mode's own.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A refusal or what went wrong, for the status bar.
    void statusMessage(const QString& text);

private:
    // Reads `text` as boxes and pastes them, asking first when they bring
    // agents, pages or spots the script lacks.
    void PasteText(const std::string& text, CSeqTag& sequence, std::size_t index);
    bool ConfirmRemoval(const std::vector<CTag*>& elements);
    void Remove(const std::vector<CTag*>& elements, const QString& text);

    CKorvelView& m_view;
    CDialogRunner& m_runner;
    CRunSelection* m_pRun;   // child of the view
    CCanvasContextMenu* m_pContextMenu = nullptr;   // child of the view
};
