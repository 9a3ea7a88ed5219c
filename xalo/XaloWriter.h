#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/StageState.h"

class CAgentSystem;
class CSeqTag;
class CTag;
class CTextFileWriter;

// An element held out of its sequence for a while, as a drag holds it,
// written as if it stood at `m_nIndex` of `m_pSequence` again.
struct CElementAside {
    const CSeqTag* m_pSequence = nullptr;
    std::size_t m_nIndex = 0;
    const CTag* m_pElement = nullptr;
};

// The state of one XALO text being written: the output, the indent that
// elements change in place, and the moods a reader of the text written so
// far would hold.
class CXaloWriter {
public:
    // The text not yet handed to the sink: with a sink, a large text leaves
    // in blocks as it is written rather than waiting whole in memory.
    std::string m_strOut;
    CTextFileWriter* m_pSink = nullptr;
    std::string m_strIndent;
    std::map<const CAgentSystem*, short> m_trackedMoods;
    // The agents of every scene open at the current point, innermost last,
    // as the reader's scene stack holds them.
    std::vector<std::vector<const CAgentSystem*>> m_openScenes;
    // True while a speak's or think's content is written: no scene, page or
    // mood tags may appear there.
    bool m_bInContent = false;
    // Null unless an element out of the script is to be written in its place.
    const CElementAside* m_pAside = nullptr;
    // Runs after every element written, where a long writing may pause.
    std::function<void()> m_afterElement;

    void Indent() { m_strIndent += "  "; }
    void Outdent() { if (m_strIndent.size() >= 2) m_strIndent.resize(m_strIndent.size() - 2); }

    // The indent, `text` and a line end.
    void Line(std::string_view text);
    // The indent and `text`, no line end: the caller completes the line.
    void Begin(std::string_view text);
    void Append(std::string_view text) { m_strOut += text; }
    // Hands the text so far to the sink once it fills a block.
    void PassOnFullBlock();

    // Scene bookkeeping of the transitions: what a reader does with a scene
    // start and end tag.
    void EnterScene(const std::vector<CAgentSystem*>& agents);
    void LeaveScene();

    // The stage transition of an element about to be written, followed by a
    // mood tag when the stage's moods differ from what a reader holds.
    // Writes nothing inside a speak's or think's content.
    void WriteElementStage(const CTag& element, const CStageState* previous);
    // A mood tag for the agents of `stage` whose mood a reader would not
    // hold yet; nothing when they all agree.
    void WriteMoods(const CStageState& stage);

private:
    // The agents and moods of the stage whose moods were last written, while
    // a reader still holds them all: no scene began or ended since. Most
    // elements stand on that very stage and need no look at their agents.
    CStageState m_settled;
    // The element stage that m_settled was copied from: elements in a row
    // mostly share one snapshot, which then needs no comparing. Stages stay
    // put while a document is written.
    const CStageState* m_pSettledStage = nullptr;
    bool m_bSettled = false;
};

// Writes `sequence` as a sequence of the given kind, whatever its own kind
// says: test bodies are always written as "Consult", par branches as "Par".
void WriteSequenceAs(CXaloWriter& writer, const CSeqTag& sequence, std::string_view kind,
                     const CStageState* previous);
