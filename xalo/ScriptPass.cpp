// The opening's single pass: scan, attribute check and structure walk of
// each token in turn.
#include <string>
#include <string_view>
#include <vector>

#include "textio/TextFile.h"
#include "xalo/AttributeCheck.h"
#include "xalo/StructureWalk.h"
#include "xalo/XaloReader.h"

namespace {

// Checks each token as the scanner completes it, then walks it. The two
// stages keep their messages apart, so that they come out in the order the
// staged reader gives them: every check message before every walk message.
class CCheckAndWalk : public CTokenSink {
public:
    CCheckAndWalk(CXaloReader& reader, CKorvelDoc& document, std::vector<std::string>& attributeMessages)
        : m_check(reader.m_attributeRules), m_walk(reader, document), m_attributeMessages(attributeMessages),
          m_bWalking(reader.m_bStructureLoaded)
    {
    }

    void Begin() { m_walk.Begin(); }
    void Take(CXaloToken& token) override
    {
        m_check.Check(token, m_attributeMessages);
        if (m_bWalking)
            m_walk.Walk(token);
    }
    void End()
    {
        if (m_bWalking)
            m_walk.End();
    }

private:
    CAttributeCheck m_check;
    CStructureWalk m_walk;
    std::vector<std::string>& m_attributeMessages;
    bool m_bWalking;   // without structure definitions nothing is loaded
};

}  // namespace

int CXaloReader::ReadScript(CTextFileReader& file, CKorvelDoc& document,
                            std::vector<std::string>& attributeMessages)
{
    CCheckAndWalk pass(*this, document, attributeMessages);
    pass.Begin();
    DeferNamedAheadLabels();
    std::string_view line;
    while (file.ReadLine(line))
        ScanLineInto(line, pass);
    pass.End();
    RegisterNamedAheadLabels(document);
    return static_cast<int>(m_errors.size());
}
