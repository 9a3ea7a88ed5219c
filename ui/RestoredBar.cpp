/*
 * Builds the bar from its form and passes the save button's click on as saveRequested.
 */
#include "ui/RestoredBar.h"

#include "ui_RestoredBar.h"

CRestoredBar::CRestoredBar(QWidget* parent) : QFrame(parent), m_ui(new Ui::RestoredBar)
{
    m_ui->setupUi(this);
    connect(m_ui->save, &QPushButton::clicked, this, &CRestoredBar::saveRequested);
}

CRestoredBar::~CRestoredBar() = default;
