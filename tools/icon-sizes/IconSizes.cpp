// Renders the program's scalable icon at the fixed sizes of the desktop's
// icon theme: icon-sizes SVG OUT-FOLDER SIZE... writes
// OUT-FOLDER/SIZExSIZE/apps/NAME.png for each size.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin while the application object is built, so the variable must be
    // set before that. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() < 4) {
        err << "usage: icon-sizes SVG OUT-FOLDER SIZE...\n";
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        err << "icon-sizes: cannot read " << arguments[1] << '\n';
        return 1;
    }
    // Only the last suffix goes: "a.b.svg" gives "a.b.png".
    const QString name = QFileInfo(arguments[1]).completeBaseName() + ".png";
    for (const QString& sizeText : arguments.mid(3)) {
        const int size = sizeText.toInt();
        // The one size fills both places marked %2: size 48 gives "OUT-FOLDER/48x48/apps".
        const QString folder = QString("%1/%2x%2/apps").arg(arguments[2]).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        // Text that is not a number became 0 above and is refused here before a folder is made for
        // it. The first failure ends the run; icons already written stay.
        if (size <= 0 || !QDir().mkpath(folder) || !image.save(folder + "/" + name)) {
            err << "icon-sizes: cannot write the " << sizeText << " pixel icon into " << folder << '\n';
            return 1;
        }
    }
    return 0;
}
