#pragma once
#include <QPoint>

class CKorvelView;

// What one editing mode does with the canvas's mouse and key events. The
// view owns one tool per mode and hands each event to the current mode's.
class CCanvasTool {
public:
    explicit CCanvasTool(CKorvelView& view) : m_view(view) {}
    virtual ~CCanvasTool() = default;
    CCanvasTool(const CCanvasTool&) = delete;
    CCanvasTool& operator=(const CCanvasTool&) = delete;

    virtual void Press(QPoint) {}
    virtual void Release(QPoint) {}
    virtual void RightPress(QPoint) {}
    virtual void RightRelease(QPoint) {}
    // A move while the tool holds a gesture; false when it holds none, so
    // that the view shows the hover information and the band.
    virtual bool Move(QPoint) { return false; }
    virtual void DoubleClick(QPoint) {}
    // True when the tool used the key.
    virtual bool Key(int) { return false; }
    // Ends a gesture in progress and leaves the script as it was before it.
    virtual void Cancel() {}
    // The document was replaced: whatever the gesture held into the old
    // tree is gone, and nothing is put back.
    virtual void Abandon() {}

protected:
    CKorvelView& m_view;   // owns the tool
};
