#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xalo/XaloReader.h"
#include "xalo/XaloScanner.h"
#include "textio/Ascii.h"

namespace {

// Scanner messages beyond this many bytes are dropped (see CScanState).
constexpr std::size_t kScanErrorBudget = 1 << 20;

// Values and texts up to this long live inside their std::string; longer
// ones take heap storage, which the scanner passes on from token to token.
const std::size_t kShortString = std::string().capacity();
constexpr std::size_t kLargestSpare = 4096;
constexpr std::size_t kSpareCount = 8;
// A tag with up to this many attributes can be taken at once; they go
// straight into the token's map.
constexpr std::size_t kFewAttributes = 16;

// The attributes of a tag being taken at once, as name and value in its
// line (left uninitialised beyond `count`).
struct CTagAttributes {
    struct CSpan {
        const char* name;
        std::size_t nameSize;
        const char* value;
        std::size_t valueSize;
    };
    std::array<CSpan, kFewAttributes> items;
    std::size_t count = 0;
};

// The characters that end a run in a whole tag, one bit per class, so that
// each character costs one look-up whatever the run stops at.
constexpr unsigned char kSpace = 1;    // ' ' alone, not tab
constexpr unsigned char kSlash = 2;
constexpr unsigned char kClose = 4;    // '>'
constexpr unsigned char kEquals = 8;
constexpr unsigned char kQuote = 16;   // '"'
constexpr unsigned char kBlank = 32;   // IsAsciiSpace
constexpr unsigned char kOpen = 64;    // '<'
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
    classes['<'] |= kOpen;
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
//
// The states (Step) take one character at a time. A tag that lies within
// its line in one of the usual shapes, and character data, are taken in
// whole runs instead (RunText), with the effects the states would have had;
// whatever else comes, the states take from the "<" on.
class CLineScan {
    using enum EScanState;

public:
    CLineScan(CScanState& state, std::string_view line, CTokenSink& sink, std::vector<std::string>* errors)
        : m_state(state), m_line(line), m_sink(sink), m_pErrors(errors), m_pending(state.m_pendingToken),
          m_pendingAttributes(state.m_pendingAttributes)
    {
        ++m_state.m_nLine;
        // Only what a tag over more than one line left pending needs
        // clearing: a commit clears the rest but the name, which every
        // token begun in character data sets afresh.
        if (m_state.m_eState != kCharacterData || !m_pendingAttributes.empty())
            ClearPending();
    }

