#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "xalo/XaloReader.h"
#include "xalo/XaloScanner.h"
#include "textio/Ascii.h"

namespace {

// Scanner messages beyond this many bytes are dropped (see CScanState).
constexpr std::size_t kScanErrorBudget = 1 << 20;

// The characters that end a run in a whole tag, one bit per class, so that
// each character costs one look-up whatever the run stops at.
constexpr unsigned char kSpace = 1;    // ' ' alone, not tab
constexpr unsigned char kSlash = 2;
constexpr unsigned char kClose = 4;    // '>'
constexpr unsigned char kEquals = 8;
constexpr unsigned char kQuote = 16;   // '"'
constexpr unsigned char kBlank = 32;   // IsAsciiSpace
constexpr std::array<unsigned char, 256> kCharClass = [] {
    std::array<unsigned char, 256> classes{};
    // As IsAsciiSpace.
    for (int c = '\t'; c <= '\r'; ++c)
        classes[c] |= kBlank;
    classes[' '] |= kBlank;
    classes[' '] |= kSpace;
    classes['/'] |= kSlash;
    classes['>'] |= kClose;
    classes['='] |= kEquals;
    classes['"'] |= kQuote;
    return classes;
}();

// The token list of the staged reader: every token is kept.
class CTokenListSink : public CTokenSink {
public:
    explicit CTokenListSink(std::vector<CXaloToken>& tokens) : m_tokens(tokens) {}
    void Take(CXaloToken& token) override { m_tokens.push_back(std::move(token)); }

private:
    std::vector<CXaloToken>& m_tokens;
};

// One call of the scanner over one line. The line is consumed front to back
// through an index; the pending token, the last attribute name and the skip
// flag live only as long as the line. Messages go to `errors`, or nowhere
// when it is null.
class CLineScan {
public:
    CLineScan(CScanState& state, std::string_view line, CTokenSink& sink, std::vector<std::string>* errors)
        : m_state(state), m_line(line), m_sink(sink), m_pErrors(errors), m_pending(state.m_pendingToken),
          m_pendingAttributes(state.m_pendingAttributes)
    {
        ClearPending();
    }

    void Run()
    {
        while (m_pos < m_line.size()) {
            if (m_state.m_nState == 0 && m_state.m_bWholeTags) {
                RunText();
                continue;
            }
            if (m_bSkip) {
                while (m_pos < m_line.size() && IsAsciiSpace(m_line[m_pos]))
                    ++m_pos;
                if (m_pos == m_line.size())
                    break;
            }
            Step(m_line[m_pos]);
            ++m_pos;
        }
    }

private:
    [[gnu::always_inline]] void Step(char c)
    {
        std::string& name = m_state.m_strName;
        switch (m_state.m_nState) {
        case 0:
            if (c == '<') {
                CommitText();
                Go(1, false);
            } else if (m_state.m_strText.empty() && IsAsciiSpace(c)) {
                SkipLeadingBlanks();
            } else {
                AppendRun(m_state.m_strText, '<');
            }
            break;
        case 1:
            if (c == ' ') {
                Go(14, true);
            } else if (c == '!') {
                m_pending.m_strName = "comment";
                Go(11, false);
            } else if (c == '/') {
                name += '/';
                Go(3, false);
            } else {
                name += c;
                Go(2, false);
            }
            break;
        case 14:
            name += c;
            Go(2, false);
            break;
        case 2:
            if (c == ' ') {
                TakeName();
                Go(5, true);
            } else if (c == '/') {
                TakeName();
                Go(10, false);
            } else if (c == '>') {
                TakeName();
                Commit();
                Go(0, false);
            } else {
                AppendRun(name, [](char c) { return c == ' ' || c == '/' || c == '>'; });
            }
            break;
        case 3:
            if (c == ' ') {
                Go(4, true);
            } else {
                name += c;
                Go(12, false);
            }
            break;
        case 4:
            name += c;
            Go(12, false);
            break;
        case 12:
            if (c == ' ') {
                Go(13, true);
            } else if (c == '>') {
                TakeName();
                Commit();
                Go(0, false);
            } else {
                AppendRun(name, [](char c) { return c == ' ' || c == '>'; });
            }
            break;
        case 13:
            if (c == '>') {
                TakeName();
                Commit();
                Go(0, false);
            } else {
                ErrorWithRest();
            }
            break;
        case 5:
            if (c == '/') {
                Go(10, false);
            } else if (c == '>') {
                Commit();
                Go(0, false);
            } else {
                name += c;
                Go(6, false);
            }
            break;
        case 6:
            if (c == ' ') {
                TakeAttributeName();
                Go(7, true);
            } else if (c == '=') {
                TakeAttributeName();
                Go(8, true);
            } else {
                AppendRun(name, [](char c) { return c == ' ' || c == '='; });
            }
            break;
        case 7:
            if (c == '=')
                Go(8, true);
            else
                ErrorWithRest();
            break;
        case 8:
            if (c == '"')
                Go(9, false);
            else
                ErrorWithRest();
            break;
        case 9:
            if (c == '"') {
                m_pendingAttributes.emplace_back(m_strAttribute, name);
                name.clear();
                Go(5, true);
            } else {
                AppendRun(name, '"');
            }
            break;
        case 10:
            if (c == '>') {
                Commit();
                Go(0, false);
            } else {
                ErrorWithRest();
            }
            break;
        case 11:
            if (c == '>') {
                m_pendingAttributes.emplace_back("comment", name);
                Commit();
                name.clear();
                Go(0, false);
            } else {
                AppendRun(name, '>');
            }
            break;
        }
    }

