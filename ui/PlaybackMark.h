#pragma once
#include <vector>

#include <QWidget>

class CKorvelView;
class CTag;

// Marks on the canvas the boxes of the elements a presentation plays, over
// the drawing and without taking its mouse, and keeps them in view while
// the author has not scrolled away from them.
class CPlaybackMark : public QWidget {
    Q_OBJECT
public:
    explicit CPlaybackMark(CKorvelView& canvas);

    // The elements played now; a sentence marks its speak's box.
    void SetElements(const std::vector<const CTag*>& elements);
    const std::vector<const CTag*>& Boxes() const { return m_boxes; }
    // The marked boxes as the canvas shows them now, in this widget's pixels.
    std::vector<QRect> MarkedRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InView(const std::vector<QRect>& rects) const;
    void Follow();

    CKorvelView& m_canvas;
    std::vector<const CTag*> m_boxes;
};
