#include "generator/JsString.h"

#include <string_view>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits, optionally a dot and digits, after an optional minus sign.
bool IsNumber(std::string_view value)
{
    if (!value.empty() && value.front() == '-')
        value.remove_prefix(1);
    std::size_t i = 0;
    while (i < value.size() && IsDigit(value[i]))
        ++i;
    if (i == 0)
        return false;
    if (i == value.size())
        return true;
    if (value[i] != '.' || i + 1 == value.size())
        return false;
    for (++i; i < value.size(); ++i) {
        if (!IsDigit(value[i]))
            return false;
    }
    return true;
}

// Leading zeros before a fraction go: "07.5" would be an octal 07 followed
// by a second number, a syntax error, where the author meant 7.5.
std::string DecimalNumber(const std::string& value)
{
    const std::size_t digits = value.front() == '-' ? 1 : 0;
    const std::size_t dot = value.find('.');
    std::size_t first = digits;
    while (dot != std::string::npos && first + 1 < dot && value[first] == '0')
        ++first;
    return value.substr(0, digits) + value.substr(first);
}

// A text between single or double quotes with no quote or backslash inside.
bool IsQuotedText(std::string_view value)
{
    if (value.size() < 2 || (value.front() != '\'' && value.front() != '"') ||
        value.back() != value.front())
        return false;
    return value.substr(1, value.size() - 2).find_first_of("'\"\\") == std::string_view::npos;
}

// The bytes that may need a backslash: most texts have none, and their runs
// are copied whole.
constexpr bool NeedsLook(char c)
{
    return c == '\\' || c == '"' || c == '\r' || c == '\n' || c == '<';
}

} // namespace

void AppendScriptString(std::string& out, std::string_view text)
{
    out.reserve(out.size() + text.size() + 8);
    std::size_t run = 0;   // the start of the bytes copied as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!NeedsLook(c))
            continue;
        out.append(text, run, i - run);
        run = i + 1;
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default:
            // "</" could close the script element and "<!--" would switch the
            // HTML parser into its escaped-script state.
            out += c;
            if (text.substr(i + 1, 1) == "/" || text.substr(i + 1, 3) == "!--")
                out += '\\';
            break;
        }
    }
    out.append(text, run, text.size() - run);
}

std::string EscapeScriptString(const std::string& text)
{
    std::string out;
    AppendScriptString(out, text);
    return out;
}

std::string ConsultCaseLabel(const std::string& value)
{
    if (IsNumber(value))
        return DecimalNumber(value);
    // The quotes stay; a line break, "</" or "<!--" inside is escaped all the
    // same, as the literal could not hold it or the script block would end.
    if (IsQuotedText(value))
        return value.front() + EscapeScriptString(value.substr(1, value.size() - 2)) + value.back();
    return '"' + EscapeScriptString(value) + '"';
}
