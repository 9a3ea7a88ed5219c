#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLoggingCategory>
#include <QTimer>

#include "editing/DialogRunner.h"
#include "startup/HeapPages.h"
#include "textio/DataFolder.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"
#include "ui/WebEngineSetup.h"

namespace {

// For the preview screenshot: every dialog of the editor's own is accepted
// unseen, so that converting goes on to launch the presentation.
class CAcceptingRunner : public CQtDialogRunner {
public:
    int Exec(QDialog&) override { return QDialog::Accepted; }
};

// In normal use nothing reaches stderr: the browser engine's start-up report,
// its own log below fatal errors and the presentation's console stay
// silent. QT_LOGGING_RULES and QTWEBENGINE_CHROMIUM_FLAGS still win.
void QuietenTheBrowserEngine()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\njs=false"));
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --log-level=3").trimmed());
}

}  // namespace

int main(int argc, char* argv[])
{
    UseHugePagesForHeap(argv, argc > 1 ? argv[1] : nullptr);
    DisableWebEngineSandboxForRoot();
    QuietenTheBrowserEngine();
    // The preview's browser draws through graphics contexts shared with the
    // widgets; it has to be said before the application object exists, or
    // the first preview warns and rebuilds the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    QCoreApplication::setOrganizationName(kSettingsOrganization);
    QCoreApplication::setApplicationName(kSettingsApplication);
    QGuiApplication::setDesktopFileName("korvel");

    // Set only by scripts/screenshot.sh: convert the script once the window
    // is up and show its presentation.
    const bool launch = qEnvironmentVariableIsSet("KORVEL_LAUNCH_AFTER_SHOW");
    CAcceptingRunner accepting;
    CKorvelApp app(ProgramDataFolder(), launch ? &accepting : nullptr);
    QApplication::setWindowIcon(QIcon(":/icons/korvel.svg"));
    const QStringList arguments = QCoreApplication::arguments();
    if (!app.InitInstance(arguments.value(1)))
        return 1;
    // For start-up measurements: quit as soon as the window has been shown.
    if (qEnvironmentVariableIsSet("KORVEL_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &qapp, &QCoreApplication::quit);
    if (launch)
        QTimer::singleShot(0, &qapp, [&app] {
            app.MainFrame()->Action(ID_CONVERT_SCRIPT)->trigger();
        });
    return qapp.exec();
}
