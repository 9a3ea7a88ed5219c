#pragma once
#include <QCursor>
#include <QPixmap>
#include <QString>

#include "canvas/EditMode.h"
#include "ui/ActionKind.h"

// The canvas's cursors, drawn for Korvel and kept as SVG resources.
// Placing keeps the Action mode's cursor: it only lasts while a new
// element's dialog is open.
QCursor CursorForMode(EditMode mode);
// The SVG resource of a mode's cursor, also the picture of its panel button.
QString CursorResource(EditMode mode);
// Shown while the canvas is panned with the right button.
QCursor PanningCursor();

// The picture of an action kind as the mode panel shows it, its name and
// the name in the user's language.
QPixmap ActionKindPicture(ActionKind kind, qreal devicePixelRatio = 1.0);
QString ActionKindName(ActionKind kind);
QString ActionKindTitle(ActionKind kind);
// An SVG resource rendered at `size` logical pixels.
QPixmap RenderSvg(const QString& resource, QSize size, qreal devicePixelRatio = 1.0);