    // Character data is trimmed when committed, so blanks before its first
    // other character (the indentation of most lines) need not be kept.
    void SkipLeadingBlanks()
    {
        while (m_pos + 1 < m_line.size() && IsAsciiSpace(m_line[m_pos + 1]))
            ++m_pos;
    }

    // State 0 with whole tags: character data, and each tag that
    // TakeWholeTag takes, up to the end of the line or a tag that is left
    // to the states. Text that a "<" on this line ends is committed there
    // and trimmed, so blanks right before that "<" are never kept, and
    // text that both starts and ends on this line is committed from the
    // line itself.
    void RunText()
    {
        const char* const line = m_line.data();
        const char* const end = line + m_line.size();
        const char* at = line + m_pos;
        std::string& text = m_state.m_strText;
        while (at != end) {
            if (*at == '<') {
                m_pos = static_cast<std::size_t>(at - line);
                CommitText();
                if (!TakeWholeTag()) {
                    Go(1, false);
                    ++m_pos;
                    return;
                }
                at = line + m_pos + 1;
                continue;
            }
            // Blanks before the text's first other character need not be
            // kept (see SkipLeadingBlanks).
            if (text.empty()) {
                at = SkipBlanks(at, end);
                if (at == end || *at == '<')
                    continue;
            }
            const void* const found = std::memchr(at, '<', static_cast<std::size_t>(end - at));
            if (!found) {
                text.append(at, end);
                break;
            }
            const char* const lt = static_cast<const char*>(found);
            const char* last = lt;
            while (last != at && IsAsciiSpace(last[-1]))
                --last;
            if (!text.empty())
                text.append(at, last);
            else if (last != at)
                CommitContent(std::string_view(at, static_cast<std::size_t>(last - at)));
            at = lt;
        }
        m_pos = m_line.size();
    }

    // At a "<" in character data, once the text before it is committed:
    // when the whole tag lies within the line and has one of the usual
    // shapes (a start or empty-element tag with quoted attributes, an end
    // tag, a comment), takes it at once with the effects the states would
    // have had one character at a time, and leaves the position on its
    // ">". Anything else (a tag that goes on to the next line, odd blanks,
    // any fault) is the states' to take: nothing has changed then.
    bool TakeWholeTag()
    {
        const char* const line = m_line.data();
        const char* const end = line + m_line.size();
        const char* at = line + m_pos + 1;
        if (at == end || !m_state.m_strName.empty())
            return false;
        const char* close = nullptr;
        switch (*at) {
        case ' ':
        case '>':
            return false;
        case '!':
            close = Find(at + 1, end, kClose);
            if (close == end)
                return false;
            m_pending.m_strName = "comment";
            m_pendingAttributes.emplace_back(std::piecewise_construct, std::forward_as_tuple("comment"),
                                             std::forward_as_tuple(at + 1, close));
            break;
        case '/':
            close = TakeEndTag(at, end);
            if (!close)
                return false;
            break;
        default:
            close = TakeStartTag(at, end);
            if (!close)
                return false;
            break;
        }
        Commit();
        m_pos = static_cast<std::size_t>(close - line);
        return true;
    }

