#pragma once
#include <string>
#include <string_view>

// An author's text placed inside a double-quoted JavaScript string of the
// page: the string's value is the text exactly as typed, and nothing in it
// can end the literal or the surrounding script block. A text without a
// backslash, a double quote, a line break, "</" or "<!--" comes out as it is.
std::string EscapeScriptString(const std::string& text);
// The same, appended to `out`.
void AppendScriptString(std::string& out, std::string_view text);

// A text to be escaped as EscapeScriptString does where a statement or
// clause is assembled, sparing a copy of its own; it only looks at the text.
struct CScriptString {
    std::string_view m_text;
};
inline CScriptString ScriptString(std::string_view text)
{
    return {text};
}

// The label of a consult's case for a test value: a number or a quoted text
// stands as typed, anything else becomes a double-quoted string literal.
std::string ConsultCaseLabel(const std::string& value);
