/*
 * Reads and writes the settings of a document's elements as JavaScript values, one field name at a
 * time. ReadField and WriteField hand the element to VisitElement, whose callback sees the
 * concrete type, and `if constexpr` picks the fields that type has. Agents, spots and labels go by
 * name on the script side and by pointer in the model, so a write looks the name up in the
 * document and a read gives the name back. Bad values end in a CScriptRefusal that carries the
 * path of the field, such as `content[2].ms`, and the reason. WriteField changes the element in
 * place and records no undo step itself. The kind functions turn an element's kind into the name
 * and the number that scripts use.
 */
#include "scripting/ScriptFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QJSEngine>
#include <QStringList>

#include "dialogs/FieldRules.h"
#include "editing/ByteText.h"
#include "model/ElementVisit.h"
#include "model/KorvelDoc.h"

namespace {

// Limits of the dialogs' number fields.
constexpr long long kMaxPause = std::numeric_limits<int>::max();
// Lower than the limit of a pause: an `ms` of 400000 is accepted in a pause part and refused in a
// balloon part.
constexpr long long kMaxBalloonPause = 300000;
// No limit here may exceed the range of int, because WholeNumber casts to int after checking
// against it.
constexpr long long kMaxCoordinate = std::numeric_limits<int>::max();

QString Text(const std::string& bytes) { return TextFromBytes(bytes); }

// Turns the answer of a FieldRules check into an exception. An empty string means the rule accepts
// the value.
void Refuse(const QString& field, const QString& refusal)
{
    if (!refusal.isEmpty())
        throw CScriptRefusal(field, refusal);
}

// Checks in a fixed order: the type first, then emptiness, then the rule. The result is the
// script's own text, unchanged by the rule; the rule can only refuse it.
std::string RuledText(const QString& field, const QJSValue& value,
                      QString (*rule)(const QString&), bool mayBeEmpty = false)
{
    const std::string text = TextArgument(field, value);
    if (text.empty() && !mayBeEmpty)
        throw CScriptRefusal(field, QStringLiteral("must not be empty"));
    Refuse(field, rule(QString::fromStdString(text)));
    return text;
}

// The name must match byte for byte, case included, and the first match wins. An unknown name
// throws, so callers get a valid pointer and need no null check. The document keeps ownership of
// the agent.
CAgentSystem* AgentNamed(CKorvelDoc& document, const QString& field, const QJSValue& value)
{
    const std::string name = TextArgument(field, value);
    for (const auto& agent : document.m_agents)
        if (agent->m_strId == name)
            return agent.get();
    throw CScriptRefusal(field, QStringLiteral("no agent is named \"%1\"").arg(Text(name)));
}

CSpot* SpotNamed(CKorvelDoc& document, const QString& field, const QJSValue& value)
{
    const std::string name = TextArgument(field, value);
    for (const auto& spot : document.m_spots)
        if (spot->m_strId == name)
            return spot.get();
    throw CScriptRefusal(field, QStringLiteral("no spot is named \"%1\"").arg(Text(name)));
}

CLabelTag* LabelNamed(CKorvelDoc& document, const QString& field, const QJSValue& value)
{
    const std::string name = TextArgument(field, value);
    for (CLabelTag* label : document.m_labels)
        if (label->m_strId == name)
            return label;
    throw CScriptRefusal(field, QStringLiteral("no label is named \"%1\"").arg(Text(name)));
}

// A missing agent reads as null rather than as an empty string, so a script can tell it from a
// name.
QJSValue NameOrNull(const CAgentSystem* agent)
{
    return agent ? QJSValue(Text(agent->m_strId)) : QJSValue(QJSValue::NullValue);
}

QJSValue Assignment(QJSEngine& engine, const CEmotionAssignment& assignment)
{
    QJSValue object = engine.newObject();
    object.setProperty(QStringLiteral("agent"), NameOrNull(assignment.m_pAgent));
    object.setProperty(QStringLiteral("emotion"), Text(assignment.m_strEmotion));
    object.setProperty(QStringLiteral("intensity"), assignment.m_nIntensity);
    return object;
}

// Builds the assignment apart from the document, so a refusal halfway just discards it. The agent
// and the emotion are required: a property that is left out arrives as undefined, which
// TextArgument refuses as not being a string.
std::unique_ptr<CEmotionAssignment> AssignmentFrom(CKorvelDoc& document, const QString& field,
                                                   const QJSValue& value)
{
    if (!value.isObject())
        throw CScriptRefusal(field, QStringLiteral("must be an object { agent, emotion, intensity }"));
    auto assignment = std::make_unique<CEmotionAssignment>();
    assignment->m_pAgent = AgentNamed(document, field + QStringLiteral(".agent"),
                                      value.property(QStringLiteral("agent")));
    assignment->m_strEmotion = RuledText(field + QStringLiteral(".emotion"),
                                         value.property(QStringLiteral("emotion")),
                                         FieldRules::EmotionName);
    // Only undefined counts as left out and keeps the default of CEmotionAssignment. An explicit
    // null goes on to WholeNumber and is refused.
    const QJSValue intensity = value.property(QStringLiteral("intensity"));
    if (!intensity.isUndefined())
        assignment->m_nIntensity = WholeNumber(field + QStringLiteral(".intensity"), intensity, 0, 100);
    return assignment;
}

QJSValue Assignments(QJSEngine& engine, const CEmotionTag& emotion)
{
    QJSValue list = engine.newArray(static_cast<uint>(emotion.m_assignments.size()));
    for (std::size_t i = 0; i < emotion.m_assignments.size(); ++i)
        list.setProperty(static_cast<quint32>(i), Assignment(engine, *emotion.m_assignments[i]));
    return list;
}

void CheckArray(const QString& field, const QJSValue& value)
{
    if (!value.isArray())
        throw CScriptRefusal(field, QStringLiteral("must be an array"));
}

// A hole in the array still counts towards the length. It reads as undefined, which ContentPart
// and AssignmentFrom refuse with its index.
quint32 LengthOf(const QJSValue& array)
{
    return array.property(QStringLiteral("length")).toUInt();
}

// A speak's or think's content as parts.
QJSValue Content(QJSEngine& engine, const CSpeakTag& speak)
{
    // Parts keep the order and the index they have in the element, and each carries a `type` that
    // tells which other properties to expect.
    const auto& parts = speak.m_content.m_elements;
    QJSValue list = engine.newArray(static_cast<uint>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        QJSValue part = engine.newObject();
        const CTag& element = *parts[i];
        if (const auto* sentence = dynamic_cast<const CContentTag*>(&element)) {
            part.setProperty(QStringLiteral("type"), QStringLiteral("sentence"));
            part.setProperty(QStringLiteral("text"), Text(sentence->m_strText));
        } else if (const auto* balloon = dynamic_cast<const CNewBalloonTag*>(&element)) {
            part.setProperty(QStringLiteral("type"), QStringLiteral("balloon"));
            part.setProperty(QStringLiteral("ms"), balloon->m_nPause);
        } else if (const auto* pause = dynamic_cast<const CPauseTag*>(&element)) {
            part.setProperty(QStringLiteral("type"), QStringLiteral("pause"));
            part.setProperty(QStringLiteral("ms"), pause->m_nPause);
        } else if (const auto* emotion = dynamic_cast<const CEmotionTag*>(&element)) {
            part.setProperty(QStringLiteral("type"), QStringLiteral("emotion"));
            // A part has room for one assignment, put directly on it as `agent`, `emotion` and
            // `intensity`, so the first one is shown. An emotion without assignments reads as
            // null, an empty string and 0.
            const CEmotionAssignment* first =
                emotion->m_assignments.empty() ? nullptr : emotion->m_assignments.front().get();
            part.setProperty(QStringLiteral("agent"), NameOrNull(first ? first->m_pAgent : nullptr));
            part.setProperty(QStringLiteral("emotion"), first ? Text(first->m_strEmotion) : QString());
            part.setProperty(QStringLiteral("intensity"), first ? first->m_nIntensity : 0);
        } else {
            // Any other element shows just its lowercased name as the type. ContentPart does not
            // accept such a type when content is written.
            part.setProperty(QStringLiteral("type"), Text(element.m_strName).toLower());
        }
        list.setProperty(static_cast<quint32>(i), part);
    }
    return list;
}

// The sentences are counted apart from the parts, so the array has no holes: sentence, pause,
// sentence gives the indexes 0 and 1.
QJSValue Sentences(QJSEngine& engine, const CSpeakTag& speak)
{
    QJSValue list = engine.newArray();
    quint32 count = 0;
    for (const auto& part : speak.m_content.m_elements)
        if (const auto* sentence = dynamic_cast<const CContentTag*>(part.get()))
            list.setProperty(count++, Text(sentence->m_strText));
    return list;
}

// Makes one new element from a part, the reverse of Content. The caller passes an indexed field
// such as `content[2]`, so a refusal points at the exact property. A part that is no object has no
// usable `type` and falls through to the last refusal.
std::unique_ptr<CTag> ContentPart(CKorvelDoc& document, const QString& field, const QJSValue& part)
{
    const QString type = part.property(QStringLiteral("type")).toString();
    const QString ms = field + QStringLiteral(".ms");
    if (type == QLatin1String("sentence")) {
        auto sentence = std::make_unique<CContentTag>();
        sentence->m_strText = RuledText(field + QStringLiteral(".text"),
                                        part.property(QStringLiteral("text")), FieldRules::Sentence);
        return sentence;
    }
    if (type == QLatin1String("balloon")) {
        auto balloon = std::make_unique<CNewBalloonTag>();
        const QJSValue value = part.property(QStringLiteral("ms"));
        // A balloon may leave out `ms` and gets 0. A pause may not: there, undefined reaches
        // WholeNumber and is refused.
        balloon->m_nPause = value.isUndefined() ? 0 : WholeNumber(ms, value, 0, kMaxBalloonPause);
        return balloon;
    }
    if (type == QLatin1String("pause")) {
        auto pause = std::make_unique<CPauseTag>();
        pause->m_nPause = WholeNumber(ms, part.property(QStringLiteral("ms")), 0, kMaxPause);
        return pause;
    }
    if (type == QLatin1String("emotion")) {
        auto emotion = std::make_unique<CEmotionTag>();
        // The part itself serves as the assignment object, as Content lays it out. Its refusals
        // therefore read `content[1].agent`, not a deeper path.
        emotion->m_assignments.push_back(AssignmentFrom(document, field, part));
        return emotion;
    }
    throw CScriptRefusal(field + QStringLiteral(".type"),
                         QStringLiteral("must be \"sentence\", \"pause\", \"balloon\" or \"emotion\""));
}

void WriteContent(CKorvelDoc& document, CSpeakTag& speak, const QJSValue& value)
{
    const QString field = QStringLiteral("content");
    CheckArray(field, value);
    const quint32 length = LengthOf(value);
    if (length == 0)
        throw CScriptRefusal(field, QStringLiteral("needs at least one part"));
    // All parts are built before the old content is touched. If the third of four parts is
    // refused, the exception leaves here with the element's content as it was.
    std::vector<std::unique_ptr<CTag>> parts;
    for (quint32 i = 0; i < length; ++i)
        parts.push_back(ContentPart(document, QStringLiteral("content[%1]").arg(i), value.property(i)));
    speak.m_content.DeleteAll();
    for (auto& part : parts)
        speak.m_content.Append(std::move(part));
}

// Replaces the whole list or nothing: the new assignments are complete before the move, which then
// frees the old ones. Single assignments cannot be changed here; the script sets the array again.
void WriteAssignments(CKorvelDoc& document, CEmotionTag& emotion, const QJSValue& value)
{
    const QString field = QStringLiteral("assignments");
    CheckArray(field, value);
    const quint32 length = LengthOf(value);
    if (length == 0)
        throw CScriptRefusal(field, QStringLiteral("needs at least one assignment"));
    std::vector<std::unique_ptr<CEmotionAssignment>> assignments;
    for (quint32 i = 0; i < length; ++i)
        assignments.push_back(AssignmentFrom(document, QStringLiteral("assignments[%1]").arg(i), value.property(i)));
    emotion.m_assignments = std::move(assignments);
}

// The element is left out by address, so its own present name does not count as taken by another
// label.
QStringList OtherLabelNames(const CKorvelDoc& document, const CTag& except)
{
    QStringList names;
    for (const CLabelTag* label : document.m_labels)
        if (label != &except)
            names << Text(label->m_strId);
    return names;
}

// Never returns, so it can close WriteField after the last field has failed to match.
[[noreturn]] void RefuseField(const CTag& element, const QString& field)
{
    throw CScriptRefusal(field, QStringLiteral("a %1 has no such setting").arg(ScriptKindName(element)));
}

}  // namespace

