#pragma once
#include <map>
#include <string>

// One token of a scanned XALO file: a start, end or empty-element tag,
// a comment, or a run of character data.
struct CXaloToken {
    std::string m_strName;   // lower-case tag name ("/name" for end tags), "content" or "comment"
    std::map<std::string, std::string> m_attributes;
    bool m_bAttributeError = false;
};
