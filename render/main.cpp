// korvel-render FILE -o OUT.png [--contents] [--data-dir DIR]: the picture
// of a script's canvas as a PNG image, drawn as the editor draws it, without
// a display. korvel-cli render hands PNG output over to this program, which
// has the fonts and the rasteriser that the core does without.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "canvas/ScriptPicture.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "model/ScriptEdits.h"
#include "textio/DataFolder.h"
#include "textio/FileError.h"
#include "textio/ReplacementFile.h"
#include "ui/PictureImage.h"
#include "xalo/DocumentFile.h"

namespace {

const char kUsage[] = "Usage: korvel-render FILE -o OUT.png [--contents] [--data-dir DIR]\n";

struct CRenderLine {
    std::string m_strFile;
    std::string m_strOutput;
    std::string m_strDataDir;
    bool m_bContents = false;
};

bool Parse(std::span<char* const> args, CRenderLine& line)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if ((arg == "-o" || arg == "--data-dir") && i + 1 < args.size())
            (arg == "-o" ? line.m_strOutput : line.m_strDataDir) = args[++i];
        else if (arg == "--contents")
            line.m_bContents = true;
        else if (line.m_strFile.empty() && !arg.empty() && arg[0] != '-')
            line.m_strFile = arg;
        else
            return false;
    }
    if (!line.m_strDataDir.empty() && line.m_strDataDir.back() != '/')
        line.m_strDataDir += '/';
    return !line.m_strFile.empty() && !line.m_strOutput.empty();
}

// Qt's own notes (a missing runtime folder, font substitutions) are not
// the command's output; what korvel-cli shows is this program's messages.
void DropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "korvel-render: %s\n", qPrintable(text));
        std::abort();
    }
}

int Fail(const std::string& text)
{
    std::fprintf(stderr, "korvel-render: %s\n", text.c_str());
    return 2;
}

int Render(const CRenderLine& line)
{
    // Like korvel-cli, the document lives until the process ends (and stays
    // reachable, so that a leak checker does not count it).
    static CKorvelDoc* const s_document = new CKorvelDoc;
    CKorvelDoc& document = *s_document;
    document.m_strAppFolder = line.m_strDataDir.empty() ? ProgramDataFolder() : line.m_strDataDir;
    // Whatever the opening reports, korvel-cli has printed already.
    OpenDocument(document, line.m_strFile);
    SettleParStages(document.m_root);
    CScriptPicture picture(document.m_root, CLayoutOptions{BoxWidth(), line.m_bContents});
    if (!FitsRaster(picture.Width(), picture.Height()))
        return Fail(line.m_strOutput + ": " + RasterTooLargeMessage());
    const QImage image = PaintPictureImage(picture, 1.0);
    const QByteArray png = image.isNull() ? QByteArray() : PngBytes(image);
    if (png.isEmpty())
        return Fail(line.m_strOutput + ": not enough memory for the image");
    CReplacementFile file(line.m_strOutput, false, UserDataFolder());
    file.Write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    file.Commit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CRenderLine line;
    if (!Parse(std::span<char* const>(argv + 1, argv + argc), line)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Never a window: the picture is drawn on an image wherever this runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropQtNotes);
    QGuiApplication application(argc, argv);
    try {
        return Render(line);
    } catch (const CFileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
