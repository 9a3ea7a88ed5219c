/*
 * Checks typed texts and ties the results to a dialog's controls. The rules are plain functions
 * from a text to a refusal, where an empty string means accepted. CFieldGuard keeps the latest
 * refusal of each watched field, and a change of text runs that field's rule, updates its label
 * and then recomputes the button. The button is enabled only when no refusal is stored and the
 * dialog's own condition, if set, holds.
 */
#include "dialogs/FieldRules.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

// Reserved words of the page's script language, and the names the generated
// page declares itself (its functions, loop flag, and the request, case and
// old-case counters below).
const QStringList& ForbiddenIdentifiers()
{
    // The lookup is case-sensitive: "goto" is refused, "Goto" is not.
    static const QStringList names = {
        "break", "case", "catch", "class", "const", "continue", "debugger", "default",
        "delete", "do", "else", "enum", "export", "extends", "false", "finally", "for",
        "function", "if", "implements", "import", "in", "instanceof", "interface", "let",
        "new", "null", "package", "private", "protected", "public", "return", "static",
        "super", "switch", "this", "throw", "true", "try", "typeof", "var", "void",
        "while", "with", "yield", "await", "arguments", "eval", "undefined", "NaN",
        "Infinity",
        "load_char", "main", "changepage", "goto", "fini", "newpage", "label",
        "CommandSelected", "window", "document",
    };
    return names;
}

bool IsPageCounter(const QString& name)
{
    // At least one digit must follow the word: "Req12" matches, "Req" and "Req1a" do not.
    static const QRegularExpression counter(QStringLiteral("^(Req|Case|oldCase)[0-9]+$"));
    return counter.match(name).hasMatch();
}

// One hit from the set is enough, and the same text is returned whichever character it was. An
// empty value is accepted.
QString RefuseCharacters(const QString& value, const QString& characters, const QString& text)
{
    for (QChar c : characters)
        if (value.contains(c))
            return text;
    return {};
}

}  // namespace

namespace FieldRules {

QString AttributeText(const QString& value)
{
    return RefuseCharacters(value, QStringLiteral("\""),
                            QObject::tr("A double quote (\") cannot be saved here."));
}

std::function<QString(const QString&)> ExceptOriginal(
    const QString& original, std::function<QString(const QString&)> rule)
{
    // The original and the rule are captured by value, so the result can outlive the caller's
    // variables. The original is compared first and never reaches the rule.
    return [original, rule = std::move(rule)](const QString& value) {
        return value == original ? QString() : rule(value);
    };
}

QString Sentence(const QString& value)
{
    if (value.contains('\n') || value.contains('\r'))
        return QObject::tr("A sentence is one line: it cannot hold a line break.");
    return RefuseCharacters(value, QStringLiteral("<"),
                            QObject::tr("A sentence cannot hold \"<\"."));
}

QString EmotionName(const QString& value)
{
    // The quote check comes first, so a name with both a quote and a comma gets the quote's
    // explanation.
    const QString quote = AttributeText(value);
    if (!quote.isEmpty())
        return quote;
    return RefuseCharacters(value, QStringLiteral(",:()"),
                            QObject::tr("An emotion name cannot hold \",\", \":\", \"(\" or \")\"."));
}

QString AgentName(const QString& value, const QStringList& usedNames)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The pattern below would refuse an empty name too, but with a message that does not fit.
    if (value.isEmpty())
        return QObject::tr("An agent needs a name.");
    if (!identifier.match(value).hasMatch())
        return QObject::tr("Use a letter or \"_\" first, then letters, digits or \"_\".");
    // "Case3" is refused as a counter name, while "Case" alone passes both tests.
    if (ForbiddenIdentifiers().contains(value) || IsPageCounter(value))
        return QObject::tr("\"%1\" is reserved by the presentation page.").arg(value);
    if (usedNames.contains(value))
        return QObject::tr("already used");
    return {};
}

// An empty name is accepted here unless it is in the used list; a dialog that requires a name says
// so through SetCondition.
QString UniqueName(const QString& value, const QStringList& usedNames)
{
    const QString quote = AttributeText(value);
    if (!quote.isEmpty())
        return quote;
    if (usedNames.contains(value))
        return QObject::tr("already used");
    return {};
}

}  // namespace FieldRules

CFieldGuard::CFieldGuard(QAbstractButton* okButton, QObject* parent)
    : QObject(parent), m_pOk(okButton)
{
}

void CFieldGuard::Watch(QLineEdit* field, QLabel* explanation, Rule rule)
{
    m_watched.push_back({[field] { return field->text(); }, explanation, std::move(rule), {}});
    // The handler keeps an index, not a reference, because a later Watch() may reallocate the
    // vector. Entries are never removed, so the index stays right.
    const std::size_t index = m_watched.size() - 1;
    connect(field, &QLineEdit::textChanged, this, [this, index] {
        Check(m_watched[index]);
        UpdateOk();
    });
    // The first check runs at once, so label and button are correct before anything is typed.
    Check(m_watched.back());
    UpdateOk();
}

void CFieldGuard::Watch(QPlainTextEdit* field, QLabel* explanation, Rule rule)
{
    m_watched.push_back({[field] { return field->toPlainText(); }, explanation, std::move(rule), {}});
    const std::size_t index = m_watched.size() - 1;
    connect(field, &QPlainTextEdit::textChanged, this, [this, index] {
        Check(m_watched[index]);
        UpdateOk();
    });
    Check(m_watched.back());
    UpdateOk();
}

void CFieldGuard::SetCondition(std::function<bool()> condition)
{
    m_condition = std::move(condition);
    // The condition is called right here, so whatever it reads must already exist.
    UpdateOk();
}

void CFieldGuard::Recheck()
{
    for (CWatched& watched : m_watched)
        Check(watched);
    UpdateOk();
}

// Reads the stored refusals without running the rules again, and leaves the dialog's condition
// out.
bool CFieldGuard::AllAccepted() const
{
    for (const CWatched& watched : m_watched)
        if (!watched.refusal.isEmpty())
            return false;
    return true;
}

void CFieldGuard::Check(CWatched& watched)
{
    watched.refusal = watched.rule(watched.value());
    // A field may be watched without a label; its refusal still counts for the button.
    if (watched.explanation) {
        watched.explanation->setText(watched.refusal);
        watched.explanation->setVisible(!watched.refusal.isEmpty());
    }
}

void CFieldGuard::UpdateOk()
{
    // Without a button the guard only shows explanations.
    if (m_pOk)
        m_pOk->setEnabled(AllAccepted() && (!m_condition || m_condition()));
}
