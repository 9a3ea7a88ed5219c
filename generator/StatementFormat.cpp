/*
 * Fills a format's placeholders from left to right; %s and %d act alike, as the arguments are
 * already text.
 */
#include "generator/StatementFormat.h"

std::string FormatStatement(std::string_view format, std::initializer_list<CFormatArg> args)
{
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char conversion = format[++i];
        if (conversion == 's' || conversion == 'd') {
            // A placeholder beyond the last argument writes nothing, and surplus arguments are
            // ignored.
            if (next != args.end())
                out += (next++)->Text();
        } else {
            out += conversion;   // "%%"
        }
    }
    return out;
}
