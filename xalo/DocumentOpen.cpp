#include "xalo/DocumentFile.h"

#include "model/KorvelDoc.h"
#include "model/BoxWidth.h"
#include "textio/ReplacementFile.h"
#include "textio/TextFile.h"
#include "xalo/XaloReader.h"

namespace {

void AddStage(COpenReport& report, const char* header, const std::vector<std::string>& messages)
{
    report.m_errorLines.push_back(header);
    report.m_errorLines.insert(report.m_errorLines.end(), messages.begin(), messages.end());
}

// Puts the box width back unless the opening got through: the loader sets
// it from the agents it reads.
class CBoxWidthGuard {
public:
    CBoxWidthGuard() : m_nBefore(BoxWidth()) {}
    ~CBoxWidthGuard()
    {
        if (!m_bKept)
            BoxWidth() = m_nBefore;
    }
    CBoxWidthGuard(const CBoxWidthGuard&) = delete;
    CBoxWidthGuard& operator=(const CBoxWidthGuard&) = delete;
    void Keep() { m_bKept = true; }

private:
    int m_nBefore;
    bool m_bKept = false;
};

} // namespace

COpenReport OpenDocument(CKorvelDoc& document, const std::string& path)
{
    // The script is read into a document of its own, which replaces this
    // one's content only at the end: a file that cannot be read, or memory
    // that runs out part-way, leaves this document as it was.
    CTextFileReader script(path);
    // A save killed before its rename leaves its full-size temporary beside
    // the file; the next save would remove it, but that may never come.
    RemoveTemporariesOfDeadSaves(path);
    const std::string& folder = document.m_strAppFolder;
    const std::vector<std::string> attributes = ReadAllLines(folder + "xaloattribute.txt");
    const std::vector<std::string> structure = ReadAllLines(folder + "xalomaf.txt");
    CBoxWidthGuard boxWidth;

    CKorvelDoc loaded;
    CXaloReader reader;
    COpenReport report;
    if (reader.ReadAttributeDefinitions(attributes) > 0)
        AddStage(report, "------ XALO ATTRIBUTE SETTING ERROR(S) ------", reader.m_errors);
    if (reader.ReadStructureDefinitions(structure) > 0) {
        for (const std::string& message : reader.m_errors)
            report.m_strMessageBox += message + "\n";
    }
    std::vector<std::string> attributeMessages;
    const int structureMessages = reader.ReadScript(script, loaded, attributeMessages);
    if (!attributeMessages.empty())
        AddStage(report, "------ XALO ATTRIBUTE ERROR(S) ------", attributeMessages);
    if (structureMessages > 0)
        AddStage(report, "------ XALO STRUCTURE ERROR(S) ------", reader.m_errors);
    reader.ReleaseDetachedLabels(loaded);
    report.m_bDroppedText = reader.DroppedText();
    report.m_bUndeclaredNames = reader.NamedUndeclared();

    for (const CLabelTag* label : loaded.m_labels) {
        if (!label->m_pParent)
            report.m_errorLines.push_back("Label \"" + label->m_strId + "\" used but not defined!");
    }

    // From here until the new content is in place nothing allocates, so the
    // opening cannot fail half-way through replacing it.
    document.Clear();
    document.m_root.m_elements = std::move(loaded.m_root.m_elements);
    for (const std::unique_ptr<CTag>& element : document.m_root.m_elements)
        element->m_pParent = &document.m_root;
    document.m_agents = std::move(loaded.m_agents);
    document.m_pages = std::move(loaded.m_pages);
    document.m_spots = std::move(loaded.m_spots);
    document.m_labels = std::move(loaded.m_labels);
    document.m_unplacedLabels = std::move(loaded.m_unplacedLabels);
    document.m_bByteOrderMark = script.HadByteOrderMark();
    boxWidth.Keep();
    return report;
}
