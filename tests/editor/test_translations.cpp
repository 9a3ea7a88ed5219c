// The editor in German: the language is chosen from the locale, Qt's own
// texts follow, and every menu, action, dock and dialog the editor shows
// reads in German once its translation is installed.
#include <QAbstractButton>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <set>

#include "EditorTestSupport.h"
#include "model/KorvelDoc.h"
#include "model/ScriptNavigation.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/Translations.h"

namespace {

// One text the editor shows, and where.
struct CShownText {
    QString where;
    QString text;
};

struct CWindowTexts {
    QString name;
    std::vector<CShownText> texts;
};

bool HasWords(const QString& text)
{
    int letters = 0;
    for (const QChar c : text)
        letters += c.isLetter();
    return letters >= 2;
}

// Every text, words or not, so that the English and the German reading
// line up one for one.
void Add(CWindowTexts& window, const QString& where, const QString& text)
{
    window.texts.push_back({where, text});
}

QString Where(const QObject& object)
{
    return QString(object.metaObject()->className()) + " '" + object.objectName() + "'";
}

// The title, labels, buttons, group boxes and tabs of a window.
CWindowTexts TextsOf(QWidget& window)
{
    CWindowTexts texts{window.windowTitle(), {}};
    Add(texts, "title", window.windowTitle());
    for (const QLabel* label : window.findChildren<QLabel*>())
        Add(texts, Where(*label), label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        Add(texts, Where(*button), button->text());
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        Add(texts, Where(*box), box->title());
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            Add(texts, Where(*tabs) + " tab", tabs->tabText(i));
    return texts;
}

void AddMenu(CWindowTexts& texts, const QMenu& menu)
{
    Add(texts, "menu", menu.title());
    for (const QAction* action : menu.actions()) {
        if (action->menu()) {
            AddMenu(texts, *action->menu());
            continue;
        }
        Add(texts, "action in " + menu.title(), action->text());
        Add(texts, "status tip of " + action->text(), action->statusTip());
    }
}

// The menus with their actions and status tips, the toolbars' tips, the
// docks' titles and the status bar.
CWindowTexts TextsOfMainWindow(CMainFrame& frame)
{
    CWindowTexts texts{"main window", {}};
    for (const QAction* action : frame.menuBar()->actions())
        if (action->menu())
            AddMenu(texts, *action->menu());
    for (const QToolBar* bar : frame.findChildren<QToolBar*>())
        for (const QAction* action : bar->actions())
            Add(texts, "toolbar tip", action->toolTip());
    for (const QDockWidget* dock : frame.findChildren<QDockWidget*>())
        Add(texts, "dock", dock->windowTitle());
    for (const QLabel* pane : frame.statusBar()->findChildren<QLabel*>())
        Add(texts, "status bar", pane->text());
    return texts;
}

// Shows each dialog the editor opens, notes its texts and closes it unchanged.
class CReadingRunner : public CScriptedRunner {
public:
    std::vector<CWindowTexts> windows;

    int Exec(QDialog& dialog) override
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("dialog not exposed");
        windows.push_back(TextsOf(dialog));
        dialog.hide();
        return QDialog::Rejected;
    }
};

// The main window and every dialog it opens on the guide's tour: each box's
// settings by a double click, the managers, About, Options and the chooser
// of a new action.
std::vector<CWindowTexts> ReadTheEditor()
{
    // Settings of its own, so that both readings start alike (no recent
    // file from the reading before).
    QTemporaryDir settings;
    UsePrivateSettings(settings);
    QTemporaryDir folder;
    const QString path = folder.filePath("tour.xlo");
    QFile::copy(QString(KORVEL_SOURCE_DIR) + "/examples/guide-tour/guide-tour.xlo", path);
    CReadingRunner runner;
    CKorvelApp app(ProgramFolder(), &runner);
    if (!app.InitInstance(path))
        qFatal("the tour does not open");
    app.MainFrame()->resize(1000, 700);
    if (!QTest::qWaitForWindowExposed(app.MainFrame()))
        qWarning("main window not exposed");
    QTest::keyClick(app.MainFrame(), Qt::Key_F, Qt::ControlModifier);   // the find bar too
    std::vector<CWindowTexts> windows{TextsOfMainWindow(*app.MainFrame())};
    for (const CShownText& shown : TextsOf(*app.MainFrame()).texts)
        if (shown.where != "title")
            windows.front().texts.push_back(shown);

    CKorvelView& view = *app.CanvasView();
    std::map<std::string, CTag*> kinds;
    ForEachElement(app.Document().m_root, [&kinds](CTag& element) { kinds.emplace(element.m_strName, &element); });
    for (const auto& [kind, element] : kinds) {
        view.RepaintNow();
        if (view.BoxRectOf(*element).isNull())
            continue;   // drawn inside another box
        view.SelectAndReveal(*element);
        view.RepaintNow();
        QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, view.BoxRectOf(*element).topLeft() + QPoint(40, 8));
    }
    for (int command : {ID_AGENT_MANAGER, ID_BACKGROUND_MANAGER, ID_SPOT_MANAGER, ID_APP_ABOUT, ID_TOOLS_OPTIONS})
        app.MainFrame()->Action(command)->trigger();
    QTest::keyClick(&view, Qt::Key_Insert);   // Add New Action
    windows.insert(windows.end(), runner.windows.begin(), runner.windows.end());
    return windows;
}

