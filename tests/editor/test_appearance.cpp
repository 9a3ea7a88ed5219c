// View > Appearance and the platform's palette: the editor and its canvas
// follow System, Light or Dark, the canvas keeps readable ink and signal
// colours on its paper in each, and the choice comes back at the next start.
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QtTest>

#include "CanvasTestSupport.h"
#include "canvas/CanvasRepaint.h"
#include "canvas/DrawSurface.h"
#include "ui/Appearance.h"
#include "ui/CanvasScheme.h"

namespace {

// How many pixels of the image, inside `area`, have exactly `color`.
int PixelsOf(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

}  // namespace

class AppearanceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        UsePrivateSettings(m_settings);
        m_platformPalette = QApplication::palette();
    }
    void cleanup()
    {
        ApplyAppearance(EAppearance::kSystem);
        QSettings(kSettingsOrganization, kSettingsApplication).clear();
    }

    // Every palette the editor offers, and a grey one of poor contrast:
    // ink and signal colours read on the paper, the agents' colours stay.
    void schemesKeepTheCanvasReadable_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << LightPalette();
        QTest::newRow("dark") << DarkPalette();
        QPalette grey;
        grey.setColor(QPalette::Base, QColor(128, 128, 128));
        grey.setColor(QPalette::Text, QColor(150, 150, 150));
        QTest::newRow("grey text on grey") << grey;
    }
    void schemesKeepTheCanvasReadable()
    {
        QFETCH(QPalette, palette);
        const CCanvasScheme scheme(palette);
        QCOMPARE(scheme.Paper(), palette.color(QPalette::Base));
        QCOMPARE(scheme.Map(SolidBrush(CColor{255, 255, 255}).color), scheme.Paper());
        const std::pair<CColor, double> colours[] = {
            {OrdinaryPen().color, CCanvasScheme::kReadableText},     // outlines and texts
            {ErrorPen().color, CCanvasScheme::kReadableText},        // a go-to's missing label
            {HighlightPen().color, CCanvasScheme::kReadableGraphics},
            {InsertBarBrush().color, CCanvasScheme::kReadableGraphics},
            {RemovalCrossPen().color, CCanvasScheme::kReadableGraphics},
        };
        for (const auto& [colour, least] : colours) {
            const double contrast = CCanvasScheme::Contrast(scheme.Map(colour), scheme.Paper());
            QVERIFY2(contrast >= least, qPrintable(QString::number(contrast)));
        }
        const CColor agent{0, 128, 255};
        QCOMPARE(scheme.Map(agent), QColor(0, 128, 255));
    }

    void contrastFollowsTheDefinition()
    {
        QCOMPARE(qRound(CCanvasScheme::Contrast(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(CCanvasScheme::Contrast(QColor(80, 80, 80), QColor(80, 80, 80)), 1.0);
        QVERIFY(qAbs(CCanvasScheme::Contrast(QColor(118, 118, 118), Qt::white) - 4.54) < 0.01);
    }

    // Choosing Dark in the menu darkens the window and the canvas; the
    // canvas's boxes are drawn in the palette's text colour on its base.
    void darkFromTheMenuDarkensTheCanvas()
    {
        CCanvasEditor editor;
        QAction* appearance = editor.app.MainFrame()->Action(ID_VIEW_APPEARANCE);
        QVERIFY(appearance->menu());
        QStringList choices;
        for (const QAction* choice : appearance->menu()->actions())
            choices << choice->text();
        QCOMPARE(choices, (QStringList{"&System", "&Light", "&Dark"}));
        QVERIFY(editor.app.MainFrame()->Action(ID_VIEW_APPEARANCE_SYSTEM)->isChecked());

        editor.app.MainFrame()->Action(ID_VIEW_APPEARANCE_DARK)->trigger();
        QVERIFY(editor.app.MainFrame()->Action(ID_VIEW_APPEARANCE_DARK)->isChecked());
        QVERIFY(!editor.app.MainFrame()->Action(ID_VIEW_APPEARANCE_SYSTEM)->isChecked());
        QCOMPARE(QApplication::palette().color(QPalette::Base), DarkPalette().color(QPalette::Base));
        QCOMPARE(QApplication::style()->name().toLower(), QString("fusion"));

        const CCanvasScheme scheme(DarkPalette());
        QCoreApplication::processEvents();   // the widgets learn the palette
        editor.View()->RepaintNow();
        const QImage picture = editor.View()->grab().toImage();
        const QRect canvas = editor.View()->CanvasRect();
        QCOMPARE(picture.pixelColor(canvas.right() - 4, canvas.bottom() - 4), scheme.Paper());
        const QRect box = editor.View()->BoxRectOf(editor.At(1));
        QVERIFY(PixelsOf(picture, box, scheme.Ink()) > 20);
        QCOMPARE(PixelsOf(picture, box, Qt::black), 0);

        editor.app.MainFrame()->Action(ID_VIEW_APPEARANCE_SYSTEM)->trigger();
        QCOMPARE(QApplication::palette(), m_platformPalette);
        QCoreApplication::processEvents();
        editor.View()->RepaintNow();
        const QImage plain = editor.View()->grab().toImage();
        QCOMPARE(plain.pixelColor(canvas.right() - 4, canvas.bottom() - 4),
                 m_platformPalette.color(QPalette::Base));
    }

    // A desktop with a dark theme, and System chosen: the canvas follows.
    void systemFollowsADarkPlatformPalette()
    {
        CCanvasEditor editor;
        QApplication::setPalette(DarkPalette());
        QCoreApplication::processEvents();
        editor.View()->RepaintNow();
        const QImage picture = editor.View()->grab().toImage();
        const QRect canvas = editor.View()->CanvasRect();
        QCOMPARE(picture.pixelColor(canvas.right() - 4, canvas.bottom() - 4), DarkPalette().color(QPalette::Base));
        QApplication::setPalette(m_platformPalette);
    }

    void theChoiceComesBackAtTheNextStart()
    {
        {
            CCanvasEditor editor;
            editor.app.MainFrame()->Action(ID_VIEW_APPEARANCE_DARK)->trigger();
        }
        ApplyAppearance(EAppearance::kSystem);
        CCanvasEditor again;
        QVERIFY(again.app.MainFrame()->Action(ID_VIEW_APPEARANCE_DARK)->isChecked());
        QCOMPARE(QApplication::palette().color(QPalette::Window), DarkPalette().color(QPalette::Window));
    }

private:
    QTemporaryDir m_settings;
    QPalette m_platformPalette;
};

KORVEL_EDITOR_TEST_MAIN(AppearanceTest)
#include "test_appearance.moc"
