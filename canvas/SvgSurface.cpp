/*
 * Turns drawing calls into SVG text appended to one string: the constructor writes the head, the
 * white ground and an open group, and Finish closes them. Consecutive lines, or pixels of one
 * colour, share a path element that stays open between calls, with m_run telling which kind it is.
 * Whatever writes another element or changes the pen must therefore end the run first. Coordinates
 * that may fall on pixel middles are passed doubled to Halves, which keeps them exact in integers.
 */
#include "canvas/SvgSurface.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Bytes of the canvas font's line above the baseline, for the fixed line
// height of the metric.
constexpr int kBaseline = 10;

// A UTF-8 sequence starting at `i`: its length, or 0 where it is not one
// (overlong forms, surrogates and values past U+10FFFF are not).
std::size_t Utf8Length(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;   // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Bytes 80 to BF only continue a sequence, C0 and C1 could only begin overlong forms, and
        // F5 upwards lies past U+10FFFF.
        return 0;
    }
    // The length test comes first, so that a sequence cut off by the end of the text is refused
    // before its second byte is read.
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

bool IsUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = Utf8Length(s, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// One character below U+0080 as XML text.
void AppendAscii(std::string& out, char c)
{
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    // Tabs and line ends become blanks too. The cast keeps the comparison right where char is
    // signed.
    default: out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c; break;
    }
}

} // namespace

