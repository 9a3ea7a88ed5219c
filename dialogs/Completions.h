#pragma once
#include <QStringList>

class CKorvelDoc;
class QLineEdit;

// Names a field offers while the author types; any other text stays
// allowed.

// The emotions the emotion files know, the first system's first, each once.
QStringList EmotionWords();
// The animation names the script's act elements use, in script order, each
// once.
QStringList ActNamesUsed(const CKorvelDoc& doc);
// Shows the names that begin with what is typed below `field`, whatever
// their case.
void OfferCompletions(QLineEdit* field, const QStringList& names);
