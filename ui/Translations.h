#pragma once
#include <QLocale>
#include <QString>

// The folder of the editor's compiled translations: translations/ beside
// the data files, in the build tree as in an installation.
QString TranslationsFolder();

// Installs the editor's translation and Qt's own for the first of the
// locale's interface languages that has one, unless English (the language
// the texts are written in) comes first. Returns the language installed,
// or an empty string when the texts stay English.
QString InstallTranslations(const QLocale& locale, const QString& folder = TranslationsFolder());