// Gives an empty string for the kinds that have no script name of their own. The others use the
// name from their traits in lower case, with its length passed along so that no terminating null
// is needed.
QString ScriptKindName(const CTag& element)
{
    switch (element.Kind()) {
    case EElementKind::Bare:
    case EElementKind::Content:
    case EElementKind::NewBalloon:
    case EElementKind::Test:
        return {};
    default:
        return QString::fromLatin1(element.Traits().m_strName.data(),
                                   static_cast<qsizetype>(element.Traits().m_strName.size()))
            .toLower();
    }
}

// The comparison is exact, so a name in another case than the one in kScriptKinds is not a kind.
bool IsScriptKind(const QString& name)
{
    return std::any_of(std::begin(kScriptKinds), std::end(kScriptKinds),
                       [&](const char* kind) { return name == QLatin1String(kind); });
}

// These numbers travel in the low four bits of an element handle (kKindBits), so they must stay
// within 0 to 15 and keep their meaning for whoever decodes them. A wait at table index 5 is 5 *
// 16 + 6 = 86, and 86 >> 4 finds index 5 again. 15 stands for every kind without a number.
int ScriptKindIndex(const CTag& element)
{
    switch (element.Kind()) {
    case EElementKind::Speak: return 0;
    case EElementKind::Think: return 1;
    case EElementKind::Act: return 2;
    case EElementKind::Move: return 3;
    case EElementKind::Emotion: return 4;
    case EElementKind::Execute: return 5;
    case EElementKind::Wait: return 6;
    case EElementKind::Pause: return 7;
    case EElementKind::Label: return 8;
    case EElementKind::Goto: return 9;
    case EElementKind::Consult: return 10;
    case EElementKind::Par: return 11;
    default: return 15;
    }
}

