/*
 * Finds, counts and replaces a pattern in text, taken either literally or as a regular expression.
 * ForEachMatch is the one walk over the matches, and both counting and replacing go through it, so
 * they agree on what a match is. CountBytes brings a script's bytes into that walk, and BytesLike
 * turns text back into bytes.
 */
#include "editing/TextMatcher.h"

#include <optional>

#include <QStringDecoder>

#include "editing/ByteText.h"

namespace {

bool IsValidUtf8(const std::string& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !utf8.hasError();
}

bool AllAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

}  // namespace

CTextMatcher::CTextMatcher(const QString& pattern, const CFindOptions& options)
    : m_pattern(pattern), m_options(options)
{
    if (!options.m_bRegularExpression || pattern.isEmpty())
        return;
    // With Unicode properties \w also takes letters beyond ASCII, in line with the word test of
    // the literal search.
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.m_bMatchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    // The group keeps alternatives together: in "cat|dog" the first guard would otherwise apply to
    // "cat" alone and the second to "dog" alone. It does not capture, so the author's own groups
    // keep their numbers for the replacement.
    const QString source = options.m_bWholeWord ? QStringLiteral("(?<![\\w])(?:%1)(?![\\w])").arg(pattern) : pattern;
    m_expression = QRegularExpression(source, flags);
    m_expression.optimize();
}

QString CTextMatcher::Error() const
{
    if (!m_options.m_bRegularExpression || IsEmpty() || m_expression.isValid())
        return {};
    return QObject::tr("Not a valid regular expression: %1").arg(m_expression.errorString());
}

void CTextMatcher::ForEachMatch(QStringView text, const CFound& found) const
{
    if (!Finds())
        return;
    if (m_options.m_bRegularExpression) {
        for (QRegularExpressionMatchIterator it = m_expression.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // An expression such as "x*" also matches nothing at all between characters; such
            // empty matches are neither counted nor replaced.
            if (match.capturedLength() > 0)
                found(match.capturedStart(), match.capturedLength(), &match);
        }
        return;
    }
    // A word character as a regular expression's \w knows it.
    const auto wordAt = [&](qsizetype i) {
        // Positions before the start and past the end are no word characters, so a match at either
        // edge of the text can be a whole word.
        return i >= 0 && i < text.size() && (text[i].isLetterOrNumber() || text[i].isMark() || text[i] == '_');
    };
    const qsizetype length = m_pattern.size();
    for (qsizetype at = text.indexOf(m_pattern, 0, Case()); at >= 0;) {
        if (m_options.m_bWholeWord && (wordAt(at - 1) || wordAt(at + length))) {
            // Moves on by one, not by the whole length, as a good match may overlap the rejected
            // one. For "a a" in "ba a a" the match at 1 follows "b" and fails, while the one at 3
            // holds.
            at = text.indexOf(m_pattern, at + 1, Case());
            continue;
        }
        found(at, length, nullptr);
        // Goes on behind the match, so matches never overlap: "aa" is found once in "aaa" and
        // twice in "aaaa".
        at = text.indexOf(m_pattern, at + length, Case());
    }
}

std::size_t CTextMatcher::Count(QStringView text) const
{
    std::size_t count = 0;
    ForEachMatch(text, [&](qsizetype, qsizetype, const QRegularExpressionMatch*) { ++count; });
    return count;
}

std::size_t CTextMatcher::CountBytes(std::string_view text) const
{
    if (text.empty())
        return 0;
    // Most texts of a script are plain ASCII, which needs no decoder.
    if (!AllAscii(text))
        return Count(TextFromBytes(std::string(text)));
    // The buffer is kept between calls to save an allocation for each text. Calls on one matcher
    // therefore share it and must not run at the same time.
    m_buffer.resize(qsizetype(text.size()));
    QChar* out = m_buffer.data();
    for (char c : text)
        *out++ = QLatin1Char(c);
    return Count(m_buffer);
}

CMatchCounter CTextMatcher::Counter() const
{
    // The counter holds a pointer to this matcher, which must outlive it.
    return [this](std::string_view text) { return CountBytes(text); };
}

QString CTextMatcher::Replaced(const QString& text, const QString& replacement) const
{
    QString result;
    qsizetype done = 0;
    // `done` is the end of the last match. Replacing "-" by "+" in "a-b" copies "a", adds "+", and
    // leaves "b" to the tail after the loop. A literal search passes no match, so backslashes in
    // its replacement stay as typed.
    ForEachMatch(text, [&](qsizetype start, qsizetype length, const QRegularExpressionMatch* match) {
        result += QStringView(text).mid(done, start - done);
        result += match ? Expanded(*match, replacement) : replacement;
        done = start + length;
    });
    result += QStringView(text).mid(done);
    return result;
}

QString CTextMatcher::Expanded(const QRegularExpressionMatch& match, const QString& replacement) const
{
    QString result;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        // Only one digit is read: "\12" is group 1 followed by "2", and "\0" is the whole match. A
        // doubled backslash gives one, so "\\1" comes out as "\1". A backslash before anything
        // else, or at the very end, is kept.
        if (c == '\\' && i + 1 < replacement.size()) {
            const QChar next = replacement[i + 1];
            if (next.isDigit()) {
                result += match.captured(next.digitValue());
                ++i;
                continue;
            }
            if (next == '\\') {
                result += next;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

std::optional<std::string> BytesLike(const std::string& original, const QString& text)
{
    if (IsValidUtf8(original))
        return text.toUtf8().toStdString();
    // Latin-1 ends at U+00FF: "é" (U+00E9) fits in one byte, "€" (U+20AC) does not. Such text
    // gives no result, because toLatin1 would put a substitute in its place without telling.
    for (QChar c : text)
        if (c.unicode() > 0xff)
            return std::nullopt;
    return text.toLatin1().toStdString();
}
