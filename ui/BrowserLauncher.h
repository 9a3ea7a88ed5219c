#pragma once
#include <QObject>
#include <QString>

// Shows a local page in the user's web browser. Whether a browser came up
// may be known only later: an opener that finds no browser, or a browser
// that refuses to run, reports it when it ends, and failed() says so then.
class CBrowserLauncher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Openers still waiting for their browser are let go without a word.
    ~CBrowserLauncher() override;

    void Open(const QString& path);

signals:
    void failed(const QString& path);

private:
    void OpenThroughDesktop(const QString& path);
};
