#pragma once
#include "canvas/CanvasRepaint.h"
#include "canvas/LayoutOptions.h"

class CDrawSurface;
class CScriptRoot;

// The whole script as one picture, the way an exported image shows it: at
// the script's starting origin whatever the view was scrolled to, with every
// part drawn and nothing selected, dragged or banded.
//
// The script is laid out once, when the picture is made, and its origin is
// held at the start until the picture is gone; the script must not change
// meanwhile.
class CScriptPicture {
public:
    // Margin around the flow: the origin's distance on the left and top,
    // and the same on the right and bottom.
    static constexpr int kMargin = 10;
    // The longest side a raster image may have; a longer one only as SVG.
    static constexpr int kMaxRasterSide = 32767;

    CScriptPicture(CScriptRoot& script, const CLayoutOptions& options);
    ~CScriptPicture();
    CScriptPicture(const CScriptPicture&) = delete;
    CScriptPicture& operator=(const CScriptPicture&) = delete;

    // In canvas pixels, before any scale.
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // Draws the picture with its top-left corner at (0, 0); the surface's
    // font is selected first.
    void Draw(CDrawSurface& surface);

private:
    CCanvasInput Input() const;

    CScriptRoot& m_script;
    CLayoutOptions m_options;
    int m_nOldOriginX;
    int m_nOldOriginY;
    CCanvasFrame m_frame;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// Whether a raster image of `width` by `height` pixels can be written, and
// the message that refuses one that cannot.
bool FitsRaster(long long width, long long height);
const char* RasterTooLargeMessage();
