// The canvas's picture as SVG: a well-formed document of the whole script
// whatever the view's scroll position, drawn on the canvas's pixel grid,
// with texts in the layout's widths and escaped as XML needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/ScriptPicture.h"
#include "canvas/SvgSurface.h"
#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/SeqTag.h"

namespace {

// Whether `xml` is one well-formed element after its declaration: every
// tag closed in order, attribute values quoted, text free of a bare '<' or
// '&' outside the five predefined entities, and valid UTF-8 throughout.
class CXmlChecker {
public:
    explicit CXmlChecker(const std::string& xml) : m_xml(xml) {}

    // The result is empty for a well-formed document, otherwise the first problem found, with its
    // byte offset where one applies. `open` is a stack of the names still to be closed, innermost
    // last, and `m_pos` is the cursor that the private helpers move.
    std::string Problem()
    {
        if (!ValidUtf8())
            return "not UTF-8";
        // `rfind` with position 0 tests the start of the string alone, so nothing may come before
        // the declaration. Its final newline is part of the match, which is why the `find` below
        // cannot fail.
        if (m_xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0) != 0)
            return "no declaration";
        m_pos = m_xml.find('\n') + 1;
        std::vector<std::string> open;
        bool rootSeen = false;
        while (m_pos < m_xml.size()) {
            if (m_xml[m_pos] != '<') {
                if (open.empty() && m_xml[m_pos] != '\n')
                    return "text outside the root at " + std::to_string(m_pos);
                if (!Text())
                    return "bad text at " + std::to_string(m_pos);
                continue;
            }
            if (m_xml.compare(m_pos, 2, "</") == 0) {
                const std::size_t end = m_xml.find('>', m_pos);
                // `open.empty()` must be tested before `open.back()`. The name is compared up to
                // the '>', so an end tag with a blank in it, such as "</g >", counts as unmatched.
                if (end == std::string::npos || open.empty() || m_xml.substr(m_pos + 2, end - m_pos - 2) != open.back())
                    return "unmatched end tag at " + std::to_string(m_pos);
                open.pop_back();
                m_pos = end + 1;
                continue;
            }
            if (open.empty() && rootSeen)
                return "a second root at " + std::to_string(m_pos);
            rootSeen = true;
            std::string name;
            bool empty = false;
            // Comments and processing instructions end here as well: '!' and '?' are no name
            // characters, so the name comes out empty.
            if (!StartTag(name, empty))
                return "bad start tag at " + std::to_string(m_pos);
            if (!empty)
                open.push_back(name);
        }
        // A document that holds nothing after its declaration is also reported as unclosed, since
        // no root was seen.
        return rootSeen && open.empty() ? "" : "unclosed elements";
    }

private:
    bool ValidUtf8() const
    {
        for (std::size_t i = 0; i < m_xml.size();) {
            const auto lead = static_cast<unsigned char>(m_xml[i]);
            // Lead bytes 0x80 to 0xC1 get length 0 and are refused: they are continuation bytes,
            // or would start an overlong form. For "\xC3\xA9" the lead gives 2, and 0xA9 & 0xC0 is
            // 0x80, so it passes. A raw "\xEFve" asks for 3 bytes and fails at 'v'.
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
            if (length == 0 || i + length > m_xml.size())
                return false;
            for (std::size_t k = 1; k < length; ++k) {
                if ((static_cast<unsigned char>(m_xml[i + k]) & 0xC0) != 0x80)
                    return false;
            }
            // Stricter than XML, which also permits tab and carriage return.
            if (lead < 0x20 && lead != '\n')
                return false;
            i += length;
        }
        return true;
    }
    // Expects `m_pos` on the '&'. On a match it moves past the ';', otherwise it leaves the
    // position alone.
    bool Entity()
    {
        for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
            if (m_xml.compare(m_pos, std::string(entity).size(), entity) == 0) {
                m_pos += std::string(entity).size();
                return true;
            }
        }
        return false;
    }
    bool Text()
    {
        while (m_pos < m_xml.size() && m_xml[m_pos] != '<') {
            // Both branches move the cursor: `Entity` past a whole entity, the other past one
            // character. A bare '>' is refused too, although XML mostly tolerates it in text.
            if (m_xml[m_pos] == '&' ? !Entity() : m_xml[m_pos++] == '>')
                return false;
        }
        return true;
    }
    // The cast matters: `isalnum` is undefined for the negative values a plain char can have.
    static bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':'; }
    bool Name(std::string& name)
    {
        const std::size_t start = m_pos;
        while (m_pos < m_xml.size() && NameChar(m_xml[m_pos]))
            ++m_pos;
        name = m_xml.substr(start, m_pos - start);
        return !name.empty();
    }
    // Called with `m_pos` on the '<'. On success `m_pos` stands after the '>', and `empty` tells
    // whether the element closed itself and so must not go on the caller's stack.
    bool StartTag(std::string& name, bool& empty)
    {
        ++m_pos;
        if (!Name(name))
            return false;
        std::vector<std::string> seen;
        for (;;) {
            // If no blank was skipped, `m_pos` still equals `before`, and an attribute that
            // follows directly, as in a="1"b="2", is refused.
            const std::size_t before = m_pos;
            while (m_pos < m_xml.size() && m_xml[m_pos] == ' ')
                ++m_pos;
            if (m_xml.compare(m_pos, 2, "/>") == 0 || m_xml.compare(m_pos, 1, ">") == 0) {
                empty = m_xml[m_pos] == '/';
                m_pos += empty ? 2 : 1;
                return true;
            }
            std::string attribute;
            if (m_pos == before || !Name(attribute) || m_xml.compare(m_pos, 2, "=\"") != 0)
                return false;
            // XML forbids the same attribute twice in one tag.
            for (const std::string& other : seen) {
                if (other == attribute)
                    return false;
            }
            seen.push_back(attribute);
            m_pos += 2;
            while (m_pos < m_xml.size() && m_xml[m_pos] != '"') {
                // The comma expression steps over an ordinary character and yields false, meaning
                // no fault. At an '&' it is `Entity` that moves the cursor.
                if (m_xml[m_pos] == '<' || (m_xml[m_pos] == '&' ? !Entity() : (++m_pos, false)))
                    return false;
            }
            // Reaching the end of the document here means the closing quote is absent; otherwise
            // the increment steps over that quote.
            if (m_pos++ >= m_xml.size())
                return false;
        }
    }

    // A reference, not a copy: the string must outlive the checker.
    const std::string& m_xml;
    std::size_t m_pos = 0;
};