// Nothing is converted: the number 5 is refused, not taken as "5". The bytes returned are UTF-8,
// and the string may be empty, which callers must check where it matters.
std::string TextArgument(const QString& field, const QJSValue& value)
{
    if (!value.isString())
        throw CScriptRefusal(field, QStringLiteral("must be a string"));
    return value.toString().toUtf8().toStdString();
}

int WholeNumber(const QString& field, const QJSValue& value, long long minimum, long long maximum)
{
    // A value that is no number becomes NaN and fails the same test as the rest, so the string "5"
    // is refused too. Infinity equals its own floor and needs the isfinite check; 2.5 fails
    // against its floor of 2. Both limits are themselves allowed.
    const double number = value.isNumber() ? value.toNumber() : std::nan("");
    if (!std::isfinite(number) || number != std::floor(number) || number < double(minimum) ||
        number > double(maximum))
        throw CScriptRefusal(field, QStringLiteral("must be a whole number from %1 to %2")
                                        .arg(minimum)
                                        .arg(maximum));
    return static_cast<int>(number);
}

// An unknown field, or one that this type of element lacks, gives undefined instead of an error,
// as a missing property does in JavaScript.
QJSValue ReadField(QJSEngine& engine, const CTag& element, const QString& field)
{
    // The cast lets a const element through VisitElement; the callback must therefore go on only
    // reading.
    return VisitElement(const_cast<CTag&>(element), [&](auto& own) -> QJSValue {
        using T = std::decay_t<decltype(own)>;
        // Tests for the member rather than the type, so a new element type with an m_pAgent gets
        // the `agent` field without a change here.
        if constexpr (requires { own.m_pAgent; })
            if (field == QLatin1String("agent"))
                return NameOrNull(own.m_pAgent);
        if constexpr (std::is_same_v<T, CActTag>)
            if (field == QLatin1String("act"))
                return Text(own.m_strAct);
        // Covers CSpeakTag and the types derived from it.
        if constexpr (std::is_base_of_v<CSpeakTag, T>) {
            if (field == QLatin1String("content"))
                return Content(engine, own);
            if (field == QLatin1String("sentences"))
                return Sentences(engine, own);
        }
        if constexpr (std::is_same_v<T, CMoveTag>) {
            if (field == QLatin1String("spot"))
                return own.m_nTarget == kMoveToSpot && own.m_pSpot ? QJSValue(Text(own.m_pSpot->m_strId))
                                                                   : QJSValue(QJSValue::NullValue);
            // While the move targets a spot, the coordinates come from the spot itself. With a
            // spot at 40, 70 the script reads x as 40, and sees the new value once the spot is
            // moved.
            if (field == QLatin1String("x"))
                return own.m_nTarget == kMoveToSpot && own.m_pSpot ? own.m_pSpot->m_nX : own.m_nX;
            if (field == QLatin1String("y"))
                return own.m_nTarget == kMoveToSpot && own.m_pSpot ? own.m_pSpot->m_nY : own.m_nY;
        }
        if constexpr (std::is_same_v<T, CEmotionTag>)
            if (field == QLatin1String("assignments"))
                return Assignments(engine, own);
        if constexpr (requires { own.m_strTarget; })
            if (field == QLatin1String("target"))
                return Text(own.m_strTarget);
        if constexpr (std::is_same_v<T, CPauseTag>)
            if (field == QLatin1String("pause"))
                return own.m_nPause;
        if constexpr (std::is_same_v<T, CLabelTag>)
            if (field == QLatin1String("label"))
                return Text(own.m_strId);
        if constexpr (std::is_same_v<T, CGotoTag>)
            if (field == QLatin1String("label"))
                return own.m_pLabel ? QJSValue(Text(own.m_pLabel->m_strId)) : QJSValue(QJSValue::NullValue);
        return QJSValue(QJSValue::UndefinedValue);
    });
}

