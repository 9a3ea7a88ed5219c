// Any bytes as definition files over one fixed script: the part before the
// first NUL byte as the attribute definitions, the part after it (or the
// installed file when there is none) as the structure definitions. The whole
// input is also read as an emotion mapping file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/EmotionFileReader.h"
#include "model/KorvelDoc.h"
#include "textio/DataFolder.h"
#include "textio/TextFile.h"
#include "xalo/DocumentFile.h"
#include "xalo/XaloReader.h"

namespace {

// Every construct of the format, some of them misplaced.
const char kScript[] = R"script(<xalo>
  <head>
    <spot id="door" location="10,20"/>
    <spot id="desk" x="5" y="6"/>
    <agent id="a1" character="Merlin" system="MSAgent" spot="door" agreeableness="20"/>
    <agent id="a2" character="Robby" system="Tovik" location="1,2" voice="v"/>
    <title>Dropped <label id="t"/></title>
    <!-- a comment -->
  </head>
  <body>
    <seq>
      <goto to="end"/>
      <scene agents="a1,a2">
        <page ref="p1">
          <mood assign="a1:unhappy,a2:neutral"/>
          <speak agent="a1">
            Hello
            <!-- -->
            world
            <NB pause="300"/>
            <emotion assign="a1:happy(40),a2:sad"/>
          </speak>
          <think agent="a2">Hmm</think>
          <move agent="a1" spot="desk"/>
          <move agent="a2" x="3" y="4"/>
          <act agent="a1" act="Wave"/>
          <execute target="show()"/>
          <wait target="ready"/>
          <pause pause="500"/>
          <consult target="answer">
            <test value="1">
              <scene agents="a2">
                <page ref="p2">
                  <label id="end"/>
                  <par>
                    <seq>
                      <act agent="a2" act="Nod"/>
                    </seq>
                    <seq>
                      <label id="end"/>
                    </seq>
                  </par>
                </page>
              </scene>
            </test>
            <act agent="a1" act="Lost"/>
          </consult>
        </page>
      </scene>
      <page ref="p3"><act agent="a1" act="Misplaced"/></page>
    </seq>
  </body>
</xalo>)script";

// Splits at each line feed and drops one carriage return before it, so "a\r\nb" gives "a" and "b".
// Blank lines in between are kept, but a final line feed adds no empty line, and empty text gives
// no lines.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        // Without the check for npos, end + 1 would wrap to 0 and the loop would take the same
        // last line forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first input and shared by all later ones in the process; the input never
    // changes them.
    static const std::vector<std::string> script = SplitLines(kScript);
    static const std::vector<std::string> structure =
        ReadAllLines(ProgramDataFolder() + "xalomaf.txt");

    // The explicit size keeps NUL bytes inside the view, which the split below relies on.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::vector<std::string> attributes = SplitLines(input.substr(0, split));
    // Input "A", NUL, "B" gives attribute line "A" and structure line "B". A NUL as the last byte
    // gives an empty structure, not the installed one.
    const std::vector<std::string> ownStructure =
        split == std::string_view::npos ? structure : SplitLines(input.substr(split + 1));

    // A fresh document and reader for each input, so that a failure can be repeated from that
    // input alone.
    CKorvelDoc document;
    {
        // The reader is destroyed at the end of this block, so the document has to stand on its
        // own when it is written out below.
        CXaloReader reader;
        for (const std::string& line : script)
            reader.ScanLine(line);
        reader.ReadAttributeDefinitions(attributes);
        reader.CheckAttributes();
        reader.ReadStructureDefinitions(ownStructure);
        // The walk fills the document, so the script and both sets of definitions have to be read
        // before it.
        reader.WalkStructure(document);
        reader.ReleaseDetachedLabels(document);
    }
    // The text is dropped: this run looks for crashes in the writing, not for a particular result.
    XaloText(document);

    CEmotionTables tables;
    // Here the whole input is split again, and a NUL is an ordinary character within a line.
    ReadEmotionLines(SplitLines(input), tables);
    return 0;
}
