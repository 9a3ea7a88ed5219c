/*
 * Lays a script out once at a fixed origin and sizes a picture from the result. The constructor
 * moves the script's own origin, fills the frame and derives width and height from it; drawing
 * then repaints from that same frame. The destructor puts the old origin back, so the script stays
 * altered for as long as the object lives.
 */
#include "canvas/ScriptPicture.h"

#include <algorithm>

#include "canvas/DrawSurface.h"
#include "canvas/Geometry.h"
#include "canvas/ScrollRange.h"
#include "model/SeqTag.h"

namespace {

// Any fixed revision lets the drawing reuse the layout that sized the picture.
constexpr std::uint64_t kPictureRevision = 1;

} // namespace

CScriptPicture::CScriptPicture(CScriptRoot& script, const CLayoutOptions& options)
    : m_script(script), m_options(options), m_nOldOriginX(script.m_nOriginX), m_nOldOriginY(script.m_nOriginY)
{
    m_script.m_nOriginX = kScriptOriginX;
    m_script.m_nOriginY = kScriptOriginY;
    // The origin has to be in place first, since the width below is measured from kScriptOriginX.
    // Width and height are still 0 here, so this input carries an empty client rectangle.
    LayOutCanvas(Input(), m_frame);
    m_nWidth = kScriptOriginX + std::max(ScriptDrawnWidth(m_frame.m_zones, kScriptOriginX), 0) + kMargin;
    m_nHeight = kScriptOriginY + std::max(m_frame.m_layout.m_plan.m_nScriptHeight, 0) + kMargin;
}

CScriptPicture::~CScriptPicture()
{
    m_script.m_nOriginX = m_nOldOriginX;
    m_script.m_nOriginY = m_nOldOriginY;
}

CCanvasInput CScriptPicture::Input() const
{
    CCanvasInput input;
    input.m_pScript = &m_script;
    input.m_nBoxWidth = m_options.m_nBoxWidth;
    input.m_bContents = m_options.m_bContents;
    input.m_client = CRect{0, 0, m_nWidth, m_nHeight};
    // A point outside the client rectangle, which starts at (0, 0).
    input.m_mouse = CPoint{-1, -1};
    input.m_nRevision = kPictureRevision;
    return input;
}

void CScriptPicture::Draw(CDrawSurface& surface)
{
    surface.SelectFont(CanvasFont());
    RepaintCanvas(surface, Input(), m_frame);
}

bool FitsRaster(long long width, long long height)
{
    return width <= CScriptPicture::kMaxRasterSide && height <= CScriptPicture::kMaxRasterSide;
}

const char* RasterTooLargeMessage()
{
    return "The picture is longer than 32,767 pixels on a side, more than a PNG image can hold here. "
           "Export it as SVG instead, which has no such limit.";
}
