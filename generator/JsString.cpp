#include "generator/JsString.h"

std::string EscapeSentenceForScript(const std::string& sentence)
{
    std::string out;
    out.reserve(sentence.size());
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        const char c = sentence[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '<':
            // "</" could close the script element and "<!--" would switch the
            // HTML parser into its escaped-script state.
            out += c;
            if (sentence.compare(i + 1, 1, "/") == 0 || sentence.compare(i + 1, 3, "!--") == 0)
                out += '\\';
            break;
        default: out += c; break;
        }
    }
    return out;
}
