#include "ui/KorvelView.h"

#include <QPalette>

CKorvelView::CKorvelView(CKorvelDoc& document, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
}
