/*
 * Connects a browser page to objects of the editor through a web channel. The constructor injects
 * one script, made of Qt's channel client followed by kHub, which runs when a document is created
 * and passes the published objects to callbacks waiting in the page. Publish adds objects to that
 * channel, and Of finds a page's bridge again among its children.
 */
#include "ui/PreviewBridge.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

const char kScriptName[] = "korvel-bridge";

// Opens the channel once per top window and hands its objects to everyone
// who asked before it was open.
const char kHub[] = R"(
(function () {
  if (window !== window.top || window.__korvelBridge) return;
  var bridge = { objects: null, waiting: [] };
  bridge.whenReady = function (callback) {
    if (bridge.objects) callback(bridge.objects);
    else bridge.waiting.push(callback);
  };
  Object.defineProperty(window, '__korvelBridge', { value: bridge });
  if (!window.qt || !qt.webChannelTransport || typeof QWebChannel !== 'function') return;
  bridge.opening = true;   // its objects come soon: worth waiting for
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge.objects = channel.objects;
    bridge.waiting.splice(0).forEach(function (callback) {
      try { callback(channel.objects); } catch (e) { console.error(e); }
    });
  });
})();
)";

QString ChannelClientSource()
{
    // Read and joined once, then shared by later bridges. The client must come first, because kHub
    // looks for the QWebChannel function it defines.
    static const QString source = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        // Part of the web channel library itself, so this fails only in a
        // broken installation; the page then plays without the editor.
        if (!file.open(QIODevice::ReadOnly))
            qWarning("The web channel's page script is missing");
        return QString::fromUtf8(file.readAll()) + QString::fromLatin1(kHub);
    }();
    return source;
}

QWebEngineScript ChannelScript()
{
    QWebEngineScript script;
    script.setName(QString::fromLatin1(kScriptName));
    script.setSourceCode(ChannelClientSource());
    // The hub has to exist before the page's own scripts ask for it, and in the main world, since
    // other worlds do not share their globals with the page.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

}  // namespace

CPreviewBridge::CPreviewBridge(QWebEnginePage* page) : QObject(page), m_channel(new QWebChannel(this))
{
    QWebEngineScriptCollection& scripts = page->scripts();
    // Scripts are found by name, so an earlier copy is replaced instead of being injected twice.
    for (const QWebEngineScript& old : scripts.find(QString::fromLatin1(kScriptName)))
        scripts.remove(old);
    scripts.insert(ChannelScript());
    page->setWebChannel(m_channel);
}

void CPreviewBridge::Publish(const QString& name, QObject* object) { m_channel->registerObject(name, object); }

CPreviewBridge* CPreviewBridge::Of(QWebEnginePage* page)
{
    return page ? page->findChild<CPreviewBridge*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
