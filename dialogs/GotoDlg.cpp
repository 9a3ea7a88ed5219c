/*
 * Picks the label a jump leads to. Entry i of the box stands for m_labels[i], so a choice is
 * turned into a label by its index, which requires the registry to keep its order while the dialog
 * is open.
 */
#include "dialogs/GotoDlg.h"

#include <algorithm>

#include <QPushButton>

#include "editing/ByteText.h"
#include "model/KorvelDoc.h"
#include "ui_GotoDlg.h"

CGotoDlg::CGotoDlg(QWidget* parent, const CGotoTag& element, CKorvelDoc& doc,
                   CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::GotoDlg)
{
    m_ui->setupUi(this);
    const auto& labels = m_doc.m_labels;
    for (const CLabelTag* label : labels)
        m_ui->labelCombo->addItem(TextFromBytes(label->m_strId));

    CGotoTag& jump = Work<CGotoTag>();
    // A jump without a label takes the first one, so that the copy matches the entry shown.
    if (!jump.m_pLabel && !labels.empty())
        jump.m_pLabel = labels.front();
    // The registry's position, not the name: two labels may share one.
    const auto found = std::find(labels.begin(), labels.end(), jump.m_pLabel);
    // The third label gives index 2; a label outside the registry gives -1, which selects nothing.
    m_ui->labelCombo->setCurrentIndex(found == labels.end() ? -1 : int(found - labels.begin()));
    OkButton()->setEnabled(jump.m_pLabel != nullptr);

    connect(m_ui->labelCombo, &QComboBox::activated, this, [this](int index) {
        Work<CGotoTag>().m_pLabel = m_doc.m_labels[std::size_t(index)];
        OkButton()->setEnabled(true);
    });
}

CGotoDlg::~CGotoDlg() = default;

QAbstractButton* CGotoDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}