QString Listed(const CWindowTexts& window)
{
    QStringList listed;
    for (const CShownText& shown : window.texts)
        listed << shown.where + "=" + shown.text;
    return listed.join(" | ");
}

QString GermanFile() { return QString(KORVEL_SOURCE_DIR) + "/translations/korvel_de.ts"; }

// The texts German writes as English does ("OK", "Pause", "Korvel").
std::set<QString> TextsAlikeInGerman()
{
    QFile file(GermanFile());
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no German translation");
    std::set<QString> alike;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")
                 && xml.readElementText(QXmlStreamReader::IncludeChildElements) == source)
            alike.insert(source);
    }
    return alike;
}

void RemoveTranslations()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }
    void cleanup() { RemoveTranslations(); }

    void theLanguageComesFromTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("withGermanFile");
        QTest::addColumn<QString>("installed");
        QTest::newRow("German") << "de_DE" << true << "de";
        QTest::newRow("German of another region") << "de_AT" << true << "de";
        QTest::newRow("English stays as written") << "en_US" << true << "";
        QTest::newRow("a language without a translation") << "fr_FR" << true << "";
        QTest::newRow("German without its file") << "de_DE" << false << "";
    }
    void theLanguageComesFromTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, withGermanFile);
        QFETCH(QString, installed);
        QTemporaryDir empty;
        const QString folder = withGermanFile ? TranslationsFolder() : empty.path();
        QCOMPARE(InstallTranslations(QLocale(locale), folder), installed);
        const QString expectedNew = installed.isEmpty() ? QString("&New") : QString("&Neu");
        QCOMPARE(QCoreApplication::translate("CMainFrame", "&New"), expectedNew);
        // Qt's own buttons follow the editor's language.
        const QString expectedCancel = installed.isEmpty() ? QString("Cancel") : QString("Abbrechen");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), expectedCancel);
    }

    // Read once in English and once in German: every text of ours that has
    // words is another in German, unless German writes it alike.
    void everyWindowOfTheEditorReadsInGerman()
    {
        const std::vector<CWindowTexts> english = ReadTheEditor();
        QCOMPARE(InstallTranslations(QLocale("de_DE")), QString("de"));
        const std::vector<CWindowTexts> german = ReadTheEditor();

        QStringList names;
        for (const CWindowTexts& window : english)
            names << window.name;
        QVERIFY2(english.size() >= 15, qPrintable(names.join(", ")));
        QCOMPARE(german.size(), english.size());
        const std::set<QString> alike = TextsAlikeInGerman();
        QStringList untranslated;
        for (std::size_t w = 0; w < english.size(); ++w) {
            QVERIFY2(german[w].texts.size() == english[w].texts.size(),
                     qPrintable(english[w].name + ": " + Listed(english[w]) + "\n" + german[w].name + ": " + Listed(german[w])));
            for (std::size_t t = 0; t < english[w].texts.size(); ++t) {
                const CShownText& before = english[w].texts[t];
                const CShownText& after = german[w].texts[t];
                if (HasWords(before.text) && after.text == before.text && !alike.count(before.text))
                    untranslated << english[w].name + ", " + before.where + ": " + before.text;
            }
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));
    }

    // The problems' lines come from the core as templates with arguments:
    // in German the template is German, the element's kind and words stay.
    void problemLinesReadInGerman()
    {
        QCOMPARE(InstallTranslations(QLocale("de_DE")), QString("de"));
        QTemporaryDir folder;
        const QString path = folder.filePath("faults.xlo");
        WriteBytes(path, "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n"
                         "<scene agents=\"\">\r\n<page ref=\"gone.html\">\r\n"
                         "<speak>\r\nHello %1.\r\n</speak>\r\n"
                         "<pause pause=\"5\"/>\r\n"
                         "</page>\r\n</scene>\r\n</seq>\r\n</body>\r\n</xalo>\r\n");
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(path));
        QAction* problems = app.MainFrame()->Action(ID_VIEW_PROBLEMS);
        if (!problems->isChecked())
            problems->trigger();
        auto* list = app.MainFrame()->findChild<QListView*>("list");
        QVERIFY(list && list->model());
        QStringList lines;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            lines << list->model()->index(row, 0).data().toString();
        QVERIFY2(lines.contains("Speak \"Hello %1.\": kein Agent"), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains("Seite \"gone.html\": keine solche Datei neben dem Skript"),
                 qPrintable(lines.join('\n')));
    }

private:
    QTemporaryDir m_settings;
};

KORVEL_EDITOR_TEST_MAIN(TranslationsTest)
#include "test_translations.moc"
