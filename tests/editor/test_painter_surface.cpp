// The canvas surface over QPainter: which pixels a line covers. The canvas
// picture expects a thin line to cover its start and stop one pixel before
// its end, in every direction, on the fast path and the stroked one alike.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "ui/QtPainterSurface.h"

namespace {

// The painted pixels of row or column `at` between 0 and 19, as a string of
// '#' and '.'.
QString Run(const QImage& image, bool horizontal, int at)
{
    QString run;
    for (int i = 0; i < 20; ++i) {
        const QRgb pixel = horizontal ? image.pixel(i, at) : image.pixel(at, i);
        run += qRed(pixel) < 128 ? '#' : '.';
    }
    return run;
}

QImage Draw(const CPen& pen, int x0, int y0, int x1, int y1)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CQtPainterSurface surface(painter);
    surface.SelectPen(pen);
    surface.MoveTo(x0, y0);
    surface.LineTo(x1, y1);
    return image;
}

}  // namespace

class PainterSurfaceTest : public QObject {
    Q_OBJECT
private slots:
    void thinLinesCoverStartNotEnd_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("y0");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<QString>("expected");
        // Width 0 takes the filled-run path, width 1 the stroked one.
        for (int width : {0, 1}) {
            const QByteArray w = QByteArray::number(width);
            QTest::newRow("right " + w) << width << 5 << 3 << 10 << 3 << ".....#####..........";
            QTest::newRow("left " + w) << width << 10 << 3 << 5 << 3 << "......#####.........";
            QTest::newRow("down " + w) << width << 3 << 5 << 3 << 10 << ".....#####..........";
            QTest::newRow("up " + w) << width << 3 << 10 << 3 << 5 << "......#####.........";
            QTest::newRow("one pixel " + w) << width << 7 << 3 << 8 << 3 << ".......#............";
        }
    }
    void thinLinesCoverStartNotEnd()
    {
        QFETCH(int, width);
        QFETCH(int, x0);
        QFETCH(int, y0);
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(QString, expected);
        const QImage image = Draw(CPen{PenStyle::kSolid, width, CColor{0, 0, 0}}, x0, y0, x1, y1);
        const bool horizontal = y0 == y1;
        QCOMPARE(Run(image, horizontal, horizontal ? y0 : x0), expected);
    }

    // A connector drawn down from a box's bottom edge meets the next line
    // without a gap: the two runs share no pixel and leave none out.
    void consecutiveLinesJoin()
    {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CQtPainterSurface surface(painter);
        surface.SelectPen(CPen{PenStyle::kSolid, 0, CColor{0, 0, 0}});
        surface.MoveTo(4, 2);
        surface.LineTo(4, 8);
        surface.LineTo(4, 14);
        painter.end();
        QCOMPARE(Run(image, false, 4), QString("..############......"));
    }
};

QTEST_MAIN(PainterSurfaceTest)
#include "test_painter_surface.moc"
