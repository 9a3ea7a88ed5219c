#pragma once
#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>

#include "generator/JsString.h"

// Appends a mix of texts and integers to `out`, as the formats below fill
// their arguments, without a format to read: for the statements made most.
inline void AppendPart(std::string& out, std::string_view text) { out.append(text); }
inline void AppendPart(std::string& out, CScriptString text) { AppendScriptString(out, text.m_text); }
inline void AppendPart(std::string& out, int number)
{
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    (void)error;
    out.append(digits, end);
}
template <class... Parts>
void AppendParts(std::string& out, const Parts&... parts)
{
    (AppendPart(out, parts), ...);
}

// printf-style filling of "%s" and "%d" for the back-ends' statement
// formats. Texts are copied whole, byte for byte; "%%" stands for "%".
// An argument only looks at its text, which must outlive the call; a
// number keeps its digits inside the argument.
class CFormatArg {
public:
    CFormatArg(std::string_view text) : m_text(text) {}
    CFormatArg(const std::string& text) : m_text(text) {}
    CFormatArg(const char* text) : m_text(text) {}
    // Escaped as it is filled in.
    CFormatArg(CScriptString text) : m_text(text.m_text), m_bEscaped(true) {}
    CFormatArg(int number)
    {
        const auto [end, error] = std::to_chars(m_digits, m_digits + sizeof m_digits, number);
        (void)error;
        m_nDigits = static_cast<unsigned char>(end - m_digits);
    }
    // Copies point at their own digits.
    std::string_view Text() const { return m_nDigits > 0 ? std::string_view(m_digits, m_nDigits) : m_text; }
    bool Escaped() const { return m_bEscaped; }

private:
    std::string_view m_text;
    char m_digits[12];
    unsigned char m_nDigits = 0;
    bool m_bEscaped = false;
};

// Appends the filled format to `out`.
void AppendStatement(std::string& out, std::string_view format, std::initializer_list<CFormatArg> args);

template <class... Args>
void AppendFormat(std::string& out, std::string_view format, const Args&... args)
{
    AppendStatement(out, format, {CFormatArg(args)...});
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args)
{
    std::string out;
    AppendFormat(out, format, args...);
    return out;
}