void WriteField(CKorvelDoc& document, CTag& element, const QString& field, const QJSValue& value)
{
    // The returns below leave only this callback. A branch that handles its field must end in one,
    // or control would run on to RefuseField at the end and report the field as unknown.
    VisitElement(element, [&](auto& own) {
        using T = std::decay_t<decltype(own)>;
        if constexpr (requires { own.m_pAgent; })
            if (field == QLatin1String("agent")) {
                own.m_pAgent = AgentNamed(document, field, value);
                return;
            }
        if constexpr (std::is_same_v<T, CActTag>)
            if (field == QLatin1String("act")) {
                own.m_strAct = RuledText(field, value, FieldRules::AttributeText);
                return;
            }
        if constexpr (std::is_base_of_v<CSpeakTag, T>) {
            if (field == QLatin1String("content")) {
                WriteContent(document, own, value);
                return;
            }
            // Named here so that the script learns what to set instead, rather than that the
            // setting does not exist.
            if (field == QLatin1String("sentences"))
                throw CScriptRefusal(field, QStringLiteral("is read-only; set content instead"));
        }
        if constexpr (std::is_same_v<T, CMoveTag>) {
            if (field == QLatin1String("spot")) {
                // Null detaches the move from its spot and brings back the x and y stored in the
                // move. m_pSpot and m_nTarget change together, since readers look at both.
                if (value.isNull()) {
                    own.m_pSpot = nullptr;
                    own.m_nTarget = kMoveToXY;
                } else {
                    // The lookup comes first: an unknown spot throws before the target is
                    // switched.
                    own.m_pSpot = SpotNamed(document, field, value);
                    own.m_nTarget = kMoveToSpot;
                }
                return;
            }
            if (field == QLatin1String("x") || field == QLatin1String("y")) {
                // A move to a spot that gets a coordinate goes to x and y from then on.
                if (own.m_nTarget == kMoveToSpot && own.m_pSpot) {
                    // Both coordinates are taken over from the spot, so the one that is not being
                    // set keeps its value: with a spot at 40, 70, setting x to 10 gives 10, 70.
                    own.m_nX = own.m_pSpot->m_nX;
                    own.m_nY = own.m_pSpot->m_nY;
                }
                (field == QLatin1String("x") ? own.m_nX : own.m_nY) = WholeNumber(field, value, 0, kMaxCoordinate);
                own.m_pSpot = nullptr;
                own.m_nTarget = kMoveToXY;
                return;
            }
        }
        if constexpr (std::is_same_v<T, CEmotionTag>)
            if (field == QLatin1String("assignments")) {
                WriteAssignments(document, own, value);
                return;
            }
        if constexpr (requires { own.m_strTarget; })
            if (field == QLatin1String("target")) {
                own.m_strTarget = RuledText(field, value, FieldRules::AttributeText);
                return;
            }
        if constexpr (std::is_same_v<T, CPauseTag>)
            if (field == QLatin1String("pause")) {
                own.m_nPause = WholeNumber(field, value, 0, kMaxPause);
                return;
            }
        if constexpr (std::is_same_v<T, CLabelTag>)
            if (field == QLatin1String("label")) {
                const std::string name = TextArgument(field, value);
                if (name.empty())
                    throw CScriptRefusal(field, QStringLiteral("must not be empty"));
                // Setting a label to the name it already has skips the rule and is accepted. Any
                // other name must pass it against the remaining labels.
                if (name != own.m_strId)
                    Refuse(field, FieldRules::UniqueName(Text(name), OtherLabelNames(document, own)));
                // A goto points to the label object and not to its name, so its `label` reads as
                // the new name at once.
                own.m_strId = name;
                return;
            }
        if constexpr (std::is_same_v<T, CGotoTag>)
            if (field == QLatin1String("label")) {
                // The label must already exist in the document, so a script adds the label before
                // it aims a goto at it.
                own.m_pLabel = LabelNamed(document, field, value);
                return;
            }
        if constexpr (std::is_same_v<T, CConsultTag>)
            if (field == QLatin1String("tests"))
                throw CScriptRefusal(field, QStringLiteral("is read-only; use addTest and removeTest"));
        if constexpr (std::is_same_v<T, CParTag>)
            if (field == QLatin1String("branches"))
                throw CScriptRefusal(field, QStringLiteral("is read-only; use addBranch and removeBranch"));
        // Reached when no branch above took the field, either because the name is unknown or
        // because this type does not have it.
        RefuseField(own, field);
    });
}
