#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "xalo/XaloReader.h"
#include "textio/Ascii.h"

namespace {

// Scanner messages beyond this many bytes are dropped (see CScanState).
constexpr std::size_t kScanErrorBudget = 1 << 20;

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
        if (!text.empty()) {
            m_pending.m_strName = "content";
            m_pendingAttributes.emplace_back("Content", std::string(text));
            Commit();
        }
        m_state.m_strText.clear();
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