    // An end tag from its "/" on: the name runs to a blank or ">" (states
    // 3 and 12), blanks may come before the ">" (state 13). Returns the
    // ">", or null.
    const char* TakeEndTag(const char* slash, const char* end)
    {
        const char* const first = slash + 1;
        if (first == end || *first == ' ' || *first == '>')
            return nullptr;
        const char* const nameEnd = Find(first + 1, end, kSpace | kClose);
        if (nameEnd == end)
            return nullptr;
        const char* const close = *nameEnd == ' ' ? SkipBlanks(nameEnd + 1, end) : nameEnd;
        if (close == end || *close != '>')
            return nullptr;
        TakePendingName(slash, nameEnd);
        return close;
    }

    // A start or empty-element tag from its name on: the name runs to a
    // blank, "/" or ">" (state 2); after a blank come attributes, each a
    // name running to a blank or "=" (state 6), blanks, "=", blanks and a
    // value in double quotes (states 7 to 9), blanks being skipped after
    // each value (state 5); the tag ends in ">" or "/>" (state 10).
    // Returns the ">", or null with the pending attributes as they were.
    const char* TakeStartTag(const char* name, const char* end)
    {
        const char* const nameEnd = Find(name + 1, end, kSpace | kSlash | kClose);
        if (nameEnd == end)
            return nullptr;
        const std::size_t attributesBefore = m_pendingAttributes.size();
        const char* at = *nameEnd == ' ' ? TakeAttributes(nameEnd, end) : nameEnd;
        if (at && *at == '/')
            at = at + 1 != end && at[1] == '>' ? at + 1 : nullptr;
        if (!at) {
            m_pendingAttributes.erase(m_pendingAttributes.begin() + static_cast<std::ptrdiff_t>(attributesBefore),
                                      m_pendingAttributes.end());
            return nullptr;
        }
        TakePendingName(name, nameEnd);
        return at;
    }

    // The attributes after the blank at `at`, each added to the pending
    // ones. Returns the "/" or ">" after them, or null when the tag has
    // some other shape.
    const char* TakeAttributes(const char* at, const char* end)
    {
        for (;;) {
            at = SkipBlanks(at + 1, end);
            if (at == end || *at == '=')
                return nullptr;
            if (*at == '/' || *at == '>')
                return at;
            const char* const attribute = at;
            at = Find(at + 1, end, kSpace | kEquals);
            if (at == end)
                return nullptr;
            const char* const attributeEnd = at;
            if (*at == ' ') {
                at = SkipBlanks(at + 1, end);
                if (at == end || *at != '=')
                    return nullptr;
            }
            at = SkipBlanks(at + 1, end);
            if (at == end || *at != '"')
                return nullptr;
            const char* const value = at + 1;
            at = Find(value, end, kQuote);
            if (at == end)
                return nullptr;
            auto& entry = m_pendingAttributes.emplace_back(
                std::piecewise_construct, std::forward_as_tuple(attribute, attributeEnd), std::forward_as_tuple(value, at));
            LowerAsciiInPlace(entry.first);
        }
    }

    void TakePendingName(const char* begin, const char* end)
    {
        m_pending.m_strName.assign(begin, end);
        LowerAsciiInPlace(m_pending.m_strName);
    }

    // The first character from `at` on of a class in `stops`, or `end`.
    static const char* Find(const char* at, const char* end, unsigned char stops)
    {
        while (at != end && !(kCharClass[static_cast<unsigned char>(*at)] & stops))
            ++at;
        return at;
    }
    static const char* SkipBlanks(const char* at, const char* end)
    {
        // Indentation comes in runs of spaces: eight at a time first.
        constexpr std::uint64_t kSpaces = 0x2020202020202020u;
        std::uint64_t word;
        while (end - at >= 8 && (std::memcpy(&word, at, 8), word == kSpaces))
            at += 8;
        while (at != end && (kCharClass[static_cast<unsigned char>(*at)] & kBlank))
            ++at;
        return at;
    }

