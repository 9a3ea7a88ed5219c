/*
 * Decides whether a name may be given to an agent, a background page or a spot, and answers with
 * the first rule it breaks. Agent names must be identifiers that the generated page does not
 * already use, while page and spot names only have to be non-empty and free of double quotes. Once
 * the form is right, the name is compared with the other records of the same list. The document is
 * only read.
 */
#include "model/NameRules.h"

#include <algorithm>
#include <string_view>

#include "model/KorvelDoc.h"

namespace {

// Reserved words of the page's script language, and the names the generated
// page declares itself (its functions, loop flag and objects).
constexpr std::string_view kReservedIdentifiers[] = {
    "break", "case", "catch", "class", "const", "continue", "debugger", "default",
    "delete", "do", "else", "enum", "export", "extends", "false", "finally", "for",
    "function", "if", "implements", "import", "in", "instanceof", "interface", "let",
    "new", "null", "package", "private", "protected", "public", "return", "static",
    "super", "switch", "this", "throw", "true", "try", "typeof", "var", "void",
    "while", "with", "yield", "await", "arguments", "eval", "undefined", "NaN",
    "Infinity",
    "load_char", "main", "changepage", "goto", "fini", "newpage", "label",
    "CommandSelected", "window", "document",
};

// Plain ASCII ranges, independent of the locale: accented letters and the bytes of multi-byte
// characters do not count as letters.
bool IsLetterOrUnderscore(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first character is tested apart because a digit may not lead: a1 passes, 1a does not. The
// test for an empty name must come first, since front() needs a character.
bool IsIdentifier(std::string_view name)
{
    if (name.empty() || !IsLetterOrUnderscore(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return IsLetterOrUnderscore(c) || IsDigit(c); });
}

// The page's request, case and old-case counters: Req1, Case12, oldCase3.
bool IsPageCounter(std::string_view name)
{
    for (std::string_view prefix : {"Req", "Case", "oldCase"}) {
        // At least one character must follow the prefix, because all_of is true for an empty range
        // and would make a counter of plain Req. Req12 leaves 12 and is a counter; Req1a is not.
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
            continue;
        const std::string_view digits = name.substr(prefix.size());
        if (std::all_of(digits.begin(), digits.end(), IsDigit))
            return true;
    }
    return false;
}

// `self` is left out by address, so a record may keep its own name; with a null `self` every
// record is compared.
template <class T, class Name>
bool TakenByOther(const std::vector<std::unique_ptr<T>>& records, const T* self,
                  std::string_view name, Name nameOf)
{
    return std::any_of(records.begin(), records.end(), [&](const std::unique_ptr<T>& record) {
        return record.get() != self && nameOf(*record) == name;
    });
}

// The rules every attribute name shares; None when they all hold.
ENameRefusal AttributeNameRefusal(std::string_view name)
{
    if (name.empty())
        return ENameRefusal::Empty;
    if (name.find('"') != std::string_view::npos)
        return ENameRefusal::Quote;
    return ENameRefusal::None;
}

}  // namespace

// Judges the name alone, without a document. An empty name is caught first, as IsIdentifier would
// refuse it too, but with a less exact reason.
ENameRefusal AgentIdentifierRefusal(std::string_view name)
{
    if (name.empty())
        return ENameRefusal::Empty;
    if (!IsIdentifier(name))
        return ENameRefusal::NotIdentifier;
    // The comparison is exact, so main is reserved while Main is not.
    const bool reserved = std::find(std::begin(kReservedIdentifiers), std::end(kReservedIdentifiers),
                                    name) != std::end(kReservedIdentifiers);
    if (reserved || IsPageCounter(name))
        return ENameRefusal::Reserved;
    return ENameRefusal::None;
}

// The list is searched only for a name that is well formed. Agents are compared with agents alone,
// so a page or spot may bear the same name.
ENameRefusal AgentNameRefusal(const CKorvelDoc& doc, std::string_view name,
                              const CAgentSystem* self)
{
    if (const ENameRefusal refusal = AgentIdentifierRefusal(name); refusal != ENameRefusal::None)
        return refusal;
    if (TakenByOther(doc.m_agents, self, name, [](const CAgentSystem& a) { return a.m_strId; }))
        return ENameRefusal::Taken;
    return ENameRefusal::None;
}

ENameRefusal PageNameRefusal(const CKorvelDoc& doc, std::string_view name,
                             const CBackgroundPage* self)
{
    if (const ENameRefusal refusal = AttributeNameRefusal(name); refusal != ENameRefusal::None)
        return refusal;
    if (TakenByOther(doc.m_pages, self, name, [](const CBackgroundPage& p) { return p.m_strRef; }))
        return ENameRefusal::Taken;
    return ENameRefusal::None;
}

// Follows the same steps as PageNameRefusal, but over the spots; a spot and a page may share a
// name.
ENameRefusal SpotNameRefusal(const CKorvelDoc& doc, std::string_view name, const CSpot* self)
{
    if (const ENameRefusal refusal = AttributeNameRefusal(name); refusal != ENameRefusal::None)
        return refusal;
    if (TakenByOther(doc.m_spots, self, name, [](const CSpot& s) { return s.m_strId; }))
        return ENameRefusal::Taken;
    return ENameRefusal::None;
}
