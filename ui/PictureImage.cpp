/*
 * Paints a script's picture into an image at a given scale and encodes images as PNG bytes in
 * memory.
 */
#include "ui/PictureImage.h"

#include <QBuffer>
#include <QPainter>
#include <cmath>

#include "canvas/ScriptPicture.h"
#include "ui/QtPainterSurface.h"

QSize ScaledPictureSize(const CScriptPicture& picture, double scale)
{
    // Rounds to the nearest pixel but keeps at least one: 101 at 0.25 gives 25, and 1 at 0.25
    // gives 1 rather than an empty image.
    const auto scaled = [scale](int size) { return std::max(1, int(std::lround(size * scale))); };
    return QSize(scaled(picture.Width()), scaled(picture.Height()));
}

QImage PaintPictureImage(CScriptPicture& picture, double scale, bool plain)
{
    QImage image(ScaledPictureSize(picture, scale), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    if (scale != 1.0)
        painter.scale(scale, scale);
    CQtPainterSurface surface(painter);
    surface.SetPlain(plain);
    picture.Draw(surface);
    return image;
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}
