/*
 * Finds the preview plugin, loads it and asks its factory for a view. The static loader keeps a
 * loaded plugin for later calls, while a failed load is tried again on the next one.
 */
#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include "ui/PreviewView.h"

namespace {

const char* const kPluginName = "korvel_preview";

// Beside the program (a build tree), then where an installation puts it.
QStringList PluginCandidates()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(kPluginName),
            programDir.filePath(QStringLiteral("../" KORVEL_PLUGIN_SUBDIR "/") + kPluginName)};
}

}  // namespace

std::unique_ptr<CPreviewView> CreatePreviewView(QString& error)
{
    static QPluginLoader loader;
    if (!loader.isLoaded()) {
        for (const QString& candidate : PluginCandidates()) {
            loader.setFileName(candidate);
            if (loader.load())
                break;
        }
    }
    // Null when no candidate loaded, or when the plugin's object does not implement the factory
    // interface.
    auto* factory = qobject_cast<CPreviewFactory*>(loader.instance());
    if (!factory) {
        error = loader.errorString();
        return nullptr;
    }
    return factory->CreatePreviewView();
}
