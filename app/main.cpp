#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "textio/DataFolder.h"
#include "ui/KorvelApp.h"
#include "ui/WebEngineSetup.h"

int main(int argc, char* argv[])
{
    DisableWebEngineSandboxForRoot();
    QApplication qapp(argc, argv);
    QCoreApplication::setOrganizationName(kSettingsOrganization);
    QCoreApplication::setApplicationName(kSettingsApplication);
    QGuiApplication::setDesktopFileName("korvel");

    CKorvelApp app(ProgramDataFolder());
    QApplication::setWindowIcon(QIcon(":/icons/korvel.svg"));
    const QStringList arguments = QCoreApplication::arguments();
    if (!app.InitInstance(arguments.value(1)))
        return 1;
    // For start-up measurements: quit as soon as the window has been shown.
    if (qEnvironmentVariableIsSet("KORVEL_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &qapp, &QCoreApplication::quit);
    return qapp.exec();
}
