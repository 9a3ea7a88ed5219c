#pragma once
#include <string_view>

class CAgentSystem;
class CBackgroundPage;
class CKorvelDoc;
class CSpot;

// What a name given to an agent, a page or a spot must be. The page runs
// an agent's id as a script identifier; the reader resolves a page or a
// spot to the first record of its name, so a second one of the same name
// could never be reached; and no attribute value can hold a double quote.
enum class ENameRefusal {
    None,            // the name can be given
    Empty,
    Quote,           // holds a double quote
    NotIdentifier,   // an agent name that is not a letter or "_", then letters, digits or "_"
    Reserved,        // an agent name the page's script language or the page itself uses
    Taken,           // another record of the same kind has it
};

// `self` is the record being renamed, whose own name stays allowed; null
// for a new record.
ENameRefusal AgentNameRefusal(const CKorvelDoc& doc, std::string_view name,
                              const CAgentSystem* self = nullptr);
ENameRefusal PageNameRefusal(const CKorvelDoc& doc, std::string_view name,
                             const CBackgroundPage* self = nullptr);
ENameRefusal SpotNameRefusal(const CKorvelDoc& doc, std::string_view name,
                             const CSpot* self = nullptr);

// The rules without a document: an agent name whatever the others are
// called (never Taken).
ENameRefusal AgentIdentifierRefusal(std::string_view name);
