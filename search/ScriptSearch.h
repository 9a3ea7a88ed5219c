#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CSeqTag;
class CTag;

// The texts of a script that a search looks at.
enum class ESearchField : std::uint8_t {
    Sentence,    // a sentence of a speak or think
    Act,         // an act's animation name
    Emotion,     // an emotion name, of an emotion element or inside a speech
    Target,      // the target of an execute, wait or consult
    Value,       // the value of a consult's test
    Label,       // a label's name
    GotoLabel,   // the name of the label a go-to jumps to
    Agent,       // the name of an element's agent
    Spot,        // the name of a move's spot
    Page,        // the name of an element's background page
};

// Whether the text belongs to the element itself, so that a replacement can
// be written into it. The others are names of records or of another element
// (a go-to shows its label's name), which change only where they are kept.
bool IsReplaceable(ESearchField field);

// One text of the script and where it is kept.
struct CSearchField {
    CTag* m_pElement = nullptr;   // the element that has a box on the canvas
    CTag* m_pHolder = nullptr;    // what holds the text: the element, a sentence or an emotion of its speech, a test
    ESearchField m_eKind = ESearchField::Sentence;
    std::size_t m_nIndex = 0;     // the assignment of an emotion; 0 otherwise
    std::string_view m_text;
};

// Calls `visit` for every text of the script in the order the canvas draws
// it: each element's own texts, then those of what it holds (the speech,
// every test's value and body, every branch).
void ForEachSearchField(const CSeqTag& sequence, const std::function<void(const CSearchField&)>& visit);

// How often the pattern occurs in a text; the editor's matcher knows case,
// whole words and regular expressions, the walk knows none of them.
using CMatchCounter = std::function<std::size_t(std::string_view text)>;

struct CSearchHit {
    CSearchField m_field;
    std::size_t m_nMatches = 0;
};

struct CSearchResult {
    std::vector<CSearchHit> m_hits;      // texts with at least one match, in script order
    std::vector<CTag*> m_elements;       // their boxes, each once, in script order
    std::size_t m_nMatches = 0;          // occurrences over all texts
};

CSearchResult SearchScript(const CSeqTag& sequence, const CMatchCounter& count);

// The text itself, for writing a replacement into; null for the fields that
// IsReplaceable refuses, or when the holder no longer has that assignment.
std::string* ReplaceableText(CTag& holder, ESearchField kind, std::size_t index);
