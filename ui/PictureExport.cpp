/*
 * Writes the picture of the whole script to a file the user picks. ExportPicture settles the path
 * and the format first, then draws one CScriptPicture either onto an SVG surface or, through
 * PngOf, into an image that is encoded as PNG. Both ways end in WriteBytes, whose CFileError is
 * caught in one place and shown as a message.
 */
#include "ui/PictureExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <string>
#include <string_view>

#include "canvas/CanvasTransform.h"
#include "canvas/ScriptPicture.h"
#include "canvas/SvgSurface.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "textio/DataFolder.h"
#include "textio/FileError.h"
#include "textio/ReplacementFile.h"
#include "ui/KorvelView.h"
#include "ui/PictureImage.h"

namespace {

// Texts marked with QT_TRANSLATE_NOOP in this context.
QString Tr(const char* text) { return QCoreApplication::translate("ExportPicture", text); }

const char* const kCaption = QT_TRANSLATE_NOOP("ExportPicture", "Export Picture");

// Beside the script, named after it; "Untitled.png" for a new one.
QString SuggestedName(const CKorvelView& view)
{
    // The last extension alone is replaced: a script named "intro.v2.abc" suggests "intro.v2.png"
    // in the same folder.
    const std::string& path = view.Editor()->Path();
    if (path.empty())
        return Tr(QT_TRANSLATE_NOOP("ExportPicture", "Untitled")) + ".png";
    const QFileInfo script(PathFromBytes(path));
    return script.dir().filePath(script.completeBaseName() + ".png");
}

void WriteBytes(const QString& path, std::string_view bytes)
{
    CReplacementFile file(PathToBytes(path), false, UserDataFolder());
    file.Write(bytes);
    file.Commit();
}

// The PNG's bytes, or an empty array after telling why there are none.
QByteArray PngOf(CScriptPicture& picture, double scale, bool plain, CDialogRunner& runner, QWidget* parent)
{
    // The size is worked out and checked before any image exists, so a picture too large for a
    // raster is refused without asking for its memory.
    const QSize size = ScaledPictureSize(picture, scale);
    if (!FitsRaster(size.width(), size.height())) {
        runner.Message(parent, Tr(kCaption), Tr(RasterTooLargeMessage()));
        return {};
    }
    const QByteArray png = PngBytes(PaintPictureImage(picture, scale, plain));
    // A null image, which is what a failed allocation leaves, cannot be encoded and so arrives
    // here as an empty array too.
    if (png.isEmpty())
        runner.Message(parent, Tr(kCaption), Tr(QT_TRANSLATE_NOOP("ExportPicture",
                                                                 "There is not enough memory for an image this large. "
                                                                 "Export the picture as SVG instead.")));
    return png;
}

} // namespace

QString PictureFileFilter() { return Tr(QT_TRANSLATE_NOOP("ExportPicture", "PNG image (*.png);;SVG picture (*.svg)")); }

void ExportPicture(CKorvelView& view, CDialogRunner& runner, QWidget* parent)
{
    QString path = runner.SaveFileName(parent, PictureFileFilter(), SuggestedName(view));
    if (path.isEmpty())
        return;
    // "intro" becomes "intro.png", but "intro.v2" already has the suffix "v2" and is refused
    // below.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".png";
    // Lower case lets "INTRO.PNG" pass the comparison.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != "png" && suffix != "svg") {
        runner.Message(parent, Tr(kCaption),
                       Tr(QT_TRANSLATE_NOOP("ExportPicture",
                                          "Pictures are written as PNG or SVG: end the file name in .png or .svg.")));
        return;
    }
    // A zoom of 150 percent gives 1.5, so the file has the size seen on the canvas.
    const double scale = view.ZoomPercent() / 100.0;
    const bool plain = view.ZoomPercent() < kSmallestZoomWithTexts;
    CScriptPicture picture(view.GetDocument().m_root, CLayoutOptions{BoxWidth(), view.BoxContents()});
    try {
        // SVG needs no pixel buffer, so the raster limit checked in PngOf does not apply to it.
        if (suffix == "svg") {
            CSvgSurface surface(picture.Width(), picture.Height(), scale);
            surface.SetPlain(plain);
            picture.Draw(surface);
            WriteBytes(path, surface.Finish());
            return;
        }
        const QByteArray png = PngOf(picture, scale, plain, runner, parent);
        // Empty means PngOf has already told the user why, so no file is touched.
        if (!png.isEmpty())
            WriteBytes(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    } catch (const CFileError& error) {
        runner.Message(parent, Tr(kCaption), TextFromBytes(error.what()));
    }
}
