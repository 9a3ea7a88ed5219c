// Saving a document as XALO text: the head's declarations and the body.
#include <string>

#include "model/KorvelDoc.h"
#include "textio/TextFile.h"
#include "xalo/XaloWriter.h"

namespace {

void AppendNumber(CXaloWriter& writer, int value)
{
    writer.Append(std::to_string(value));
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
std::string BuildXaloText(const CKorvelDoc& document)
{
    CXaloWriter writer;
    if (document.m_bByteOrderMark)
        writer.Append(kByteOrderMark);
    writer.Line("<xalo>");
    writer.Indent();
    writer.Line("<head>");
    writer.Indent();
    for (const auto& spot : document.m_spots)
        WriteSpotDeclaration(writer, *spot);
    for (const auto& agent : document.m_agents)
        agent->WriteXaloDeclaration(writer);
    writer.Outdent();
    writer.Line("</head>");
    writer.Line("<body>");
    writer.Indent();
    document.m_root.WriteBody(writer);
    writer.Outdent();
    writer.Line("</body>");
    writer.Outdent();
    writer.Begin("</xalo>");
    return std::move(writer.m_strOut);
}

} // namespace

void CAgentSystem::WriteXaloDeclaration(CXaloWriter& writer) const
{
    writer.Begin("<agent id=\"");
    writer.Append(m_strId);
    writer.Append("\" character=\"");
    writer.Append(m_strCharacter);
    writer.Append("\" system=\"");
    writer.Append(SystemName());
    writer.Append("\"");
    if (!m_strVoice.empty()) {
        writer.Append(" voice=\"");
        writer.Append(m_strVoice);
        writer.Append("\"");
    }
    switch (m_nPosition) {
    case kPositionSpot:
        writer.Append(" spot=\"");
        writer.Append(m_strSpot);
        writer.Append("\"");
        break;
    case kPositionLocation:
        writer.Append(" location=\"");
        AppendNumber(writer, m_nX);
        writer.Append(",");
        AppendNumber(writer, m_nY);
        writer.Append("\"");
        break;
    case kPositionXY:
        writer.Append(" x=\"");
        AppendNumber(writer, m_nX);
        writer.Append("\" y=\"");
        AppendNumber(writer, m_nY);
        writer.Append("\"");
        break;
    default:
        break;
    }
    writer.Append(" agreeableness=\"");
    AppendNumber(writer, m_nAgreeableness);
    writer.Append("\" activity=\"");
    AppendNumber(writer, m_nActivity);
    writer.Append("\"/>\n");
}

void CKorvelDoc::OnSaveDocument(const std::string& path) const
{
    const std::string text = BuildXaloText(*this);
    CTextFileWriter file(path);
    file.Write(text);
    file.Commit();
}

std::string CKorvelDoc::WriteXaloText() const
{
    return ToCrLf(BuildXaloText(*this));
}
