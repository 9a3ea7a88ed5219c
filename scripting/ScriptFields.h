#pragma once
#include <stdexcept>
#include <string>

#include <QJSValue>
#include <QString>

class CKorvelDoc;
class CTag;
class QJSEngine;

// A call the script may not make: thrown inside the API and given to the
// script as a JavaScript error with this text, "FIELD: REASON".
class CScriptRefusal : public std::runtime_error {
public:
    explicit CScriptRefusal(const QString& text) : std::runtime_error(text.toStdString()) {}
    CScriptRefusal(const QString& field, const QString& reason)
        : CScriptRefusal(field + QStringLiteral(": ") + reason) {}
};

// The lower-case kind name a script sees ("speak", "goto"), and back; the
// parts of other elements (sentences, balloons, tests) have none.
QString ScriptKindName(const CTag& element);
bool IsScriptKind(const QString& name);
// The kind's place in kScriptKinds, which the prelude knows in the same order.
int ScriptKindIndex(const CTag& element);
inline constexpr const char* kScriptKinds[] = {"speak", "think", "act", "move", "emotion", "execute",
                                               "wait", "pause", "label", "goto", "consult", "par"};

// Values of the API, checked as the dialogs check what is typed.
std::string TextArgument(const QString& field, const QJSValue& value);
int WholeNumber(const QString& field, const QJSValue& value, long long minimum, long long maximum);

// An element's setting as the script reads it, or undefined when its kind
// has no such setting.
QJSValue ReadField(QJSEngine& engine, const CTag& element, const QString& field);
// Writes a setting into `element` (a copy being prepared, or a new element
// before it is inserted), refusing what the element's dialog would refuse.
// `document` resolves agent, spot and label names. Fields the kind lacks,
// and the read-only ones, are refused too.
void WriteField(CKorvelDoc& document, CTag& element, const QString& field, const QJSValue& value);