void AppendXmlText(std::string& out, std::string_view bytes)
{
    // The whole text is judged at once: a single invalid byte makes every byte of it count as a
    // character of its own.
    if (IsUtf8(bytes)) {
        for (std::size_t i = 0; i < bytes.size();) {
            const std::size_t length = Utf8Length(bytes, i);
            const std::string_view character = bytes.substr(i, length);
            // U+FFFE and U+FFFF are no XML characters.
            if (length == 1)
                AppendAscii(out, bytes[i]);
            else if (character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF")
                out += ' ';
            else
                out += character;
            i += length;
        }
        return;
    }
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            AppendAscii(out, c);
        } else {
            // Bytes from 80 up become the two-byte form of the code point with the same value: E9
            // gives C3 (C0 | 3) and A9 (80 | 29).
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
}

CSvgSurface::CSvgSurface(int width, int height, double scale)
{
    // Only the outer size is scaled; the viewBox stays in canvas pixels, so no drawing call needs
    // to know the scale. A side of 101 at 1.5 becomes 152, and a tiny one is held at 1.
    const auto scaled = [scale](int size) { return std::max(1L, std::lround(size * scale)); };
    m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    m_out += std::to_string(scaled(width));
    m_out += "\" height=\"";
    m_out += std::to_string(scaled(height));
    m_out += "\" viewBox=\"0 0 ";
    Number(width);
    m_out += ' ';
    Number(height);
    m_out += "\">\n<rect width=\"";
    Number(width);
    m_out += "\" height=\"";
    Number(height);
    m_out += "\" fill=\"#ffffff\"/>\n<g font-family=\"";
    AppendXmlText(m_out, CanvasFont().family);
    m_out += ", Palatino, P052, serif\" font-size=\"13.33\" stroke-linecap=\"butt\">\n";
}

void CSvgSurface::Number(int value)
{
    // Sixteen characters hold any 32-bit int with its sign. to_chars writes no terminator, so the
    // end comes from result.ptr.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    m_out.append(digits, result.ptr);
}

void CSvgSurface::Halves(int halves)
{
    // The sign is written separately because -1 / 2 is 0 and would lose it: -1 gives -0.5 and -3
    // gives -1.5.
    if (halves < 0) {
        m_out += '-';
        halves = -halves;
    }
    Number(halves / 2);
    if (halves % 2)
        m_out += ".5";
}

void CSvgSurface::Color(const CColor& color)
{
    static constexpr char kHex[] = "0123456789abcdef";
    m_out += '#';
    for (const std::uint8_t part : {color.r, color.g, color.b}) {
        m_out += kHex[part >> 4];
        m_out += kHex[part & 15];
    }
}

void CSvgSurface::StrokeAttributes(const CPen& pen)
{
    if (pen.style == PenStyle::kNone) {
        m_out += " stroke=\"none\"";
        return;
    }
    m_out += " stroke=\"";
    Color(pen.color);
    m_out += "\" stroke-width=\"";
    Number(pen.width == 0 ? 1 : pen.width);
    m_out += '"';
    // A pen of width 0 is one device pixel at any scale.
    if (pen.width == 0)
        m_out += " vector-effect=\"non-scaling-stroke\"";
    // Wide dash pens draw solid, as in the editor.
    if (pen.style == PenStyle::kDot)
        m_out += " stroke-dasharray=\"1 2\"";
    else if (pen.style == PenStyle::kDash && pen.width <= 1)
        m_out += " stroke-dasharray=\"4 2\"";
}

void CSvgSurface::FillAttribute(const CBrush& brush)
{
    m_out += " fill=\"";
    if (brush.hollow)
        m_out += "none";
    else
        Color(brush.color);
    m_out += '"';
}

void CSvgSurface::EndRun()
{
    // Closes the d attribute and the element that StartRun left open.
    if (m_run != Run::kNone)
        m_out += "\"/>\n";
    m_run = Run::kNone;
}

void CSvgSurface::StartRun(Run run)
{
    // A run of the same kind simply goes on, and its attributes are not written again. The callers
    // must have ended it already if the pen or the pixel colour changed.
    if (m_run == run)
        return;
    EndRun();
    m_run = run;
    m_out += "<path";
    if (run == Run::kLines) {
        StrokeAttributes(Pen());
        m_out += " fill=\"none\"";
    } else {
        m_out += " fill=\"";
        Color(m_runColor);
        m_out += '"';
    }
    m_out += " d=\"";
}

CPen CSvgSurface::SelectPen(const CPen& pen)
{
    // The open path's stroke was written from the old pen, so it ends before the base class takes
    // the new one. An equal pen keeps the run going, and a pixel run does not depend on the pen.
    if (m_run == Run::kLines && !(pen == Pen()))
        EndRun();
    return CMetricSurface::SelectPen(pen);
}

void CSvgSurface::LineTo(int x, int y)
{
    // The start must be read before the base class moves the position. That move comes before the
    // early return, so a line drawn with no pen still advances it.
    const CPoint from = CurrentPosition();
    CMetricSurface::LineTo(x, y);
    if (from == CPoint{x, y} || Pen().style == PenStyle::kNone)
        return;
    StartRun(Run::kLines);
    const bool thin = Pen().width <= 1;
    if (thin && (from.x == x || from.y == y)) {
        // The pixels [a, b] along the axis, the start included and the end
        // left out whichever way the line runs, stroked through their middles.
        const bool horizontal = from.y == y;
        const int start = horizontal ? from.x : from.y;
        const int end = horizontal ? x : y;
        // From 2 to 5 this gives a = 2 and b = 4, written as 2 to 5; from 5 to 2 it gives 3 and 5,
        // written as 3 to 6. Both cover three pixels and leave out the end.
        const int a = end > start ? start : end + 1;
        const int b = end > start ? end - 1 : start;
        m_out += 'M';
        if (horizontal) {
            Number(a);
            m_out += ' ';
            Halves(2 * y + 1);
            m_out += 'H';
        } else {
            Halves(2 * x + 1);
            m_out += ' ';
            Number(a);
            m_out += 'V';
        }
        Number(b + 1);
        return;
    }
    // Thin slanted lines run through pixel middles; wide pens are centred
    // on their points.
    const int half = thin ? 1 : 0;
    m_out += 'M';
    Halves(2 * from.x + half);
    m_out += ' ';
    Halves(2 * from.y + half);
    m_out += 'L';
    Halves(2 * x + half);
    m_out += ' ';
    Halves(2 * y + half);
}

void CSvgSurface::Rectangle(const CRect& rect)
{
    EndRun();
    m_out += "<rect x=\"";
    // The outline runs through pixel middles: left 10 and right 20 give x 10.5 and width 9, so a
    // pen one pixel wide covers pixels 10 to 19.
    Halves(2 * rect.left + 1);
    m_out += "\" y=\"";
    Halves(2 * rect.top + 1);
    m_out += "\" width=\"";
    Number(std::max(0, rect.right - rect.left - 1));
    m_out += "\" height=\"";
    Number(std::max(0, rect.bottom - rect.top - 1));
    m_out += '"';
    StrokeAttributes(Pen());
    FillAttribute(Brush());
    m_out += "/>\n";
}

void CSvgSurface::FillRect(const CRect& rect, const CBrush& brush)
{
    // An area that would show nothing returns before EndRun, so it does not split an open run.
    if (brush.hollow || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    EndRun();
    m_out += "<rect x=\"";
    // Without an outline the edges lie on pixel borders, so neither the half pixel nor the
    // shortening by one of Rectangle applies.
    Number(rect.left);
    m_out += "\" y=\"";
    Number(rect.top);
    m_out += "\" width=\"";
    Number(rect.right - rect.left);
    m_out += "\" height=\"";
    Number(rect.bottom - rect.top);
    m_out += '"';
    FillAttribute(brush);
    m_out += "/>\n";
}

void CSvgSurface::Ellipse(const CRect& box)
{
    EndRun();
    m_out += "<ellipse cx=\"";
    // The sum of the two edges is already twice the centre. Edges 10 and 20 give centre 15 and
    // radius 4.5, reaching from 10.5 to 19.5 as in Rectangle.
    Halves(box.left + box.right);
    m_out += "\" cy=\"";
    Halves(box.top + box.bottom);
    m_out += "\" rx=\"";
    Halves(std::max(0, box.right - box.left - 1));
    m_out += "\" ry=\"";
    Halves(std::max(0, box.bottom - box.top - 1));
    m_out += '"';
    StrokeAttributes(Pen());
    FillAttribute(Brush());
    m_out += "/>\n";
}

void CSvgSurface::SetPixel(int x, int y, const CColor& color)
{
    if (m_bPlain)
        return;
    if (m_run == Run::kPixels && !(color == m_runColor))
        EndRun();
    // Set before StartRun, which writes the fill from it, and after the comparison above, which
    // needs the old colour. An open line run is ended by StartRun itself.
    m_runColor = color;
    StartRun(Run::kPixels);
    m_out += 'M';
    Number(x);
    m_out += ' ';
    Number(y);
    // Each pixel is a closed unit square within the filled path.
    m_out += "h1v1h-1z";
}

void CSvgSurface::TextOut(int x, int y, const std::string& text)
{
    if (text.empty() || m_bPlain)
        return;
    EndRun();
    m_out += "<text x=\"";
    Number(x);
    m_out += "\" y=\"";
    // SVG places text by its baseline, while y here is the top of the line.
    Number(y + kBaseline);
    m_out += "\" textLength=\"";
    Number(TextExtent(text).cx);
    m_out += '"';
    // Texts take the pen's colour; black is the group's.
    if (!(Pen().color == CColor{})) {
        m_out += " fill=\"";
        Color(Pen().color);
        m_out += '"';
    }
    m_out += '>';
    AppendXmlText(m_out, text);
    m_out += "</text>\n";
}

void CSvgSurface::TextOutElided(int x, int y, const std::string& text, int width)
{
    if (TextExtent(text).cx <= width) {
        TextOut(x, y, text);
        return;
    }
    const std::string ellipsis = "...";
    const int room = width - TextExtent(ellipsis).cx;
    // Where not even the dots fit, nothing is drawn.
    if (room < 0)
        return;
    std::size_t fits = static_cast<std::size_t>(room / kFixedCharWidth);
    if (IsUtf8(text)) {
        // A continuation byte at the cut means that a character would be split, so the cut moves
        // back to its lead byte. For the bytes 61 C3 A9, a cut at 2 becomes 1 and leaves only the
        // first letter.
        while (fits > 0 && (static_cast<unsigned char>(text[fits]) & 0xC0) == 0x80)
            --fits;
    }
    // Blanks before the cut are dropped, so that the dots follow directly on a visible character.
    while (fits > 0 && text[fits - 1] == ' ')
        --fits;
    TextOut(x, y, text.substr(0, fits) + ellipsis);
}

std::string CSvgSurface::Finish()
{
    EndRun();
    m_out += "</g>\n</svg>\n";
    return std::move(m_out);
}
