#include "ui/BrowserLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

CBrowserLauncher::~CBrowserLauncher()
{
    // Ending an opener leaves the browser it started running.
    for (QProcess* opener : findChildren<QProcess*>()) {
        opener->disconnect(this);
        opener->kill();
        opener->waitForFinished();
    }
}

void CBrowserLauncher::Open(const QString& path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop's opener tells by its exit code whether a browser took the
    // page, which the desktop services, starting it detached, never learn.
    auto* opener = new QProcess(this);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({path});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    connect(opener, &QProcess::errorOccurred, this, [this, opener, path](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        opener->deleteLater();
        OpenThroughDesktop(path);
    });
    connect(opener, &QProcess::finished, this, [this, opener, path](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            emit failed(path);
    });
    opener->start();
#else
    OpenThroughDesktop(path);
#endif
}

// Without an opener of its own the desktop's services look for a browser.
void CBrowserLauncher::OpenThroughDesktop(const QString& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        emit failed(path);
}
