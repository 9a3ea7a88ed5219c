// Writing a script while one of its elements is held out of it, as a drag
// holds it: the text is that of the script with the element in its place,
// and the writing can pause after every element.
#include <string>

#include <gtest/gtest.h>

#include "model/KorvelDoc.h"
#include "model/ScriptEdits.h"
#include "support/ScriptFactory.h"
#include "textio/TextFile.h"
#include "xalo/DocumentFile.h"
#include "xalo/XaloWriter.h"

namespace {

// Every sequence of the script with at least one element, depth first.
std::vector<CSeqTag*> SequencesOf(CKorvelDoc& document)
{
    std::vector<CSeqTag*> sequences{&document.m_root};
    for (const auto& element : document.m_root.m_elements) {
        ForEachSequenceWithin(*element, [&sequences](CSeqTag& sequence) {
            if (!sequence.m_elements.empty())
                sequences.push_back(&sequence);
        });
    }
    return sequences;
}

}  // namespace

// Every element taken out in turn, of every sequence (speech content, test
// bodies and par branches among them), first, middle and last ones.
TEST(WriterAside, AnElementHeldOutIsWrittenInItsPlace)
{
    for (unsigned seed : {3u, 11u, 29u}) {
        CKorvelDoc document;
        BuildRandomScript(document, seed);
        // As the editor holds a script it opened: a par inserted again
        // settles its stage the same way.
        SettleParStages(document.m_root);
        const std::string whole = XaloText(document);
        for (CSeqTag* sequence : SequencesOf(document)) {
            const std::size_t count = sequence->m_elements.size();
            for (std::size_t index : {std::size_t{0}, count / 2, count - 1}) {
                CDetachedElement detached = TakeElement(document, *sequence, index);
                const CElementAside aside{sequence, index, detached.m_pElement.get()};
                const std::string written = ToCrLf(XaloLines(document, &aside, {}));
                InsertElement(document, *sequence, index, std::move(detached));
                ASSERT_EQ(written, whole) << "seed " << seed << ", index " << index << " of " << count;
            }
        }
    }
}

TEST(WriterAside, ThePauseComesAfterEveryElement)
{
    CKorvelDoc document;
    BuildRandomScript(document, 7);
    std::size_t elements = 0;
    for (const CSeqTag* sequence : SequencesOf(document))
        elements += sequence->m_elements.size();
    std::size_t pauses = 0;
    const std::string written = XaloLines(document, nullptr, [&pauses] { ++pauses; });
    EXPECT_EQ(pauses, elements);
    EXPECT_EQ(ToCrLf(written), XaloText(document));
}
