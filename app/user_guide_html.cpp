// Build tool: turns the user guide from Markdown into the HTML page that the
// editor's Help command opens in the system's browser.
//
//   user_guide_html INPUT.md OUTPUT.html
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);   // the document lays out text with fonts
    if (argc != 3) {
        std::fprintf(stderr, "usage: user_guide_html INPUT.md OUTPUT.html\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    QTextDocument guide;
    guide.setMarkdown(QString::fromUtf8(input.readAll()));
    guide.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Korvel user guide"));
    // Pictures are addressed relative to the guide; they are installed beside it.
    guide.setBaseUrl(QUrl::fromLocalFile(QFileInfo(input).absolutePath() + "/"));

    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(guide.toHtml().toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
