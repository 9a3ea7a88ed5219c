#pragma once
#include <QAccessible>
#include <QAccessibleWidget>
#include <unordered_map>
#include <vector>

#include <QString>

class CKorvelView;
class CTag;

// A box in the canvas's reading order, with its place told in words.
struct CCanvasBox {
    CTag* m_pElement;
    QString m_strPlace;
};

// The canvas for assistive technology: a list whose items are the script's
// boxes in reading order (down each sequence, into a par's branches and a
// consult's tests where they stand), each named by its kind and content,
// described by its place in the script, with its rectangle on the screen,
// and selected and focused as the canvas selection is. The arrow keys move
// that selection, and each move is announced, so the script can be walked
// without the mouse.
class CCanvasAccessible : public QAccessibleWidget {
public:
    explicit CCanvasAccessible(CKorvelView* view);
    ~CCanvasAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text kind) const override;

    CKorvelView* View() const;
    // The boxes are read again at the next question (the script changed).
    void Forget();
    int IndexOf(const CTag* element) const;

private:
    const std::vector<CCanvasBox>& Boxes() const;

    mutable std::vector<CCanvasBox> m_boxes;
    mutable std::unordered_map<const CTag*, int> m_indexes;
    mutable bool m_bRead = false;
    mutable std::unordered_map<const CTag*, QAccessible::Id> m_children;
};

// Makes every canvas answer through CCanvasAccessible; safe to call again.
void InstallCanvasAccessibility();
// Where the canvas's announcements go: to assistive technology, unless
// another receiver is set (null sets it back).
using CanvasAnnouncer = void (*)(QAccessibleEvent* event);
void SetCanvasAnnouncer(CanvasAnnouncer announcer);
// Tells assistive technology that the canvas selection moved to `element`
// (or went, for null).
void AnnounceCanvasSelection(CKorvelView& view, const CTag* element);
// Tells it that the boxes changed.
void AnnounceCanvasChanged(CKorvelView& view);
