/*
 * Fills printf-style statement formats by copying literal runs and taking the next argument at
 * each "%s" or "%d".
 */
#include "generator/StatementFormat.h"

void AppendStatement(std::string& out, std::string_view format, std::initializer_list<CFormatArg> args)
{
    // This is an estimate; escaping may need more room, and the string then grows by itself.
    std::size_t size = out.size() + format.size();
    for (const CFormatArg& arg : args)
        size += arg.Text().size();
    out.reserve(size);
    auto next = args.begin();
    // The text between conversions is copied a run at a time.
    for (std::size_t at = 0; at < format.size();) {
        const std::size_t percent = format.find('%', at);
        // A lone "%" at the very end is copied as it stands.
        if (percent == std::string_view::npos || percent + 1 == format.size()) {
            out.append(format.substr(at));
            break;
        }
        out.append(format.substr(at, percent - at));
        const char conversion = format[percent + 1];
        if (conversion == 's' || conversion == 'd') {
            // Both conversions insert the argument's text alike. A conversion without an argument
            // inserts nothing, and surplus arguments are ignored.
            if (next != args.end()) {
                const CFormatArg& arg = *next++;
                if (arg.Escaped())
                    AppendScriptString(out, arg.Text());
                else
                    out.append(arg.Text());
            }
        } else {
            out += conversion;   // "%%"
        }
        at = percent + 2;
    }
}
