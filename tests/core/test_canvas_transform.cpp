// The widget-to-canvas transform at every zoom level: a widget pixel shows
// the canvas point it is turned into, rectangles turned either way cover
// what they came from, long scripts do not overflow, and the zoom steps
// stop at their limits.
#include <gtest/gtest.h>

#include "canvas/CanvasTransform.h"

namespace {

bool Covers(const CRect& outer, const CRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

class CanvasTransformAtEveryZoom : public testing::TestWithParam<int> {};

// The scaled painter draws canvas point c over the widget's [c z, (c + 1) z)
// (z the scale); the pixel w is turned into the point whose span holds the
// pixel's left edge, also left of the widget's corner, where plain integer
// division would round the wrong way.
TEST_P(CanvasTransformAtEveryZoom, APixelShowsThePointItIsTurnedInto)
{
    const int zoom = GetParam();
    const CCanvasTransform transform(CPoint{7, -3}, zoom);
    for (int w = -40; w <= 40; ++w) {
        const CPoint c = transform.ToCanvas(CPoint{w, w});
        const int x = c.x - 7;
        EXPECT_LE(x * zoom, w * 100) << w;
        EXPECT_LT(w * 100, (x + 1) * zoom) << w;
        EXPECT_EQ(c.y + 3, x) << w;
        // Back again, the point lands where its span starts: at or left of w.
        EXPECT_LE(transform.ToWidget(c).x, w) << w;
    }
}

TEST_P(CanvasTransformAtEveryZoom, RectanglesCoverWhatTheyCameFrom)
{
    const CCanvasTransform transform(CPoint{}, GetParam());
    const CRect rects[] = {{0, 0, 1, 1}, {-5, -9, 3, 2}, {13, 27, 14, 131}, {-301, 40, -299, 41}};
    for (const CRect& r : rects) {
        EXPECT_TRUE(Covers(transform.ToWidget(transform.ToCanvas(r)), r));
        EXPECT_TRUE(Covers(transform.ToCanvas(transform.ToWidget(r)), r));
        // Nothing of at least one widget pixel turns into an empty area.
        const CRect canvas = transform.ToCanvas(r);
        EXPECT_LT(canvas.left, canvas.right);
        EXPECT_LT(canvas.top, canvas.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CanvasTransformAtEveryZoom, testing::ValuesIn(kZoomLevels));

TEST(CanvasTransform, ScalesByTheZoom)
{
    const struct {
        int zoom;
        CPoint widget;
        CPoint canvas;
    } cases[] = {
        {100, {5, 6}, {5, 6}},     {25, {5, 6}, {20, 24}},  {400, {5, 6}, {1, 1}},
        {200, {-1, -3}, {-1, -2}}, {50, {-1, 0}, {-2, 0}}, {33, {10, 1}, {30, 3}},
    };
    for (const auto& c : cases) {
        const CCanvasTransform transform(CPoint{}, c.zoom);
        EXPECT_EQ(transform.ToCanvas(c.widget), c.canvas) << c.zoom;
    }
    EXPECT_EQ(CCanvasTransform(CPoint{}, 25).LengthToCanvas(30), 120);
    EXPECT_EQ(CCanvasTransform(CPoint{}, 300).LengthToCanvas(31), 11);
}

// A hundred thousand boxes end three million points down; at 400 % that is
// twelve million pixels, and back.
TEST(CanvasTransform, LongScriptsDoNotOverflow)
{
    const CCanvasTransform transform(CPoint{}, 400);
    EXPECT_EQ(transform.ToWidget(CPoint{0, 3'000'000}).y, 12'000'000);
    EXPECT_EQ(transform.ToCanvas(CPoint{0, 12'000'000}).y, 3'000'000);
    EXPECT_EQ(transform.ToWidget(CRect{0, 2'999'970, 120, 3'000'000}).bottom, 12'000'000);
}

TEST(CanvasTransform, ZoomStepsStopAtTheirLimits)
{
    const struct {
        int from;
        int in;
        int out;
    } steps[] = {{25, 33, 25}, {100, 125, 75}, {400, 400, 300}, {60, 67, 50}, {10, 25, 25}, {900, 400, 400}};
    for (const auto& step : steps) {
        EXPECT_EQ(ZoomedIn(step.from), step.in) << step.from;
        EXPECT_EQ(ZoomedOut(step.from), step.out) << step.from;
    }
    EXPECT_EQ(CCanvasTransform(CPoint{}, 10).ZoomPercent(), 25);
    EXPECT_EQ(CCanvasTransform(CPoint{}, 1000).ZoomPercent(), 400);
    EXPECT_FALSE(CCanvasTransform(CPoint{}, 33).DrawsTexts());
    EXPECT_TRUE(CCanvasTransform(CPoint{}, 50).DrawsTexts());
}