template <class T>
T* Add(CSeqTag& sequence)
{
    // The sequence takes ownership and the caller gets a borrowed pointer to fill in. The cast
    // relies on `Append` returning the very tag it was handed.
    return static_cast<T*>(sequence.Append(std::make_unique<T>()));
}

// The SVG of a fresh surface after `draw`, without the document's frame.
template <class Draw>
std::string Drawn(Draw draw)
{
    CSvgSurface surface(100, 100);
    // An empty surface of the same size shows how long the opening part is: the first "</g>"
    // stands where drawn elements would begin. The fixed tail is cut off below, so drawing nothing
    // gives "".
    const std::size_t header = CSvgSurface(100, 100).Finish().find("</g>");
    draw(surface);
    std::string svg = surface.Finish();
    return svg.substr(header, svg.size() - header - std::string("</g>\n</svg>\n").size());
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character after each hit, so overlapping occurrences count
    // separately.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string PictureSvg(CScriptRoot& script, const CLayoutOptions& options, double scale = 1.0)
{
    CScriptPicture picture(script, options);
    // The surface gets the picture's unscaled size; the scale travels separately.
    CSvgSurface surface(picture.Width(), picture.Height(), scale);
    picture.Draw(surface);
    return surface.Finish();
}

}  // namespace

TEST(SvgPicture, TheWholeScriptIsOneWellFormedDocumentWithABoxAndANameForEachElement)
{
    CScriptRoot script;
    Add<CPauseTag>(script)->m_nPause = 400;
    auto* consult = Add<CConsultTag>(script);
    consult->m_strTarget = "answer";
    for (const char* value : {"1", "2", "3"}) {
        auto* test = consult->AddTest(std::make_unique<CTestTag>());
        test->m_strValue = value;
        Add<CPauseTag>(test->m_body);
    }
    Add<CLabelTag>(script)->m_strId = "end";
    // With the first pause and one in each of the three tests, these 40 make 44 pauses in total.
    for (int i = 0; i < 40; ++i)
        Add<CPauseTag>(script);

    for (const bool contents : {false, true}) {
        const std::string svg = PictureSvg(script, CLayoutOptions{120, contents});
        EXPECT_EQ(CXmlChecker(svg).Problem(), "") << svg;
        // 43 pauses in the main flow and the tests, a label, a consult.
        EXPECT_EQ(Count(svg, ">Pause</text>"), 44);
        EXPECT_EQ(Count(svg, ">Consult</text>"), 1);
        EXPECT_EQ(Count(svg, ">Label</text>"), 1);
        // Details such as the pause's length and the label's id appear when `contents` is on,
        // while the names above are expected either way.
        EXPECT_EQ(Count(svg, ">400 ms</text>"), contents ? 1 : 0);
        EXPECT_EQ(Count(svg, ">end</text>"), contents ? 1 : 0);
    }

    // The picture reaches past the last box and the three test columns, and
    // no further than the margin.
    CScriptPicture picture(script, CLayoutOptions{120, false});
    // Three columns of 120 and 10 on either side make 380 pixels.
    EXPECT_EQ(picture.Width(), 10 + 3 * 120 + 10);
    // These are bounds rather than an exact height: more than 1320 and less than 1520 pixels.
    EXPECT_GT(picture.Height(), 44 * 30);
    EXPECT_LT(picture.Height(), 44 * 30 + 200);
}

