/*
 * Builds the script object that carries the stage runtime and puts it into a script collection.
 * Both public installers go through Install and differ only in whose collection they hand it: the
 * profile's or a single page's. The source text is read from the program's resources on the first
 * request and reused for later ones.
 */
#include "ui/StageRuntime.h"

#include <QFile>
#include <QtGlobal>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>

// Without this call, resources linked in from a static library may never be registered, and the
// ":/" path would not open.
static void InitStageResources() { Q_INIT_RESOURCE(korvel); }

static const char kScriptName[] = "korvel-stage";

QWebEngineScript StageRuntimeScript()
{
    static const QString source = [] {
        InitStageResources();
        QFile file(QStringLiteral(":/stage/korvel-stage.js"));
        // The file is compiled into the program, so this fails only in a
        // broken build; the preview then runs without a stage.
        if (!file.open(QIODevice::ReadOnly))
            qWarning("The stage runtime is missing from the resources");
        return QString::fromUtf8(file.readAll());
    }();
    QWebEngineScript script;
    script.setName(QString::fromLatin1(kScriptName));
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

static void Install(QWebEngineScriptCollection& scripts)
{
    // find returns a list of its own, so removing from the collection does not disturb the loop.
    for (const QWebEngineScript& old : scripts.find(QString::fromLatin1(kScriptName)))
        scripts.remove(old);
    scripts.insert(StageRuntimeScript());
}

void InstallStageRuntime(QWebEngineProfile* profile) { Install(*profile->scripts()); }

void InstallStageRuntime(QWebEnginePage* page) { Install(page->scripts()); }
