#pragma once
#include <QImage>
#include <QWidget>
#include <optional>

#include "canvas/Geometry.h"

class CEditorDocument;
class CKorvelView;
class CMainFrame;
class QDockWidget;

// The whole script in small, its boxes drawn plain, with the part that the
// canvas shows framed. Dragging the frame, or pressing beside it, scrolls
// the canvas. The picture is made again after every change of the script
// and when the script's drawn size changes; the frame follows the canvas's
// scrolling, panning, zoom and size.
class COverviewStrip : public QWidget {
    Q_OBJECT
public:
    COverviewStrip(CKorvelView& view, CEditorDocument& editor, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // In the strip's pixels: the frame around the part in view, and where
    // the picture of the whole script lies.
    QRect VisibleFrame() const;
    QRect ScriptArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The script's own coordinates: canvas points from its origin. The
    // picture is as wide as the script or the canvas's visible part,
    // whichever is wider, so that the frame stays inside it.
    struct CExtent {
        int width = 0;
        int height = 0;
        int visibleWidth = 0;
        friend bool operator==(const CExtent&, const CExtent&) = default;
    };
    void OnViewportChanged();
    void OnScriptChanged();
    void Rebuild();
    CExtent ExtentNow() const;
    void Fit(const CExtent& extent);
    CRect VisibleInScript() const;
    QPointF ToStrip(double x, double y) const;
    void ScrollFrameTo(QPointF topLeft);

    CKorvelView& m_view;
    QImage m_picture;            // the plain boxes, as large as the strip
    bool m_bStale = true;        // the script changed since the picture was made
    CExtent m_extent;            // the size the picture shows
    double m_scale = 1;          // strip pixels per canvas point
    QPointF m_offset;            // where the script's point (-margin, -margin) lies
    std::optional<QPointF> m_grab;   // while dragging: the press's place within the frame
};

// View > Overview: the strip in a dock at the right of the canvas, shown or
// not as the author left it, from one run to the next.
QDockWidget* AddOverviewDock(CMainFrame& frame, CKorvelView& view, CEditorDocument& editor);
