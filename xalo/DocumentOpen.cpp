#include "model/KorvelDoc.h"

#include "textio/TextFile.h"
#include "xalo/XaloReader.h"

namespace {

void AddStage(COpenReport& report, const char* header, const std::vector<std::string>& messages)
{
    report.m_errorLines.push_back(header);
    report.m_errorLines.insert(report.m_errorLines.end(), messages.begin(), messages.end());
}

} // namespace

COpenReport CKorvelDoc::OnOpenDocument(const std::string& path)
{
    // All three files are read before anything is cleared, so that a file
    // that cannot be read leaves the document as it was.
    std::vector<std::string> script = ReadAllLines(path);
    const std::vector<std::string> attributes = ReadAllLines(m_strAppFolder + "xaloattribute.txt");
    const std::vector<std::string> structure = ReadAllLines(m_strAppFolder + "xalomaf.txt");

    if (m_pListener)
        m_pListener->OnResetSelection();
    Clear();

    CXaloReader reader;
    for (const std::string& line : script)
        reader.ScanLine(line);
    script = {};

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
