/*
 * Turns editing modes and action kinds into their pictures and names. Cursors and action pictures
 * both go through RenderSvg, which draws an SVG resource at a given size and pixel ratio. An
 * action kind has one English text, which serves as the key for its translation and as the base of
 * its picture's file name, so changing that text affects both.
 */
#include "ui/ModeCursors.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr int kCursorSize = 32;

struct CCursorPicture {
    const char* resource;
    int hotX, hotY;   // in the 32 x 32 picture
};

// Placing shares the Action picture, so the cursor looks the same in both modes. The return after
// the switch covers values outside the enumeration.
CCursorPicture PictureForMode(EditMode mode)
{
    switch (mode) {
    case kModeArrow: return {":/cursors/arrow.svg", 2, 2};
    case kModeAction:
    case kModePlacing: return {":/cursors/action.svg", 2, 2};
    case kModeAgent: return {":/cursors/agent.svg", 2, 2};
    case kModePage: return {":/cursors/page.svg", 2, 2};
    case kModeInOut: return {":/cursors/inout.svg", 2, 2};
    }
    return {":/cursors/arrow.svg", 2, 2};
}

QCursor MakeCursor(const CCursorPicture& picture)
{
    // Twice the pixels, so the cursor stays sharp on a scaled screen.
    const QPixmap pixmap =
        RenderSvg(QString::fromLatin1(picture.resource), QSize(kCursorSize, kCursorSize), 2.0);
    // The hot spot is given in the 32 x 32 units, not in the doubled pixels.
    return QCursor(pixmap, picture.hotX, picture.hotY);
}

}  // namespace

QPixmap RenderSvg(const QString& resource, QSize size, qreal devicePixelRatio)
{
    // A size of 32 x 32 at ratio 2 makes 64 x 64 pixels. Once the ratio is set, the painter works
    // in the unscaled size, so the picture is drawn into 32 x 32 and still fills the pixmap.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, so it is cleared before the picture is drawn over it.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QString CursorResource(EditMode mode)
{
    return QString::fromLatin1(PictureForMode(mode).resource);
}

QCursor CursorForMode(EditMode mode)
{
    return MakeCursor(PictureForMode(mode));
}

QCursor PanningCursor()
{
    // The hot spot is the middle of the picture, unlike the mode cursors' near the top-left
    // corner.
    return MakeCursor({":/cursors/pan.svg", 16, 16});
}

namespace {

// In English, as the pictures' resources are named; translated for display.
const char* ActionKindText(ActionKind kind)
{
    // The macro only marks the text for translation and returns it unchanged. Its context has to
    // match the one ActionKindTitle looks up.
    switch (kind) {
    case ActionKind::Speak: return QT_TRANSLATE_NOOP("ActionKind", "Speak");
    case ActionKind::Think: return QT_TRANSLATE_NOOP("ActionKind", "Think");
    case ActionKind::Move: return QT_TRANSLATE_NOOP("ActionKind", "Move");
    case ActionKind::Emotion: return QT_TRANSLATE_NOOP("ActionKind", "Emotion");
    case ActionKind::Act: return QT_TRANSLATE_NOOP("ActionKind", "Act");
    case ActionKind::Execute: return QT_TRANSLATE_NOOP("ActionKind", "Execute");
    case ActionKind::Wait: return QT_TRANSLATE_NOOP("ActionKind", "Wait");
    case ActionKind::Pause: return QT_TRANSLATE_NOOP("ActionKind", "Pause");
    case ActionKind::Label: return QT_TRANSLATE_NOOP("ActionKind", "Label");
    case ActionKind::Goto: return QT_TRANSLATE_NOOP("ActionKind", "Go to");
    case ActionKind::Consult: return QT_TRANSLATE_NOOP("ActionKind", "Consult");
    case ActionKind::Parallel: return QT_TRANSLATE_NOOP("ActionKind", "Parallel");
    }
    return "";
}

}  // namespace

QString ActionKindName(ActionKind kind)
{
    return QString::fromLatin1(ActionKindText(kind));
}

QString ActionKindTitle(ActionKind kind)
{
    // Looked up at each call, so it follows the translators installed at that time; without a
    // translation the English text comes back.
    return QCoreApplication::translate("ActionKind", ActionKindText(kind));
}

QPixmap ActionKindPicture(ActionKind kind, qreal devicePixelRatio)
{
    // Built from the untranslated name, so the display language does not matter: "Go to" becomes
    // ":/actions/goto.svg".
    const QString resource =
        QStringLiteral(":/actions/%1.svg").arg(ActionKindName(kind).toLower().remove(' '));
    return RenderSvg(resource, QSize(90, 32), devicePixelRatio);
}
