#include "model/KorvelDoc.h"

#include <filesystem>

#include "textio/TextFile.h"
#include "xalo/XaloReader.h"

namespace {

void AddStage(COpenReport& report, const char* header, const std::vector<std::string>& messages)
{
    report.m_errorLines.push_back(header);
    report.m_errorLines.insert(report.m_errorLines.end(), messages.begin(), messages.end());
}

// Scans the script line by line as it is read.
void ScanScript(const std::string& path, CXaloReader& reader)
{
    CTextFileReader file(path);
    // A written script holds a token per 35 bytes or so; room for one per
    // 24 bytes spares the token list from growing by copying, which would
    // touch several times its final memory.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error)
        reader.m_tokens.reserve(static_cast<std::size_t>(size / 24));
    std::string_view line;
    while (file.ReadLine(line))
        reader.ScanLine(line);
}

} // namespace

COpenReport CKorvelDoc::OnOpenDocument(const std::string& path)
{
    // The script and both definition files are read before anything is
    // cleared, so that a file that cannot be read leaves the document as it
    // was. Scanning needs nothing of the document, so it goes along with
    // reading the script.
    CXaloReader reader;
    ScanScript(path, reader);
    const std::vector<std::string> attributes = ReadAllLines(m_strAppFolder + "xaloattribute.txt");
    const std::vector<std::string> structure = ReadAllLines(m_strAppFolder + "xalomaf.txt");

    if (m_pListener)
        m_pListener->OnResetSelection();
    Clear();

    COpenReport report;
    if (reader.ReadAttributeDefinitions(attributes) > 0)
        AddStage(report, "------ XALO ATTRIBUTE SETTING ERROR(S) ------", reader.m_errors);
    if (reader.CheckAttributes() > 0)
        AddStage(report, "------ XALO ATTRIBUTE ERROR(S) ------", reader.m_errors);
    if (reader.ReadStructureDefinitions(structure) > 0) {
        for (const std::string& message : reader.m_errors)
            report.m_strMessageBox += message + "\n";
    }
    if (reader.WalkStructure(*this) > 0)
        AddStage(report, "------ XALO STRUCTURE ERROR(S) ------", reader.m_errors);
    reader.ReleaseDetachedLabels(*this);

    for (const CLabelTag* label : m_labels) {
        if (!label->m_pParent)
            report.m_errorLines.push_back("Label \"" + label->m_strId + "\" used but not defined!");
    }

    if (m_pListener) {
        m_pListener->OnSetCurrentSelection(m_pages.empty() ? nullptr : m_pages.front().get(),
                                           m_agents.empty() ? nullptr : m_agents.front().get());
    }
    m_strPathName = path;
    SetModifiedFlag(false);
    return report;
}
