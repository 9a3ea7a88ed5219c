#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// printf-style filling of "%s" and "%d" for the back-ends' statement
// formats. Texts are copied whole, byte for byte; "%%" stands for "%".
class CFormatArg {
public:
    CFormatArg(const std::string& text) : m_strText(text) {}
    CFormatArg(const char* text) : m_strText(text) {}
    CFormatArg(int number) : m_strText(std::to_string(number)) {}
    const std::string& Text() const { return m_strText; }

private:
    std::string m_strText;
};

std::string FormatStatement(std::string_view format, std::initializer_list<CFormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args)
{
    return FormatStatement(format, {CFormatArg(args)...});
}
