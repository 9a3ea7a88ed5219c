#pragma once
class CDialogRunner;
class CKorvelView;
class QString;
class QWidget;

// File > Export Picture...: asks for a file, then writes the canvas's
// picture of the whole script there as the view shows it, at its zoom and
// with its box contents setting: PNG or SVG by the name's extension, PNG
// when it has none. A PNG longer than a PNG holds, a name of another kind
// and a file that cannot be written are refused with a message.
void ExportPicture(CKorvelView& view, CDialogRunner& runner, QWidget* parent);

// The file dialog's filters, PNG first.
QString PictureFileFilter();
