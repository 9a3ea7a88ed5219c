#pragma once
// Boxes taken out of one script as XALO text and read back for another:
// what the clipboard carries.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CKorvelDoc;
class CTag;

// The elements as a "<seq>" at no indent, with their scenes, pages and
// moods as the writer writes them, CR LF line ends and a line end after
// "</seq>". `elements` come in script order and may stand anywhere.
std::string FragmentSequenceText(const std::vector<const CTag*>& elements);

// The same sequence inside a whole XALO text whose head declares the agents
// and spots of `source` that the elements use (agents by their part, stage
// or emotion; spots by a move or an agent's start), in the order `source`
// lists them. It reads as a script of its own.
std::string FragmentScriptText(const CKorvelDoc& source, const std::vector<const CTag*>& elements);

// A fragment read back: a document of its own whose main sequence holds
// the elements, with the agents, spots and pages they use.
struct CReadFragment {
    std::unique_ptr<CKorvelDoc> m_pDocument;
    // What the reader reported; a fragment with messages is not pasted.
    std::vector<std::string> m_messages;
    bool HasElements() const;
};

// Reads `text`, either a whole XALO text or a bare "<seq>" as a person may
// copy it out of a file, with the definition files in `appFolder` (ends
// with '/'). A bare sequence names agents and spots it does not declare: it
// is read as if `target` declared them, so they resolve to its own by
// name. Throws CFileError when a definition file cannot be read.
CReadFragment ReadFragment(std::string_view text, const CKorvelDoc& target, const std::string& appFolder);
