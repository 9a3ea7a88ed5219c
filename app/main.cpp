#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QIcon>
#include <QLoggingCategory>
#include <QTimer>

#include <string_view>

#include "KorvelVersion.h"
#include "editing/DialogRunner.h"
#include "startup/HeapPages.h"
#include "textio/DataFolder.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"
#include "ui/SettingsMigration.h"
#include "ui/Translations.h"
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

// --help and --version answer without a display: they are parsed on a core
// application before the window system is reached.
bool AsksForHelpOrVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "--help-all" || arg == "--version" || arg == "-v")
            return true;
    }
    return false;
}

// The script to open, if one is named; --help and --version print and exit.
QString ParseCommandLine(const QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Edit scripted presentations with animated characters."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("main", "The script (.xlo) to open."),
                                 QStringLiteral("[file]"));
    parser.process(application);
    return parser.positionalArguments().value(0);
}

void NameTheApplication()
{
    QCoreApplication::setOrganizationName(kSettingsOrganization);
    QCoreApplication::setApplicationName(kSettingsApplication);
    QCoreApplication::setApplicationVersion(kKorvelVersion);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (AsksForHelpOrVersion(argc, argv)) {
        QCoreApplication core(argc, argv);
        NameTheApplication();
        InstallTranslations(QLocale::system());
        ParseCommandLine(core);
    }
    UseHugePagesForHeap(argv, argc > 1 ? argv[1] : nullptr);
    DisableWebEngineSandboxForRoot();
    QuietenTheBrowserEngine();
    // The preview's browser draws through graphics contexts shared with the
    // widgets; it has to be said before the application object exists, or
    // the first preview warns and rebuilds the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    NameTheApplication();
    QGuiApplication::setDesktopFileName("korvel");
    InstallTranslations(QLocale::system());
    const QString fileToOpen = ParseCommandLine(qapp);
    CarryOverOldSettings();

    // Set only by scripts/screenshot.sh: convert the script once the window
    // is up and show its presentation.
    const bool launch = qEnvironmentVariableIsSet("KORVEL_LAUNCH_AFTER_SHOW");
    CAcceptingRunner accepting;
    CKorvelApp app(ProgramDataFolder(), launch ? &accepting : nullptr);
    QApplication::setWindowIcon(QIcon(":/icons/korvel.svg"));
    if (!app.InitInstance(fileToOpen))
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