    [[gnu::always_inline]] void Run()
    {
        if (!m_state.m_bWholeTags) {
            RunStates();
            return;
        }
        while (m_pos < m_line.size()) {
            if (m_state.m_eState == kCharacterData)
                RunText();
            else
                RunStates();
        }
    }

private:
    // The states one character at a time, up to the end of the line or,
    // with whole tags, back in character data.
    [[gnu::noinline]] void RunStates()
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
            if (m_state.m_eState == kCharacterData && m_state.m_bWholeTags)
                break;
        }
    }

    [[gnu::always_inline]] void Step(char c)
    {
        std::string& name = m_state.m_strName;
        switch (m_state.m_eState) {
        case kCharacterData:
            if (c == '<') {
                CommitText();
                m_pending.m_nLine = m_state.m_nLine;
                Go(kAfterOpen, false);
            } else if (m_state.m_strText.empty() && IsAsciiSpace(c)) {
                SkipLeadingBlanks();
            } else {
                if (m_state.m_strText.empty())
                    m_state.m_nTextLine = m_state.m_nLine;
                AppendRun(m_state.m_strText, '<');
            }
            break;
        case kAfterOpen:
            if (c == ' ') {
                Go(kAfterOpenAndSpaces, true);
            } else if (c == '!') {
                m_pending.m_strName = "comment";
                Go(kComment, false);
            } else if (c == '/') {
                name += '/';
                Go(kAfterEndOpen, false);
            } else {
                name += c;
                Go(kStartTagName, false);
            }
            break;
        case kAfterOpenAndSpaces:
            name += c;
            Go(kStartTagName, false);
            break;
        case kStartTagName:
            if (c == ' ') {
                TakeName();
                Go(kBetweenAttributes, true);
            } else if (c == '/') {
                TakeName();
                Go(kAfterSlash, false);
            } else if (c == '>') {
                TakeName();
                Commit();
                Go(kCharacterData, false);
            } else {
                AppendRun(name, [](char c) { return c == ' ' || c == '/' || c == '>'; });
            }
            break;
        case kAfterEndOpen:
            if (c == ' ') {
                Go(kAfterEndOpenAndSpaces, true);
            } else {
                name += c;
                Go(kEndTagName, false);
            }
            break;
        case kAfterEndOpenAndSpaces:
            name += c;
            Go(kEndTagName, false);
            break;
        case kEndTagName:
            if (c == ' ') {
                Go(kAfterEndTagName, true);
            } else if (c == '>') {
                TakeName();
                Commit();
                Go(kCharacterData, false);
            } else {
                AppendRun(name, [](char c) { return c == ' ' || c == '>'; });
            }
            break;
        case kAfterEndTagName:
            if (c == '>') {
                TakeName();
                Commit();
                Go(kCharacterData, false);
            } else {
                ErrorWithRest();
            }
            break;
        case kBetweenAttributes:
            if (c == '/') {
                Go(kAfterSlash, false);
            } else if (c == '>') {
                Commit();
                Go(kCharacterData, false);
            } else {
                name += c;
                Go(kAttributeName, false);
            }
            break;
        case kAttributeName:
            if (c == ' ') {
                TakeAttributeName();
                Go(kAfterAttributeName, true);
            } else if (c == '=') {
                TakeAttributeName();
                Go(kAfterEquals, true);
            } else {
                AppendRun(name, [](char c) { return c == ' ' || c == '='; });
            }
            break;
        case kAfterAttributeName:
            if (c == '=')
                Go(kAfterEquals, true);
            else
                ErrorWithRest();
            break;
        case kAfterEquals:
            if (c == '"')
                Go(kAttributeValue, false);
            else
                ErrorWithRest();
            break;
        case kAttributeValue:
            if (c == '"') {
                m_pendingAttributes.emplace_back(m_strAttribute, name);
                name.clear();
                Go(kBetweenAttributes, true);
            } else {
                AppendRun(name, '"');
            }
            break;
        case kAfterSlash:
            if (c == '>') {
                Commit();
                Go(kCharacterData, false);
            } else {
                ErrorWithRest();
            }
            break;
        case kComment:
            if (c == '>') {
                m_pendingAttributes.emplace_back("comment", name);
                Commit();
                name.clear();
                Go(kCharacterData, false);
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

    // Character data with whole tags: the text, and each tag that
    // TakeWholeTag takes, up to the end of the line or a tag that is left
    // to the states. Text that a "<" on this line ends is committed there
    // and trimmed, so blanks right before that "<" are never kept, and
    // text that both starts and ends on this line is committed from the
    // line itself.
    [[gnu::always_inline]] void RunText()
    {
        const char* const line = m_line.data();
        const char* const end = line + m_line.size();
        const char* at = line + m_pos;
        std::string& text = m_state.m_strText;
        while (at != end) {
            if (*at == '<') {
                m_pos = static_cast<std::size_t>(at - line);
                if (!text.empty())
                    CommitText();
                m_pending.m_nLine = m_state.m_nLine;
                if (!TakeWholeTag()) {
                    Go(kAfterOpen, false);
                    ++m_pos;
                    return;
                }
                at = line + m_pos + 1;
                continue;
            }
            // Blanks before the text's first other character need not be
            // kept (see SkipLeadingBlanks), nor those right before a "<".
            const char* const word = SkipBlanks(at, end);
            if (word == end) {
                if (!text.empty())
                    text.append(at, end);
                break;
            }
            if (*word == '<') {
                at = word;
                continue;
            }
            if (text.empty())
                m_state.m_nTextLine = m_state.m_nLine;
            const char* const start = text.empty() ? word : at;
            const char* const lt = Find<kOpen>(word + 1, end);
            if (lt == end) {
                text.append(start, end);
                break;
            }
            const char* last = lt;
            while (IsAsciiSpace(last[-1]))   // stops at `word` at the latest
                --last;
            if (text.empty())
                CommitContent(std::string_view(start, static_cast<std::size_t>(last - start)));
            else
                text.append(start, last);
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
            return false;
        case '!':
            close = Find<kClose>(at + 1, end);
            if (close == end)
                return false;
            NamePending("comment");
            AddAttribute(std::string_view("comment"), std::string_view(at + 1, static_cast<std::size_t>(close - at - 1)));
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

    // An end tag from its "/" on: the name runs to a blank or ">"
    // (kAfterEndOpen, kEndTagName), blanks may come before the ">"
    // (kAfterEndTagName). Returns the ">", or null.
    const char* TakeEndTag(const char* slash, const char* end)
    {
        const char* const first = slash + 1;
        if (first == end || *first == ' ')
            return nullptr;
        const char* const nameEnd = Find<kSpace | kClose>(first + 1, end);
        if (nameEnd == end)
            return nullptr;
        const char* const close = *nameEnd == ' ' ? SkipBlanks(nameEnd + 1, end) : nameEnd;
        if (close == end || *close != '>')
            return nullptr;
        TakePendingName(slash, nameEnd);
        return close;
    }

    // A start or empty-element tag from its name on: the name runs to a
    // blank, "/" or ">" (kStartTagName); after a blank come attributes,
    // each a name running to a blank or "=" (kAttributeName), blanks, "=",
    // blanks and a value in double quotes (kAfterAttributeName to
    // kAttributeValue), blanks being skipped after each value
    // (kBetweenAttributes); the tag ends in ">" or "/>" (kAfterSlash).
    // Returns the ">", or null.
    const char* TakeStartTag(const char* name, const char* end)
    {
        const char* const nameEnd = Find<kSpace | kSlash | kClose>(name + 1, end);
        if (nameEnd == end)
            return nullptr;
        CTagAttributes attributes;
        const char* at = *nameEnd == ' ' ? FindAttributes(nameEnd, end, attributes) : nameEnd;
        if (at && *at == '/')
            at = at + 1 != end && at[1] == '>' ? at + 1 : nullptr;
        if (!at)
            return nullptr;
        TakePendingName(name, nameEnd);
        for (std::size_t i = 0; i < attributes.count; ++i) {
            const CTagAttributes::CSpan& span = attributes.items[i];
            const std::string_view attribute(span.name, span.nameSize);
            const std::string_view value(span.value, span.valueSize);
            if (HasCapitals(attribute))
                AddAttribute(LowerAscii(std::string(attribute)), value);
            else
                AddAttribute(attribute, value);
        }
        return at;
    }

    // The attributes after the blank at `at`, into `attributes`. Returns
    // the "/" or ">" after them, or null when the tag has some other shape
    // or more attributes than a few (the states sort those once).
    const char* FindAttributes(const char* at, const char* end, CTagAttributes& attributes) const
    {
        for (;;) {
            at = SkipBlanks(at + 1, end);
            if (at == end)
                return nullptr;
            if (*at == '/' || *at == '>')
                return at;
            if (attributes.count == kFewAttributes)
                return nullptr;
            // Any other character starts the name, even "=" or a quote.
            const char* const name = at;
            at = Find<kSpace | kEquals>(at + 1, end);
            if (at == end)
                return nullptr;
            const char* const nameEnd = at;
            if (*at == ' ') {
                at = SkipBlanks(at + 1, end);
                if (at == end || *at != '=')
                    return nullptr;
            }
            at = SkipBlanks(at + 1, end);
            if (at == end || *at != '"')
                return nullptr;
            const char* const value = at + 1;
            at = Find<kQuote>(value, end);
            if (at == end)
                return nullptr;
            attributes.items[attributes.count++] = {name, static_cast<std::size_t>(nameEnd - name), value,
                                                    static_cast<std::size_t>(at - value)};
        }
    }

    void TakePendingName(const char* begin, const char* end)
    {
        m_pending.m_strName.assign(begin, end);
        if (HasCapitals(std::string_view(begin, static_cast<std::size_t>(end - begin))))
            LowerAsciiInPlace(m_pending.m_strName);
    }

    // Whether `name`, a part of the line, has a letter to lower: most
    // names are in lower case already.
    bool HasCapitals(std::string_view name) const
    {
#if defined(__SSE2__)
        const char* const lineEnd = m_line.data() + m_line.size();
        if (name.size() <= 16) {
            const unsigned inName = (1u << name.size()) - 1;
            if (lineEnd - name.data() >= 16)
                return (CapitalBits(name.data()) & inName) != 0;
            if (m_line.size() >= 16) {
                const char* const block = lineEnd - 16;
                return ((CapitalBits(block) >> (name.data() - block)) & inName) != 0;
            }
        }
#endif
        bool capitals = false;
        for (const char c : name)
            capitals |= static_cast<unsigned char>(c - 'A') < 26;
        return capitals;
    }

    // The first character from `at` on of a class in `Stops` (or, with
    // `Invert`, of none of them), or `end`. With SSE2 (every x86-64 has
    // it) sixteen characters are looked at in one go, the last sixteen of
    // the line too when fewer remain: most runs are short, and a step per
    // character costs a mispredicted branch at the end of each.
    template <unsigned char Stops, bool Invert = false>
    const char* Find(const char* at, const char* end) const
    {
#if defined(__SSE2__)
        if (end - m_line.data() >= 16) {
            // The block from `at`, or the line's last one when it ends
            // sooner (its characters before `at` shifted out): picked
            // without a branch, as the ends of runs fall anywhere.
            const char* const last = end - 16;
            while (at < end) {
                const char* const block = at < last ? at : last;
                if (const unsigned bits = StopBits<Stops, Invert>(block) >> (at - block))
                    return at + __builtin_ctz(bits);
                at = block + 16;
            }
            return end;
        }
#endif
        while (at != end && ((kCharClass[static_cast<unsigned char>(*at)] & Stops) != 0) == Invert)
            ++at;
        return at;
    }
    const char* SkipBlanks(const char* at, const char* end) const
    {
        // Inside a tag there are mostly none.
        if (at == end || !(kCharClass[static_cast<unsigned char>(*at)] & kBlank))
            return at;
        return Find<kBlank, true>(at + 1, end);
    }

#if defined(__SSE2__)
    // One bit for each of the sixteen characters from `at` that is of a
    // class in `Stops` (of none, with `Invert`).
    template <unsigned char Stops, bool Invert>
    static unsigned StopBits(const char* at)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i found = _mm_setzero_si128();
        const auto add = [&](char c) { found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(c))); };
        if constexpr ((Stops & kBlank) != 0) {
            // ' ', or '\t' to '\r': unsigned c - '\t' <= 4.
            const __m128i shifted = _mm_sub_epi8(block, _mm_set1_epi8('\t'));
            found = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(4)), shifted);
            add(' ');
        } else if constexpr ((Stops & kSpace) != 0) {
            add(' ');
        }
        if constexpr ((Stops & kSlash) != 0)
            add('/');
        if constexpr ((Stops & kClose) != 0)
            add('>');
        if constexpr ((Stops & kEquals) != 0)
            add('=');
        if constexpr ((Stops & kQuote) != 0)
            add('"');
        if constexpr ((Stops & kOpen) != 0)
            add('<');
        const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(found));
        return Invert ? ~bits & 0xFFFFu : bits;
    }
    // One bit for each of the sixteen characters from `at` in 'A' to 'Z'.
    static unsigned CapitalBits(const char* at)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i shifted = _mm_sub_epi8(block, _mm_set1_epi8('A'));
        const __m128i capitals = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(25)), shifted);
        return static_cast<unsigned>(_mm_movemask_epi8(capitals));
    }
