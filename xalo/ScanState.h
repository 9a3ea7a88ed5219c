#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xalo/XaloToken.h"

// Where the scanner stands, named by what it is reading; each takes the
// next character its own way.
enum class EScanState {
    kCharacterData,
    kAfterOpen,                // after "<"
    kAfterOpenAndSpaces,       // after "<" and spaces
    kStartTagName,
    kAfterEndOpen,             // after "</"
    kAfterEndOpenAndSpaces,    // after "</" and spaces
    kEndTagName,
    kAfterEndTagName,          // after an end-tag name and spaces
    kBetweenAttributes,        // inside a start tag
    kAttributeName,
    kAfterAttributeName,       // after an attribute name and spaces
    kAfterEquals,
    kAttributeValue,
    kAfterSlash,               // after "/" in a tag
    kComment,
};

// What the XALO scanner carries from one line to the next.
struct CScanState {
    EScanState m_eState = EScanState::kCharacterData;
    std::string m_strText;   // character data since the last tag
    std::string m_strName;   // name, value or comment being collected
    std::uint32_t m_nLine = 0;       // the line being scanned, from 1
    std::uint32_t m_nTextLine = 0;   // where m_strText begins
    // Bytes of message text the scanner has added so far. An unterminated
    // tag repeats the rest of its line in one message per character, which
    // grows with the square of the line length; past a budget the scanner
    // stops adding such messages (they are never shown anyway).
    std::size_t m_nErrorBytes = 0;
    // Whether a tag that lies within its line is taken at once, as it is
    // but for the tests: they clear it to compare with the character by
    // character scan, which must give the same tokens and messages.
    bool m_bWholeTags = true;

    // Storage of the pending token and its attributes (in the order read),
    // kept from line to line only so that each token does not allocate
    // afresh: the token itself is emptied whenever a line starts inside a
    // tag, and after each commit but for its name (every token begun in
    // character data sets that afresh).
    CXaloToken m_pendingToken;
    std::vector<CXaloAttributes::value_type> m_pendingAttributes;
    // Heap storage of long values and texts that committed tokens are done
    // with, for the next ones to fill instead of allocating their own.
    std::vector<std::string> m_spareStrings;
};
