#pragma once
#include <QByteArray>
#include <QImage>

class CScriptPicture;

// The picture drawn as the canvas draws it, in the editor's canvas font, on
// a white ground, `scale` times as large as the canvas's pixels; `plain`
// leaves out texts and the faces' features, as a small zoom does. Null
// when the image's memory cannot be had.
QImage PaintPictureImage(CScriptPicture& picture, double scale, bool plain = false);

// The image as the bytes of a PNG file; empty when it cannot be encoded.
QByteArray PngBytes(const QImage& image);

// The pixel size of the picture at `scale`, as PaintPictureImage makes it.
QSize ScaledPictureSize(const CScriptPicture& picture, double scale);
