#pragma once
#include <QObject>
#include <QString>

class QWebChannel;
class QWebEnginePage;

// The preview page's way back to the editor: one web channel per page,
// whose published objects the page's scripts reach in the top frame as
// `window.__korvelBridge.whenReady(function (objects) { ... })`, from any
// frame through `window.top`. The page written by Convert knows nothing of
// it; only the injected stage runtime uses it.
class CPreviewBridge : public QObject {
    Q_OBJECT
public:
    // Lives as long as `page`, whose child it becomes.
    explicit CPreviewBridge(QWebEnginePage* page);

    // Makes `object` reachable from the page as `objects[name]`. Objects
    // published after the page has loaded are seen from its next load on.
    void Publish(const QString& name, QObject* object);

    // The bridge of `page`, or null when it has none.
    static CPreviewBridge* Of(QWebEnginePage* page);

private:
    QWebChannel* m_channel;
};
