#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QRegularExpression>
#include <QString>

#include "search/ScriptSearch.h"

struct CFindOptions {
    bool m_bMatchCase = false;
    bool m_bWholeWord = false;   // not touching a letter, digit or "_" on either side
    bool m_bRegularExpression = false;
};

// The pattern of a search as the editor reads it. Texts of the script are
// bytes and are matched as the canvas shows them (ByteText). A match is
// never empty: a pattern that matches nothing but empty text finds nothing.
class CTextMatcher {
public:
    CTextMatcher(const QString& pattern, const CFindOptions& options);

    // An empty pattern finds nothing and is no error.
    bool IsEmpty() const { return m_pattern.isEmpty(); }
    // A regular expression that does not compile: why, else empty.
    QString Error() const;
    bool Finds() const { return !IsEmpty() && Error().isEmpty(); }

    std::size_t Count(QStringView text) const;
    std::size_t CountBytes(std::string_view text) const;
    CMatchCounter Counter() const;
    // `text` with every match replaced. In a regular expression search the
    // replacement's \0 to \9 stand for the match and its groups and \\ for
    // a backslash; otherwise it is taken as typed.
    QString Replaced(const QString& text, const QString& replacement) const;

private:
    // Calls `found` with each match, left to right, without overlaps; the
    // match object only for a regular expression.
    using CFound = std::function<void(qsizetype start, qsizetype length, const QRegularExpressionMatch*)>;
    void ForEachMatch(QStringView text, const CFound& found) const;
    Qt::CaseSensitivity Case() const { return m_options.m_bMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive; }
    QString Expanded(const QRegularExpressionMatch& match, const QString& replacement) const;

    QString m_pattern;
    CFindOptions m_options;
    QRegularExpression m_expression;   // for a regular expression search
    // Reused for each ASCII text, so that most texts need no allocation.
    mutable QString m_buffer;
};

// The bytes a replaced text is kept as: UTF-8 when the original was valid
// UTF-8 (as the dialogs write), single bytes when it was read as such and
// the new text fits in them; empty when it does not.
std::optional<std::string> BytesLike(const std::string& original, const QString& text);
