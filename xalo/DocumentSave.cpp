// Saving a document as XALO text: the head's declarations and the body.
#include <charconv>
#include <string>
#include <string_view>

#include "xalo/DocumentFile.h"

#include "model/KorvelDoc.h"
#include "textio/TextFile.h"
#include "xalo/ElementWriter.h"
#include "xalo/XaloWriter.h"

namespace {

// Formats into a local buffer, so a number needs no temporary string.
void AppendNumber(CXaloWriter& writer, int value)
{
    // Twelve characters hold any 32-bit int, the longest being -2147483648 with 11, so the
    // conversion cannot run out of room. No terminating null is written, which is why the length
    // is taken from the end pointer.
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    writer.Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void WriteSpotDeclaration(CXaloWriter& writer, const CSpot& spot)
{
    writer.Begin("<spot id=\"");
    writer.Append(spot.m_strId);
    writer.Append("\" location=\"");
    AppendNumber(writer, spot.m_nX);
    writer.Append(",");
    AppendNumber(writer, spot.m_nY);
    writer.Append("\"/>\n");
}

// The whole file with "\n" line ends; it ends with "</xalo>" and no line end.
// With a sink, all but the last part has gone there, and only that part is
// returned.
std::string BuildXaloText(const CKorvelDoc& document, CTextFileWriter* sink = nullptr,
                          const CElementAside* aside = nullptr,
                          std::function<void()> afterElement = {})
{
    // The sink, the set-aside element and the callback must be in place before the first output,
    // since the writer uses them while the text is being built.
    CXaloWriter writer;
    writer.m_pSink = sink;
    writer.m_pAside = aside;
    writer.m_afterElement = std::move(afterElement);
    // The mark has to come before everything else, as it counts as a byte order mark only at the
    // very start of a file.
    if (document.m_bByteOrderMark)
        writer.Append(kByteOrderMark);
    writer.Line("<xalo>");
    writer.Indent();
    writer.Line("<head>");
    writer.Indent();
    // Spots are written ahead of the agents, so a spot's declaration precedes the agents that
    // refer to it by id.
    for (const auto& spot : document.m_spots)
        WriteSpotDeclaration(writer, *spot);
    for (const auto& agent : document.m_agents)
        WriteAgentDeclaration(*agent, writer);
    writer.Outdent();
    writer.Line("</head>");
    writer.Line("<body>");
    writer.Indent();
    WriteBody(document.m_root, writer);
    writer.Outdent();
    writer.Line("</body>");
    writer.Outdent();
    writer.Begin("</xalo>");
    // The text is a member of the local writer, not a local itself, so without the explicit move
    // it would be copied.
    return std::move(writer.m_strOut);
}

} // namespace

void WriteAgentDeclaration(const CAgentSystem& agent, CXaloWriter& writer)
{
    writer.Begin("<agent id=\"");
    writer.Append(agent.m_strId);
    writer.Append("\" character=\"");
    writer.Append(agent.m_strCharacter);
    writer.Append("\" system=\"");
    writer.Append(agent.SystemName());
    writer.Append("\"");
    if (!agent.m_strVoice.empty()) {
        writer.Append(" voice=\"");
        writer.Append(agent.m_strVoice);
        writer.Append("\"");
    }
    // At most one form of position is written. For 10 and 20, kPositionLocation gives
    // location="10,20" and kPositionXY gives x="10" y="20"; other values write no position at all.
    switch (agent.m_nPosition) {
    case kPositionSpot:
        writer.Append(" spot=\"");
        writer.Append(agent.m_strSpot);
        writer.Append("\"");
        break;
    case kPositionLocation:
        writer.Append(" location=\"");
        AppendNumber(writer, agent.m_nX);
        writer.Append(",");
        AppendNumber(writer, agent.m_nY);
        writer.Append("\"");
        break;
    case kPositionXY:
        writer.Append(" x=\"");
        AppendNumber(writer, agent.m_nX);
        writer.Append("\" y=\"");
        AppendNumber(writer, agent.m_nY);
        writer.Append("\"");
        break;
    default:
        break;
    }
    writer.Append(" agreeableness=\"");
    AppendNumber(writer, agent.m_nAgreeableness);
    writer.Append("\" activity=\"");
    AppendNumber(writer, agent.m_nActivity);
    writer.Append("\"/>\n");
}

void SaveDocument(const CKorvelDoc& document, const std::string& path)
{
    CTextFileWriter file(path);
    // The argument is evaluated first, so the parts streamed to the file during the build go out
    // before the returned last part. Commit follows once both are written; an exception before it
    // skips the replacement of the old file.
    file.Write(BuildXaloText(document, &file));
    file.Commit();
}

std::string XaloText(const CKorvelDoc& document)
{
    // Without a sink the whole text stays in memory, so the line ends can be converted in one go.
    return ToCrLf(BuildXaloText(document));
}

std::string XaloLines(const CKorvelDoc& document, const CElementAside* aside,
                      std::function<void()> afterElement)
{
    return BuildXaloText(document, nullptr, aside, std::move(afterElement));
}
