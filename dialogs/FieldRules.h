#pragma once
#include <functional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QValidator;

// What a typed value can carry. The file format has no escape for a double
// quote inside an attribute value, nor for "<" or a line break inside a
// sentence; the page cannot run an agent id that is not a script
// identifier; an emotion list uses ",", ":", "(" and ")" as separators.
// Each rule returns an explanation for the field, or an empty string when
// the value is fine. Files that already hold such texts keep them: the
// rules only guard typing.
namespace FieldRules {

// Names, ids, characters, voices, animation names, targets, values,
// label names.
QString AttributeText(const QString& value);
// `rule`, except that the value a field held when its dialog opened is
// always accepted: texts that came from a file keep saving as they did.
std::function<QString(const QString&)> ExceptOriginal(
    const QString& original, std::function<QString(const QString&)> rule);
// A sentence of a speak or think.
QString Sentence(const QString& value);
// An emotion name inside an emotion list.
QString EmotionName(const QString& value);
// An agent name: an identifier that the generated page can use as is.
QString AgentName(const QString& value, const QStringList& usedNames);
// A name the reader resolves to its first holder (spots, labels): unique.
QString UniqueName(const QString& value, const QStringList& usedNames);

// Typing into a coordinate field: digits after an optional minus sign, as
// a position may lie left of or above the screen's corner.
QValidator* NewCoordinateValidator(QObject* parent);

}  // namespace FieldRules

// Watches fields of one dialog: shows each field's explanation in the label
// beside it and keeps the OK button disabled while any field is refused.
// Each label keeps the room of two wrapped lines whether it shows a reason
// or not, so that a reason appearing while the author types moves nothing;
// a reason too long for that room is shortened, and its tool tip holds it
// whole.
class CFieldGuard : public QObject {
    Q_OBJECT
public:
    using Rule = std::function<QString(const QString&)>;

    CFieldGuard(QAbstractButton* okButton, QObject* parent);

    // `explanation` is the label beside the field; it is hidden while the
    // value is fine, and shows plain text.
    void Watch(QLineEdit* field, QLabel* explanation, Rule rule);
    void Watch(QPlainTextEdit* field, QLabel* explanation, Rule rule);
    // The dialog's own rule for OK (required input present): OK is enabled
    // only while it holds and no field is refused. Call Recheck() whenever
    // what it depends on changes.
    void SetCondition(std::function<bool()> condition);
    // Re-runs every rule, e.g. after the dialog filled its fields.
    void Recheck();
    bool AllAccepted() const;

private:
    struct CWatched {
        std::function<QString()> value;
        QLabel* explanation;
        Rule rule;
        QString refusal;
    };
    void Check(CWatched& watched);
    void UpdateOk();

    QAbstractButton* m_pOk;            // borrowed: the dialog's OK button
    std::function<bool()> m_condition;
    std::vector<CWatched> m_watched;
};