#endif

    void Go(EScanState state, bool skip)
    {
        m_state.m_eState = state;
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
        if (m_pendingAttributes.empty()) {
            // What the token has it was given directly (see AddAttribute).
            m_sink.Take(m_pending);
        } else {
            m_pending.m_attributes.assign_entries(std::move(m_pendingAttributes));
            m_sink.Take(m_pending);
            // Whatever storage the sink left in the token serves the next one.
            m_pendingAttributes = m_pending.m_attributes.release_entries();
        }
        ClearCommitted();
    }

    void ClearPending()
    {
        m_pending.m_strName.clear();
        ClearCommitted();
    }

    // Everything of the token but its name, which stays for the next
    // token to keep when it has the same.
    void ClearCommitted()
    {
        for (CXaloAttributes::value_type& entry : m_pending.m_attributes)
            KeepSpare(entry.second);
        m_pending.m_attributes.clear();
        m_pending.m_bAttributeError = false;
        for (CXaloAttributes::value_type& entry : m_pendingAttributes)
            KeepSpare(entry.second);
        m_pendingAttributes.clear();
    }

    // Character data before a "<", trimmed, becomes a token unless empty.
    void CommitText()
    {
        std::string& text = m_state.m_strText;
        m_pending.m_nLine = m_state.m_nTextLine;
        const std::string_view trimmed = TrimAscii(text);
        if (trimmed.empty()) {
            text.clear();
        } else if (trimmed.data() == text.data() && text.capacity() > kShortString) {
            // The text's own storage becomes the value (the text never
            // starts with a blank: see SkipLeadingBlanks), and the text
            // takes spare storage instead.
            text.resize(trimmed.size());
            NamePending("content");
            m_pending.m_attributes.emplace(std::string_view("Content"), std::move(text));
            Commit();
            text.clear();
            TakeSpare(text);
        } else {
            CommitContent(trimmed);
            text.clear();
        }
    }

    void CommitContent(std::string_view text)
    {
        m_pending.m_nLine = m_state.m_nTextLine;
        NamePending("content");
        AddAttribute(std::string_view("Content"), text);
        Commit();
    }

    template <std::size_t N>
    void NamePending(const char (&name)[N])
    {
        const std::string_view wanted(name, N - 1);
        if (std::string_view(m_pending.m_strName) != wanted)
            m_pending.m_strName.assign(wanted);
    }

    // Adds an attribute (its name in lower case) to the token itself: a
    // row of insert_or_assign calls leaves what sorting them on commit
    // would, and a tag with a few attributes costs no hand-over of storage.
    template <class Name>
    [[gnu::always_inline]] void AddAttribute(Name&& name, std::string_view value)
    {
        if (value.size() > kShortString && !m_state.m_spareStrings.empty())
            m_pending.m_attributes.insert_or_assign(std::forward<Name>(name), TakeValue(value));
        else
            m_pending.m_attributes.insert_or_assign(std::forward<Name>(name), value);
    }

    // `value` as a string, in spare storage when it needs the heap.
    std::string TakeValue(std::string_view value)
    {
        std::string taken;
        if (value.size() > kShortString)
            TakeSpare(taken);
        taken.assign(value);
        return taken;
    }

    // Heap storage of a value the token is done with, kept for a later one
    // unless there is enough of it already or it is too large to hold on to.
    void KeepSpare(std::string& text)
    {
        std::vector<std::string>& spare = m_state.m_spareStrings;
        if (text.capacity() > kShortString && text.capacity() <= kLargestSpare && spare.size() < kSpareCount)
            spare.push_back(std::move(text));
    }
    void TakeSpare(std::string& text)
    {
        std::vector<std::string>& spare = m_state.m_spareStrings;
        if (!spare.empty()) {
            text = std::move(spare.back());
            spare.pop_back();
            text.clear();
        }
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
