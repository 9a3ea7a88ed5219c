#include "ui/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "textio/DataFolder.h"

namespace {

bool IsEnglish(const QString& language)
{
    return language == QLatin1String("en") || language.startsWith(QLatin1String("en_"));
}

// A translator owned by the application, so that it lives as long as the
// texts it translates.
bool Install(const QString& baseName, const QString& folder)
{
    // Exact names only: QTranslator would otherwise fall back from
    // "korvel_de_Latn_DE" through shorter names to a bare "korvel.qm".
    const QString file = QDir(folder).filePath(baseName + QLatin1String(".qm"));
    if (!QFileInfo::exists(file))
        return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

// "de_DE" and then "de": the region's own file first, the language's next.
// (A script, as in "de_Latn_DE", is passed over to the language.)
QStringList Candidates(const QString& language)
{
    QStringList candidates{language};
    const qsizetype underscore = language.indexOf(QLatin1Char('_'));
    if (underscore > 0)
        candidates << language.left(underscore);
    return candidates;
}

}  // namespace

QString TranslationsFolder()
{
    return QString::fromStdString(ProgramDataFolder()) + QLatin1String("translations");
}

QString InstallTranslations(const QLocale& locale, const QString& folder)
{
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (QString language : locale.uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (IsEnglish(language))
            return {};
        for (const QString& candidate : Candidates(language)) {
            if (Install(QLatin1String("korvel_") + candidate, folder)) {
                // Qt's own dialogs and buttons follow, where the system has
                // their translation.
                for (const QString& qtCandidate : Candidates(candidate))
                    if (Install(QLatin1String("qtbase_") + qtCandidate, qtFolder))
                        break;
                return candidate;
            }
        }
    }
    return {};
}