    void Go(int state, bool skip)
    {
        m_state.m_nState = state;
        m_bSkip = skip;
    }

    // Appends the current character and every following one up to (not
    // including) `stop`: what the state would do one character at a time,
    // since an append changes neither the state nor the skip flag.
    void AppendRun(std::string& buffer, char stop) { AppendUpTo(buffer, m_line.find(stop, m_pos)); }
    // The same up to the first character that `isStop` accepts.
    template <class IsStop>
    void AppendRun(std::string& buffer, IsStop isStop)
    {
        const auto stop = std::find_if(m_line.begin() + m_pos, m_line.end(), isStop);
        AppendUpTo(buffer, static_cast<std::size_t>(stop - m_line.begin()));
    }
    void AppendUpTo(std::string& buffer, std::size_t end)
    {
        if (end == std::string_view::npos)
            end = m_line.size();
        buffer.append(m_line.data() + m_pos, end - m_pos);
        m_pos = end - 1;
    }

    void Commit()
    {
        m_pending.m_attributes.assign_entries(std::move(m_pendingAttributes));
        m_sink.Take(m_pending);
        // Whatever storage the sink left in the token serves the next one.
        m_pendingAttributes = m_pending.m_attributes.release_entries();
        ClearPending();
    }

    void ClearPending()
    {
        m_pending.m_strName.clear();
        m_pending.m_attributes.clear();
        m_pending.m_bAttributeError = false;
        m_pendingAttributes.clear();
    }

    // Character data before a "<", trimmed, becomes a token unless empty.
    void CommitText()
    {
        const std::string_view text = TrimAscii(m_state.m_strText);
        if (!text.empty())
            CommitContent(text);
        m_state.m_strText.clear();
    }

    void CommitContent(std::string_view text)
    {
        m_pending.m_strName = "content";
        m_pendingAttributes.emplace_back(std::piecewise_construct, std::forward_as_tuple("Content"),
                                         std::forward_as_tuple(text));
        Commit();
    }

    void TakeName()
    {
        std::string& name = m_state.m_strName;
        LowerAsciiInPlace(name);
        m_pending.m_strName = name;
        name.clear();
    }

    void TakeAttributeName()
    {
        std::string& name = m_state.m_strName;
        LowerAsciiInPlace(name);
        m_strAttribute = name;
        name.clear();
    }

    void ErrorWithRest()
    {
        if (!m_pErrors || m_state.m_nErrorBytes >= kScanErrorBudget)
            return;
        std::string message = m_state.m_strName;
        message.append(m_line.substr(m_pos));
        m_state.m_nErrorBytes += message.size();
        m_pErrors->push_back(std::move(message));
    }

    CScanState& m_state;
    std::string_view m_line;
    CTokenSink& m_sink;
    std::vector<std::string>* m_pErrors;
    std::size_t m_pos = 0;
    CXaloToken& m_pending;
    // The pending token's attributes in the order read (a repeated name
    // counts with its last value): sorted once when the token is
    // committed, so a tag with very many attributes costs no more per
    // attribute than a tag with a few.
    std::vector<CXaloAttributes::value_type>& m_pendingAttributes;
    std::string m_strAttribute;
    bool m_bSkip = false;
};

}  // namespace

bool CXaloReader::ScanLine(std::string_view line)
{
    CTokenListSink sink(m_tokens);
    CLineScan(m_scan, line, sink, &m_errors).Run();
    return true;
}

void CXaloReader::ScanLineInto(std::string_view line, CTokenSink& sink)
{
    CLineScan(m_scan, line, sink, nullptr).Run();
}

void ScanXaloLine(CScanState& state, std::string_view line, CTokenSink& sink, std::vector<std::string>* errors)
{
    CLineScan(state, line, sink, errors).Run();
}

void CXaloReader::ScanLines(const std::vector<std::string>& lines)
{
    // One token per 16 bytes is more than a written script holds (its
    // indented lines average far more). The reserve only claims address
    // space until tokens fill it, and saves the copies and fresh pages of
    // growing the list step by step.
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size() + 2;
    m_tokens.reserve(m_tokens.size() + bytes / 16);
    for (const std::string& line : lines)
        ScanLine(line);
}
