// The yardstick for the editor's start-up: an empty Qt Widgets main window
// that quits right after it is shown when KORVEL_EXIT_AFTER_SHOW is set.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    if (qEnvironmentVariableIsSet("KORVEL_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