TEST(SvgPicture, TextsAreEscapedAndCarriedAsUtf8)
{
    CScriptRoot script;
    Add<CLabelTag>(script)->m_strId = "a&b<c>\"d'";
    Add<CLabelTag>(script)->m_strId = "caf\xC3\xA9";          // UTF-8
    // 0xEF would lead a three-byte character, but 'v' cannot continue one, so the text is not
    // UTF-8. It is taken byte by byte, and 0xEF becomes U+00EF, which is C3 AF in UTF-8.
    Add<CLabelTag>(script)->m_strId = "na\xEFve";             // a single-byte text
    // Both the tab and the 0x01 are expected as blanks, so the text keeps its length and ends in a
    // blank.
    Add<CLabelTag>(script)->m_strId = "tab\there\x01";        // control characters XML cannot hold

    const std::string svg = PictureSvg(script, CLayoutOptions{120, true});
    EXPECT_EQ(CXmlChecker(svg).Problem(), "");
    EXPECT_NE(svg.find(">a&amp;b&lt;c&gt;&quot;d&apos;</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">caf\xC3\xA9</text>"), std::string::npos);
    EXPECT_NE(svg.find(">na\xC3\xAFve</text>"), std::string::npos);
    EXPECT_NE(svg.find(">tab here </text>"), std::string::npos);
}

TEST(SvgPicture, DrawingFollowsTheCanvasPixelGrid)
{
    const auto line = [](int x1, int y1, int x2, int y2) {
        return Drawn([&](CDrawSurface& s) { s.Line(x1, y1, x2, y2); });
    };
    const char* const thin = "<path stroke=\"#000000\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\" "
                             "fill=\"none\" d=\"";
    // A line covers its start pixel and stops before its end, either way.
    EXPECT_EQ(line(10, 5, 20, 5), std::string(thin) + "M10 5.5H20\"/>\n");
    // Drawn backwards, the line covers pixels 20 down to 11, so the path spans 11 to 21. The half
    // in 5.5 puts a one-pixel stroke on the centre of pixel row 5.
    EXPECT_EQ(line(20, 5, 10, 5), std::string(thin) + "M11 5.5H21\"/>\n");
    EXPECT_EQ(line(3, 0, 3, 4), std::string(thin) + "M3.5 0V4\"/>\n");
    EXPECT_EQ(line(3, 4, 3, 0), std::string(thin) + "M3.5 1V5\"/>\n");
    // Start and end are the same pixel, and the end is left out, so nothing is drawn.
    EXPECT_EQ(line(3, 4, 3, 4), "");

    // Rectangles leave out their right and bottom edges.
    EXPECT_EQ(Drawn([](CDrawSurface& s) { s.Rectangle(CRect{0, 0, 20, 10}); }),
              "<rect x=\"0.5\" y=\"0.5\" width=\"19\" height=\"9\" stroke=\"#000000\" stroke-width=\"1\" "
              "vector-effect=\"non-scaling-stroke\" fill=\"#ffffff\"/>\n");
    // A fill has no stroke, so its edges lie on whole pixels: 5 - 2 = 3 wide, 4 - 3 = 1 high. The
    // outline above is stroked along pixel centres, from 0.5 to 19.5, which makes its width 19 and
    // not 20.
    EXPECT_EQ(Drawn([](CDrawSurface& s) { s.FillRect(CRect{2, 3, 5, 4}, SolidBrush(CColor{255, 0, 16})); }),
              "<rect x=\"2\" y=\"3\" width=\"3\" height=\"1\" fill=\"#ff0010\"/>\n");

    // Lines in one pen share a path; a new pen or colour starts another.
    const std::string runs = Drawn([](CDrawSurface& s) {
        s.Line(0, 0, 5, 0);
        s.Line(0, 2, 5, 2);
        // Changing the pen ends the running path, although the next line would otherwise have
        // continued it.
        s.SelectPen(DottedPen());
        s.Line(0, 4, 5, 4);
        // A pixel becomes a closed 1 by 1 square that is filled, not stroked, so its colour
        // decides which path it joins and not the pen.
        s.SetPixel(1, 1, CColor{1, 2, 3});
        s.SetPixel(2, 1, CColor{1, 2, 3});
        s.SetPixel(3, 1, CColor{9, 9, 9});
    });
    EXPECT_EQ(runs, std::string(thin) + "M0 0.5H5M0 2.5H5\"/>\n"
                    "<path stroke=\"#000000\" stroke-width=\"1\" stroke-dasharray=\"1 2\" fill=\"none\" d=\"M0 4.5H5\"/>\n"
                    "<path fill=\"#010203\" d=\"M1 1h1v1h-1zM2 1h1v1h-1z\"/>\n"
                    "<path fill=\"#090909\" d=\"M3 1h1v1h-1z\"/>\n");
}

TEST(SvgPicture, TextsKeepTheWidthsTheLayoutMeasured)
{
    // Widths count bytes, not characters. In the 49-pixel case below there is room for 7 bytes;
    // the dots take 3, and a fourth text byte would be half of the second accented letter, so 3
    // text bytes stay and the length is 6 * 7 = 42.
    const auto elided = [](const std::string& text, int width) {
        return Drawn([&](CDrawSurface& s) { s.TextOutElided(0, 0, text, width); });
    };
    EXPECT_EQ(Drawn([](CDrawSurface& s) { s.TextOut(27, 4, "Speak"); }),
              "<text x=\"27\" y=\"14\" textLength=\"35\">Speak</text>\n");
    // 7 pixels a byte: 8 bytes and the dots fit 77 pixels; the blank goes.
    EXPECT_EQ(elided("Welcome to the tour", 77), "<text x=\"0\" y=\"10\" textLength=\"70\">Welcome...</text>\n");
    // 5 bytes take exactly 35 pixels: a text that just fits gets no dots.
    EXPECT_EQ(elided("short", 35), "<text x=\"0\" y=\"10\" textLength=\"35\">short</text>\n");
    // The three dots alone need 21 pixels, so at 20 no element is written at all.
    EXPECT_EQ(elided("anything", 20), "");
    // A cut never splits a UTF-8 character: "aé" is 3 bytes, 4 would fit.
    EXPECT_EQ(elided("a\xC3\xA9\xC3\xA9xyz", 49), "<text x=\"0\" y=\"10\" textLength=\"42\">a\xC3\xA9...</text>\n");
    // Coloured pens colour their texts.
    EXPECT_EQ(Drawn([](CDrawSurface& s) {
                  s.SelectPen(ErrorPen());
                  s.TextOut(0, 0, "x");
              }),
              "<text x=\"0\" y=\"10\" textLength=\"7\" fill=\"#901010\">x</text>\n");
}

TEST(SvgPicture, ThePictureIgnoresTheViewsScrollingAndScales)
{
    CScriptRoot script;
    for (int i = 0; i < 5; ++i)
        Add<CPauseTag>(script);
    const std::string home = PictureSvg(script, CLayoutOptions{});
    script.m_nOriginX = -300;
    script.m_nOriginY = -2000;
    EXPECT_EQ(PictureSvg(script, CLayoutOptions{}), home);
    // The picture is independent of the origin and must also leave it as it found it, or exporting
    // would scroll the user's view.
    EXPECT_EQ(script.m_nOriginX, -300);
    EXPECT_EQ(script.m_nOriginY, -2000);

    CScriptPicture picture(script, CLayoutOptions{});
    const std::string size = "width=\"" + std::to_string(picture.Width()) + "\" height=\"" +
                             std::to_string(picture.Height()) + "\" viewBox=\"0 0 " + std::to_string(picture.Width()) +
                             " " + std::to_string(picture.Height()) + "\"";
    EXPECT_NE(home.find(size), std::string::npos) << home.substr(0, 300);
    // The scale changes the outer size, rounded up to whole pixels, and leaves the `viewBox` in
    // unscaled units, so the drawing's coordinates stay the same.
    const std::string half = PictureSvg(script, CLayoutOptions{}, 0.5);
    EXPECT_NE(half.find("width=\"" + std::to_string((picture.Width() + 1) / 2) + "\" height=\"" +
                        std::to_string((picture.Height() + 1) / 2) + "\" viewBox=\"0 0 " +
                        std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\""),
              std::string::npos)
        << half.substr(0, 300);
}

TEST(SvgPicture, RasterImagesStopAtTheLongestSideAPngHolds)
{
    // The limit holds for either side by itself: one side of 32768 is refused even when the other
    // is 10.
    EXPECT_TRUE(FitsRaster(32767, 32767));
    EXPECT_FALSE(FitsRaster(32768, 10));
    EXPECT_FALSE(FitsRaster(10, 32768));
    // The refusal has to name SVG, the format that remains open for such a picture.
    EXPECT_NE(std::string(RasterTooLargeMessage()).find("SVG"), std::string::npos);
}
