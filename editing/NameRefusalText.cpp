/*
 * Turns the reason a name was refused into a translated sentence for the author, all under one
 * translation context. Only the text for a reserved name quotes the name itself.
 */
#include "editing/NameRefusalText.h"

#include <QCoreApplication>

QString NameRefusalText(ENameRefusal refusal, const QString& name)
{
    switch (refusal) {
    case ENameRefusal::None: return {};
    case ENameRefusal::Empty: return QCoreApplication::translate("NameRules", "A name cannot be empty.");
    case ENameRefusal::Quote:
        return QCoreApplication::translate("NameRules", "A double quote (\") cannot be saved here.");
    case ENameRefusal::NotIdentifier:
        return QCoreApplication::translate(
            "NameRules", "Use a letter or \"_\" first, then letters, digits or \"_\".");
    case ENameRefusal::Reserved:
        return QCoreApplication::translate("NameRules", "\"%1\" is reserved by the presentation page.")
            .arg(name);
    case ENameRefusal::Taken: return QCoreApplication::translate("NameRules", "already used");
    }
    // Reached only by a value outside the listed cases. Without a default label in the switch, a
    // compiler can warn when a new refusal has no text yet.
    return {};
}
