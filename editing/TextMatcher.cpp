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
    if (Literal() || pattern.isEmpty())
        return;
    QString source = options.m_bRegularExpression ? pattern : QRegularExpression::escape(pattern);
    if (options.m_bWholeWord)
        source = QStringLiteral("(?<![\\w])(?:%1)(?![\\w])").arg(source);
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.m_bMatchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    m_expression = QRegularExpression(source, flags);
    m_expression.optimize();
}

QString CTextMatcher::Error() const
{
    if (Literal() || IsEmpty() || m_expression.isValid())
        return {};
    return QObject::tr("Not a valid regular expression: %1").arg(m_expression.errorString());
}

std::size_t CTextMatcher::Count(const QString& text) const
{
    if (!Finds())
        return 0;
    if (Literal()) {
        // Without overlaps, as Replaced replaces them.
        const Qt::CaseSensitivity cs = m_options.m_bMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        std::size_t count = 0;
        for (qsizetype at = text.indexOf(m_pattern, 0, cs); at >= 0; at = text.indexOf(m_pattern, at + m_pattern.size(), cs))
            ++count;
        return count;
    }
    std::size_t count = 0;
    for (QRegularExpressionMatchIterator it = m_expression.globalMatch(text); it.hasNext();)
        if (it.next().capturedLength() > 0)
            ++count;
    return count;
}

std::size_t CTextMatcher::CountBytes(std::string_view text) const
{
    if (text.empty())
        return 0;
    // Most texts of a script are plain ASCII, which needs no decoder.
    if (AllAscii(text))
        return Count(QString::fromLatin1(text.data(), qsizetype(text.size())));
    return Count(TextFromBytes(std::string(text)));
}

CMatchCounter CTextMatcher::Counter() const
{
    return [this](std::string_view text) { return CountBytes(text); };
}

QString CTextMatcher::Replaced(const QString& text, const QString& replacement) const
{
    if (!Finds())
        return text;
    if (Literal()) {
        QString result = text;
        return result.replace(m_pattern, replacement,
                              m_options.m_bMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    }
    QString result;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = m_expression.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() == 0)
            continue;
        result += text.mid(done, match.capturedStart() - done);
        result += m_options.m_bRegularExpression ? Expanded(match, replacement) : replacement;
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}

QString CTextMatcher::Expanded(const QRegularExpressionMatch& match, const QString& replacement) const
{
    QString result;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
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
    for (QChar c : text)
        if (c.unicode() > 0xff)
            return std::nullopt;
    return text.toLatin1().toStdString();
}
