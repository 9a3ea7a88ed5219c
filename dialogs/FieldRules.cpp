/*
 * Judges typed text and keeps a button disabled while a field is refused. A rule returns a reason,
 * or an empty string to accept. On each change CFieldGuard runs the field's rule, stores the
 * reason, lets the label's CReasonRoom show it, and then derives the button's state from the
 * stored reasons and the dialog's condition.
 */
#include "dialogs/FieldRules.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextLayout>

#include "editing/NameRefusalText.h"

namespace {

QString RefuseCharacters(const QString& value, const QString& characters, const QString& text)
{
    for (QChar c : characters)
        if (value.contains(c))
            return text;
    return {};
}

// The lines a reason may take below its field.
constexpr int kReasonLines = 2;

// Keeps a reason label's room fixed: the layout sees the same size whether
// the label is hidden, empty or showing any text, and the text is fitted
// into that room again whenever the label's width or font changes.
class CReasonRoom : public QObject {
    Q_OBJECT
public:
    // The label's room is its child object: a later call finds the same one instead of installing
    // a second event filter, and the label deletes it. findChild needs Q_OBJECT on the class to
    // tell it from other children.
    static CReasonRoom& Of(QLabel& label)
    {
        if (auto* room = label.findChild<CReasonRoom*>(QString(), Qt::FindDirectChildrenOnly))
            return *room;
        return *new CReasonRoom(label);
    }

