/*
 * Turns elements of one script into text and such text back into a document. On the way out, the
 * elements are cloned into one sequence and written either bare or between a head and a tail; the
 * head declares just the agents and spots found by walking the clones. On the way in, bare text
 * first gets a head declaring everything the target has, so both forms pass through the same
 * reader stages. These stages share one reader and must run in order: definitions, scan, attribute
 * check, structure walk.
 */
#include "xalo/XaloFragment.h"

#include <algorithm>
#include <string>

#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "model/RegistryEdits.h"
#include "model/ScriptEdits.h"
#include "textio/TextFile.h"
#include "xalo/DocumentFile.h"
#include "xalo/XaloReader.h"
#include "xalo/XaloWriter.h"

namespace {

// Clones, so that the elements stand in one sequence of their own as the
// writer wants them, whatever sequences they come from.
std::unique_ptr<CSeqTag> CloneIntoSequence(const std::vector<const CTag*>& elements)
{
    auto sequence = std::make_unique<CSeqTag>();
    // Each pointer is dereferenced unchecked, so the list must hold no nulls; the originals stay
    // where they are.
    for (const CTag* element : elements)
        sequence->Append(element->Clone());
    return sequence;
}

void WriteSequence(CXaloWriter& writer, const CSeqTag& sequence)
{
    WriteSequenceAs(writer, sequence, "Seq", nullptr);
}

void WriteSpotDeclaration(CXaloWriter& writer, const CSpot& spot)
{
    writer.Line("<spot id=\"" + spot.m_strId + "\" location=\"" + std::to_string(spot.m_nX) + "," +
                std::to_string(spot.m_nY) + "\"/>");
}

template <class T>
void AddOnce(std::vector<const T*>& list, const T* item)
{
    // Null is accepted and ignored, so callers can pass an optional reference straight through.
    // Duplicates are recognised by address, not by name.
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Borrowed pointers in the order of first use; the records must outlive this struct.
struct CUsedRecords {
    std::vector<const CAgentSystem*> m_agents;
    std::vector<const CSpot*> m_spots;
};

CUsedRecords UsedRecords(const CKorvelDoc& source, const CSeqTag& sequence)
{
    CUsedRecords used;
    // One element can bring in several agents: its own, those of its stage state and, for an
    // emotion, one per assignment.
    ForEachElement(sequence, [&used](CTag& element) {
        AddOnce(used.m_agents, AgentOf(element));
        for (const CAgentSystem* agent : element.m_pStageState->m_agents)
            AddOnce(used.m_agents, agent);
        if (element.Kind() == EElementKind::Emotion) {
            for (const auto& assignment : static_cast<const CEmotionTag&>(element).m_assignments)
                AddOnce<CAgentSystem>(used.m_agents, assignment->m_pAgent);
        }
        if (element.Kind() == EElementKind::Move)
            AddOnce<CSpot>(used.m_spots, static_cast<const CMoveTag&>(element).m_pSpot);
    });
    // An agent that starts on a spot brings the spot along.
    for (const CAgentSystem* agent : used.m_agents) {
        // This loop needs the complete agent list, so it runs after the walk. Agents that start in
        // another way add no spot.
        if (agent->m_nPosition != kPositionSpot)
            continue;
        for (const auto& spot : source.m_spots) {
            // The agent holds its spot by id, not by pointer, so the first spot with that id is
            // taken; without a match nothing is added.
            if (spot->m_strId == agent->m_strSpot) {
                AddOnce<CSpot>(used.m_spots, spot.get());
                break;
            }
        }
    }
    return used;
}

// The records in the order the source lists them, as its head declares them.
template <class T>
std::vector<const T*> InListOrder(const std::vector<std::unique_ptr<T>>& list, const std::vector<const T*>& used)
{
    // Records are matched by address, so a used record that the list does not own is left out.
    // With a list of A, B, C and used C, A the result is A, C.
    std::vector<const T*> ordered;
    for (const auto& record : list) {
        if (std::find(used.begin(), used.end(), record.get()) != used.end())
            ordered.push_back(record.get());
    }
    return ordered;
}

// Leaves the body open and the writer two indents deep; WriteTail on the same writer undoes both.
void WriteHead(CXaloWriter& writer, const std::vector<const CSpot*>& spots,
               const std::vector<const CAgentSystem*>& agents)
{
    writer.Line("<xalo>");
    writer.Indent();
    writer.Line("<head>");
    writer.Indent();
    // Spots go first, so a spot stands above any agent whose start names it.
    for (const CSpot* spot : spots)
        WriteSpotDeclaration(writer, *spot);
    for (const CAgentSystem* agent : agents)
        WriteAgentDeclaration(*agent, writer);
    writer.Outdent();
    writer.Line("</head>");
    writer.Line("<body>");
    writer.Indent();
}

void WriteTail(CXaloWriter& writer)
{
    writer.Outdent();
    writer.Line("</body>");
    writer.Outdent();
    writer.Begin("</xalo>");
}

bool IsWholeScript(std::string_view text)
{
    // Leading blanks are allowed, but anything else before the opening tag, even a comment, makes
    // the text count as a bare sequence. The substr call clamps at the end, so very short text
    // simply fails to match.
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && text.substr(start, 5) == "<xalo";
}

// A bare sequence between the head that `target` would write and the end of
// a script.
std::string WrapSequence(std::string_view text, const CKorvelDoc& target)
{
    CXaloWriter writer;
    std::vector<const CSpot*> spots;
    // The text has not been parsed yet, so which records it names is unknown: all of them are
    // declared.
    for (const auto& spot : target.m_spots)
        spots.push_back(spot.get());
    std::vector<const CAgentSystem*> agents;
    for (const auto& agent : target.m_agents)
        agents.push_back(agent.get());
    WriteHead(writer, spots, agents);
    writer.Append(text);
    // Keeps the closing body tag on its own line when the text has no final line end.
    writer.Append("\n");
    WriteTail(writer);
    return std::move(writer.m_strOut);
}

std::vector<std::string> SplitLines(std::string_view text)
{
    // A final line end adds no empty line, but blank lines in between are kept: "a\r\n\nb\n" gives
    // "a", "" and "b". Empty text gives no lines.
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

std::string FragmentSequenceText(const std::vector<const CTag*>& elements)
{
    const auto sequence = CloneIntoSequence(elements);
    CXaloWriter writer;
    WriteSequence(writer, *sequence);
    return ToCrLf(writer.m_strOut);
}

std::string FragmentScriptText(const CKorvelDoc& source, const std::vector<const CTag*>& elements)
{
    const auto sequence = CloneIntoSequence(elements);
    // Collected from the clones, whose agent and spot pointers must still be those of the source
    // for InListOrder to find them.
    const CUsedRecords used = UsedRecords(source, *sequence);
    CXaloWriter writer;
    WriteHead(writer, InListOrder(source.m_spots, used.m_spots), InListOrder(source.m_agents, used.m_agents));
    WriteSequence(writer, *sequence);
    WriteTail(writer);
    return ToCrLf(writer.m_strOut);
}

bool CReadFragment::HasElements() const
{
    // Says nothing about messages; a caller has to look at m_messages as well.
    return m_pDocument && !m_pDocument->m_root.m_elements.empty();
}

CReadFragment ReadFragment(std::string_view text, const CKorvelDoc& target, const std::string& appFolder)
{
    const std::string script = IsWholeScript(text) ? std::string(text) : WrapSequence(text, target);
    CReadFragment fragment;
    fragment.m_pDocument = std::make_unique<CKorvelDoc>();
    CKorvelDoc& document = *fragment.m_pDocument;
    CXaloReader reader;
    // Each stage leaves its messages in the reader's list; they are taken
    // before the next stage adds its own.
    const auto collect = [&fragment, &reader](int) {
        // The stage runs while the argument of collect is evaluated, so its messages are already
        // in the list here. The count it returns is not needed.
        fragment.m_messages.insert(fragment.m_messages.end(), reader.m_errors.begin(), reader.m_errors.end());
        reader.m_errors.clear();
    };
    // The loader sizes the boxes for the agents it reads; a fragment's
    // agents are not the script's.
    const int boxWidth = BoxWidth();
    collect(reader.ReadAttributeDefinitions(ReadAllLines(appFolder + "xaloattribute.txt")));
    collect(reader.ReadStructureDefinitions(ReadAllLines(appFolder + "xalomaf.txt")));
    reader.ScanLines(SplitLines(script));
    // ScanLines returns nothing, so the count is passed by hand to fit the same helper.
    collect(static_cast<int>(reader.m_errors.size()));
    collect(reader.CheckAttributes());
    collect(reader.WalkStructure(document));
    // The reader ends with this function while the document lives on, so labels inside the
    // reader's detached sequences must be handed over before the return.
    reader.ReleaseDetachedLabels(document);
    SettleParStages(document.m_root);
    // The box width is shared beyond this document, so the value saved before the walk is put
    // back.
    BoxWidth() = boxWidth;
    return fragment;
}
