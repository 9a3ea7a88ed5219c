#pragma once
#include <string>

// An author's text placed inside a double-quoted JavaScript string of the
// page: the string's value is the text exactly as typed, and nothing in it
// can end the literal or the surrounding script block. A text without a
// backslash, a double quote, a line break, "</" or "<!--" comes out as it is.
std::string EscapeScriptString(const std::string& text);

// The label of a consult's case for a test value: a number or a quoted text
// stands as typed, anything else becomes a double-quoted string literal.
std::string ConsultCaseLabel(const std::string& value);