    void Show(const QString& reason)
    {
        m_reason = reason;
        // Fitted before the label becomes visible, so that an old reason does not flash up.
        Fit();
        m_label.setVisible(!reason.isEmpty());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // A new font changes the line height, so the height is reserved before the text is
            // fitted into it. A resize needs the fitting alone.
            Reserve();
            Fit();
            break;
        case QEvent::Resize:
            Fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit CReasonRoom(QLabel& label) : QObject(&label), m_label(label)
    {
        label.setTextFormat(Qt::PlainText);
        label.setWordWrap(true);
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The width comes from the fields beside it, never from the text.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Keeps the label's place in the layout while it is hidden.
        policy.setRetainSizeWhenHidden(true);
        label.setSizePolicy(policy);
        Reserve();
        label.installEventFilter(this);
    }

    void Reserve()
    {
        const QMargins margins = m_label.contentsMargins();
        // With a line spacing of 16, no contents margins and a label margin of 2, the height is 2
        // * 16 + 2 * 2 = 36.
        m_label.setFixedHeight(kReasonLines * m_label.fontMetrics().lineSpacing() + margins.top() +
                               margins.bottom() + 2 * m_label.margin());
    }

    QRect Room() const
    {
        // Takes off the same margins that Reserve added, which leaves the area for the text.
        const int margin = m_label.margin();
        return m_label.contentsRect().adjusted(margin, margin, -margin, -margin);
    }

    bool Fits(const QString& text) const
    {
        const QRect room = Room();
        const QRect needed = m_label.fontMetrics().boundingRect(
            room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        // The width is tested too, because a single word longer than the line does not wrap.
        return needed.width() <= room.width() && needed.height() <= room.height();
    }

    // The reason as it fits the room: whole when it can, else broken
    // anywhere into the room's lines, the last one ending in an ellipsis.
    QString Fitted() const
    {
        const int width = Room().width();
        // A label not yet laid out may have no width; the reason stays whole until a resize fits
        // it.
        if (width <= 0 || Fits(m_reason))
            return m_reason;
        QTextLayout layout(m_reason, m_label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        int start = 0;
        layout.beginLayout();
        // Lays out every line but the last, which is one line for a room of two. start then marks
        // the first character not yet placed, and the rest is elided into the last line.
        while (lines.size() < kReasonLines - 1) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            lines << m_reason.mid(line.textStart(), line.textLength()).trimmed();
            start = line.textStart() + line.textLength();
        }
        layout.endLayout();
        lines << m_label.fontMetrics().elidedText(m_reason.mid(start).trimmed(), Qt::ElideRight,
                                                  width);
        return lines.join('\n');
    }

    void Fit()
    {
        const QString fitted = Fitted();
        m_label.setText(fitted);
        // The tool tip carries the reason only when the label shows something other than the plain
        // reason.
        m_label.setToolTip(fitted == m_reason ? QString() : m_reason);
    }

    QLabel& m_label;
    QString m_reason;
};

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
    // Both values are captured by copy or move, so the rule can outlive the call. If the field
    // opened with a"b, that text passes while a"c still goes to the rule.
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

// "joy" passes and "joy:2" is refused. The quote is checked first, so its reason wins when both
// apply.
QString EmotionName(const QString& value)
{
    const QString quote = AttributeText(value);
    if (!quote.isEmpty())
        return quote;
    return RefuseCharacters(value, QStringLiteral(",:()"),
                            QObject::tr("An emotion name cannot hold \",\", \":\", \"(\" or \")\"."));
}

QString AgentName(const QString& value, const QStringList& usedNames)
{
    const ENameRefusal refusal = AgentIdentifierRefusal(value.toUtf8().toStdString());
    if (refusal == ENameRefusal::Empty)
        return QObject::tr("An agent needs a name.");
    // Use by another agent is checked only for a name that is otherwise acceptable, so a malformed
    // name gets the reason for its form.
    if (refusal == ENameRefusal::None && usedNames.contains(value))
        return NameRefusalText(ENameRefusal::Taken, value);
    return NameRefusalText(refusal, value);
}

QString UniqueName(const QString& value, const QStringList& usedNames)
{
    const QString quote = AttributeText(value);
    if (!quote.isEmpty())
        return quote;
    // The comparison is exact, case included: "Start" does not clash with "start".
    if (usedNames.contains(value))
        return QObject::tr("already used");
    return {};
}

QValidator* NewCoordinateValidator(QObject* parent)
{
    // Lets "" and a lone "-" through, since both occur while typing, and sets no limit on the
    // digits. Whether the text is a usable number has to be checked separately.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), parent);
}

}  // namespace FieldRules

CFieldGuard::CFieldGuard(QAbstractButton* okButton, QObject* parent)
    : QObject(parent), m_pOk(okButton)
{
}

void CFieldGuard::Watch(QLineEdit* field, QLabel* explanation, Rule rule)
{
    m_watched.push_back({[field] { return field->text(); }, explanation, std::move(rule), {}});
    // The slot keeps an index and not a reference, because a later Watch can grow the vector and
    // move its entries. Entries are not removed, so the index stays valid.
    const std::size_t index = m_watched.size() - 1;
    connect(field, &QLineEdit::textChanged, this, [this, index] {
        Check(m_watched[index]);
        UpdateOk();
    });
    // Judges the text the field already holds, before any typing.
    Check(m_watched.back());
    UpdateOk();
}

void CFieldGuard::Watch(QPlainTextEdit* field, QLabel* explanation, Rule rule)
{
    // The rule sees the whole text, with line breaks as '\n'.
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
    UpdateOk();
}

void CFieldGuard::Recheck()
{
    // Stored reasons are renewed first, because UpdateOk reads them and does not run the rules.
    for (CWatched& watched : m_watched)
        Check(watched);
    UpdateOk();
}

bool CFieldGuard::AllAccepted() const
{
    for (const CWatched& watched : m_watched)
        if (!watched.refusal.isEmpty())
            return false;
    return true;
}

// Leaves the button alone, so callers follow it with UpdateOk. Without a label the refusal is
// still stored and still counts.
void CFieldGuard::Check(CWatched& watched)
{
    watched.refusal = watched.rule(watched.value());
    if (watched.explanation)
        CReasonRoom::Of(*watched.explanation).Show(watched.refusal);
}

void CFieldGuard::UpdateOk()
{
    // A missing condition counts as met, and a present one is asked only when no field is refused.
    if (m_pOk)
        m_pOk->setEnabled(AllAccepted() && (!m_condition || m_condition()));
}

#include "FieldRules.moc"
