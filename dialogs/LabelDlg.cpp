/*
 * Edits a label's name in the working copy, writing each change through while a CFieldGuard
 * decides whether OK is available. The names in use are collected once, when the dialog opens.
 */
#include "dialogs/LabelDlg.h"

#include <QPushButton>

#include "dialogs/FieldRules.h"
#include "editing/ByteText.h"
#include "model/KorvelDoc.h"
#include "ui_LabelDlg.h"

CLabelDlg::CLabelDlg(QWidget* parent, const CLabelTag& element, CKorvelDoc& doc,
                     CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::LabelDlg)
{
    m_ui->setupUi(this);
    const QString name = TextFromBytes(Work<CLabelTag>().m_strId);
    m_ui->labelEdit->setText(name);
    m_ui->labelEdit->setFocus();

    const QStringList used = NamesInUse();
    m_pGuard = new CFieldGuard(OkButton(), this);
    // The opening name stays acceptable even if another label already shares it.
    m_pGuard->Watch(m_ui->labelEdit, m_ui->labelRefusal,
                    FieldRules::ExceptOriginal(name, [used](const QString& value) {
                        return FieldRules::UniqueName(value, used);
                    }));
    // UniqueName accepts an empty text, so the need for a name is stated here.
    m_pGuard->SetCondition([this] { return !m_ui->labelEdit->text().isEmpty(); });
    connect(m_ui->labelEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        SettingsText::Assign(Work<CLabelTag>().m_strId, text);
        m_pGuard->Recheck();
    });
}

CLabelDlg::~CLabelDlg() = default;

QAbstractButton* CLabelDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

QStringList CLabelDlg::NamesInUse() const
{
    QStringList names;
    for (const CLabelTag* label : m_doc.m_labels)
        if (label != &m_element && label->m_pParent)
            names << TextFromBytes(label->m_strId);
    return names;
}
