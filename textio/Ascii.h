#pragma once
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

// Byte-string helpers with the meaning of the C locale, whatever locale the
// user runs: the file formats are defined on single bytes.

inline bool IsAsciiSpace(char c)
{
    // '\t' '\n' '\v' '\f' '\r' are consecutive codes.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline void LowerAsciiInPlace(std::string& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

inline std::string LowerAscii(std::string text)
{
    LowerAsciiInPlace(text);
    return text;
}

inline std::string_view TrimAscii(std::string_view text)
{
    while (!text.empty() && IsAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// One "%d" conversion from `pos` on: optional white space and sign, then
// digits; a value beyond int saturates. Returns the position after the
// digits, or npos (leaving `target` alone) when there are none.
inline std::size_t ScanDecimal(std::string_view text, std::size_t pos, int& target)
{
    while (pos < text.size() && IsAsciiSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t digits = pos;
    long long value = 0;
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = value * 10 + (text[pos] - '0') > kLimit ? kLimit : value * 10 + (text[pos] - '0');
    if (pos == digits)
        return std::string_view::npos;
    if (negative)
        value = -value;
    target = static_cast<int>(value > INT_MAX ? INT_MAX : value);
    return pos;
}
