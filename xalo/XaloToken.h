#pragma once
#include <cstdint>
#include <string>

#include "model/FlatMap.h"

// A token's attributes by name.
using CXaloAttributes = CFlatMap<std::string, std::string, CNameOrder>;

// One token of a scanned XALO file: a start, end or empty-element tag,
// a comment, or a run of character data.
struct CXaloToken {
    std::string m_strName;   // lower-case tag name ("/name" for end tags), "content" or "comment"
    CXaloAttributes m_attributes;
    bool m_bAttributeError = false;
    std::uint32_t m_nLine = 0;   // where the tag (or the text) begins, from 1
};

// Receives each token as the scanner completes it. The token is the
// scanner's own: the receiver may change it but keeps nothing that points
// into it.
class CTokenSink {
public:
    virtual ~CTokenSink() = default;
    virtual void Take(CXaloToken& token) = 0;
};
