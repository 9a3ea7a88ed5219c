// The presentation page: agents' load statements, the state machine's main
// loop, the page-change and goto functions and the agents' control objects.
#include "generator/PresentationWriter.h"

#include <memory>
#include <string>

#include "generator/AgentBackEnd.h"
#include "generator/ElementGeneration.h"
#include "generator/GenerationContext.h"
#include "generator/PageInjection.h"

#include "model/KorvelDoc.h"
#include "textio/TextFile.h"

std::string PresentationFolderFor(const std::string& documentPath)
{
    if (documentPath.empty())
        return std::string();
    const std::size_t slash = documentPath.rfind('/');
    if (slash == std::string::npos)
        return "./";
    return documentPath.substr(0, slash + 1);
}

namespace {

// An agent placed on a spot starts where the last spot of that name is; an
// unknown name leaves its position alone.
void PlaceOnSpot(CAgentSystem& agent, const std::vector<std::unique_ptr<CSpot>>& spots)
{
    if (agent.m_nPosition != kPositionSpot)
        return;
    for (auto spot = spots.rbegin(); spot != spots.rend(); ++spot) {
        if ((*spot)->m_strId == agent.m_strSpot) {
            agent.m_nX = (*spot)->m_nX;
            agent.m_nY = (*spot)->m_nY;
            return;
        }
    }
}

// Writes the whole page into `page`, with the preview's additions when
// there is an injection.
void GeneratePage(CKorvelDoc& document, CGenerationContext& page, CPageInjection* injection = nullptr)
{
    document.m_buffers.Clear();
    // Element clauses name the page numbers, and the page head needs the
    // number of case variables: both are known before the elements are
    // generated.
    for (std::size_t p = 0; p < document.m_pages.size(); ++p)
        GeneratePageCase(*document.m_pages[p], std::string(), static_cast<int>(p));
    const int caseVariables = CaseVariableCount(document.m_root);

    page.Line("<HTML>\n");
    page.Indent();
    page.Line("<HEAD>\n");
    page.Indent();
    if (injection != nullptr)
        injection->AfterHeadOpens(page);
    page.Line("<SCRIPT LANGUAGE=\"JScript\">\n");
    page.Indent();
    for (int n = 1; n <= caseVariables; ++n)
        page.Line("var Req", n, "\n");

    page.Line("function load_char()\n");
    page.Line("{\n");
    page.Indent();
    for (const auto& agent : document.m_agents) {
        PlaceOnSpot(*agent, document.m_spots);
        document.m_buffers.m_strLoad += BackEndOf(*agent).WriteLoad(*agent, page.m_strIndent);
    }
    page.m_out.Write(document.m_buffers.m_strLoad);
    for (int n = 1; n <= caseVariables; ++n) {
        page.Line("Case", n, "=0;\n");
        page.Line("oldCase", n, "=-1;\n");
    }
    if (injection != nullptr)
        injection->BeforeMainStarts(page);
    page.Line("main();\n");
    page.Outdent();
    page.Line("}\n");

    page.Line("function main()\n");
    page.Line("{\n");
    page.Indent();
    page.Line("var fini;\n");
    page.Line("fini=1;\n");
    page.Line("do {\n");
    page.Indent();
    page.Line("fini--;\n");
    page.m_nCaseVariableCounter = 0;
    GenerateScript(document.m_root, page);
    if (injection != nullptr)
        injection->AfterStateMachine(page);
    page.Outdent();
    page.Line("} while (fini)\n");
    page.Outdent();
    page.Line("}\n");

    page.Line("function changepage(newpage)\n");
    page.Line("{\n");
    page.Indent();
    page.Line("switch(newpage)\n");
    page.Line("{\n");
    page.Indent();
    for (std::size_t p = 0; p < document.m_pages.size(); ++p)
        document.m_buffers.m_strPageCases +=
            GeneratePageCase(*document.m_pages[p], page.m_strIndent, static_cast<int>(p));
    page.m_out.Write(document.m_buffers.m_strPageCases);
    page.Outdent();
    page.Line("}\n");
    page.Outdent();
    page.Line("}\n");

    page.Line("function goto(label)\n");
    page.Line("{\n");
    page.Indent();
    page.Line("switch(label)\n");
    page.Line("{\n");
    page.Indent();
    for (const CLabelTag* label : document.m_labels)
        if (label->m_pParent != nullptr)
            page.m_out.Write(GenerateGotoCase(*label, page.m_strIndent));
    page.Outdent();
    page.Line("}\n");
    page.Outdent();
    page.Line("}\n");
    page.Outdent();
    page.Line("</SCRIPT>\n");

    for (const auto& agent : document.m_agents)
        document.m_buffers.m_strObjects +=
            BackEndOf(*agent).WriteObject(*agent, page.m_strIndent, caseVariables, document.m_buffers);
    page.m_out.Write(document.m_buffers.m_strObjects);
    page.Outdent();
    page.Line("</HEAD>\n");
    page.Line("<BODY language=\"JScript\" onload=\"load_char()\">\n");
    page.Line("</BODY>\n");
    page.Outdent();
    page.Line("</HTML>\n");
}

}  // namespace

std::string BuildInjectedPresentation(CKorvelDoc& document, CPageInjection& injection)
{
    CGenerationContext page;
    GeneratePage(document, page, &injection);
    return page.Text();
}

std::string BuildPresentation(CKorvelDoc& document)
{
    CGenerationContext page;
    GeneratePage(document, page);
    return page.Text();
}

void WritePresentation(CKorvelDoc& document, const std::string& path)
{
    // The page is derived from the script and written again by every
    // conversion, so it is replaced safely but not synced to the disk.
    CTextFileWriter file(path, CTextFileWriter::Durability::NoSync);
    CGenerationContext page;
    page.m_out.StreamTo([&file](std::string_view chunk) { file.Write(chunk); });
    GeneratePage(document, page);
    page.m_out.Drain();
    file.Commit();
}
