/*
 * Gathers names from the emotion tables and from the script's act elements, and attaches such a
 * list to an edit field as suggestions.
 */
#include "dialogs/Completions.h"

#include <QCompleter>
#include <QLineEdit>

#include "editing/ByteText.h"
#include "generator/EmotionTables.h"
#include "model/ElementKinds.h"
#include "model/KorvelDoc.h"
#include "model/RegistryEdits.h"

QStringList EmotionWords()
{
    QStringList words;
    for (const CEmotionTables* tables : {&MSAgentEmotionTables(), &TovikEmotionTables()})
        for (const CEmotionEntry& emotion : tables->m_emotions)
            if (!words.contains(TextFromBytes(emotion.m_strName)))
                words << TextFromBytes(emotion.m_strName);
    return words;
}

QStringList ActNamesUsed(const CKorvelDoc& doc)
{
    QStringList names;
    ForEachElement(doc.m_root, [&names](CTag& element) {
        // The kind is tested first because the static_cast below is valid only for act elements.
        if (element.Kind() != EElementKind::Act)
            return;
        const QString name = TextFromBytes(static_cast<const CActTag&>(element).m_strAct);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    });
    return names;
}

void OfferCompletions(QLineEdit* field, const QStringList& names)
{
    // The field is the completer's parent, so the completer is destroyed with it.
    auto* completer = new QCompleter(names, field);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    field->setCompleter(completer);
}
