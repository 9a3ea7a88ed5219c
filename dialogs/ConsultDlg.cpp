/*
 * Edits a working copy of a consult: the target variable and one test per value, each shown as a
 * list row. Row i, working test i and m_origins[i] describe the same test, so adding and removing
 * must change the three together. Edits stay in the copy until TakeSettings pairs each value with
 * the element's own test or with a new one, and empties the working list.
 */
#include "dialogs/ConsultDlg.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/FieldRules.h"
#include "dialogs/NewValueDlg.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "ui_ConsultDlg.h"

namespace {

// A test for "yes" whose body holds three elements reads "TEST: yes (3)".
QString LineOf(const CTestTag& test)
{
    return QCoreApplication::translate("CConsultDlg", "TEST: %1 (%2)")
        .arg(TextFromBytes(test.m_strValue))
        .arg(test.m_body.m_elements.size());
}

}  // namespace

CConsultDlg::CConsultDlg(QWidget* parent, const CConsultTag& element, CKorvelDoc& doc,
                         CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::ConsultDlg)
{
    m_ui->setupUi(this);
    // Read from the element rather than from the copy, so that TakeSettings can hand back the
    // element's own tests. The copy must list its tests in the same order.
    for (const auto& test : element.m_tests)
        m_origins.push_back(test.get());

    QComboBox* combo = m_ui->targetCombo;
    // Without a completer the box does not finish a half-typed name with a listed one.
    combo->setCompleter(nullptr);
    // The field inside the box is what a screen reader lands on.
    if (combo->lineEdit())
        combo->lineEdit()->setAccessibleName(m_ui->targetLabel->text().remove('&').remove(':'));
    FillTargets(combo);
    const QString target = TextFromBytes(Consult().m_strTarget);
    SettingsText::Select(combo, target);
    // Set after the selection, so that a target the list does not hold still shows.
    combo->setEditText(target);
    combo->setFocus();
    for (const auto& test : Consult().m_tests)
        m_ui->valueList->addItem(LineOf(*test));

    m_pGuard = new CFieldGuard(OkButton(), this);
    m_pGuard->Watch(combo->lineEdit(), m_ui->targetRefusal,
                    FieldRules::ExceptOriginal(target, FieldRules::AttributeText));
    // AttributeText accepts an empty text, so the need for a target is stated here.
    m_pGuard->SetCondition([combo] { return !combo->currentText().isEmpty(); });

    // Connected once the box has its text, so that opening writes nothing back. A refused text
    // reaches the copy too; the guard just holds back OK.
    connect(combo, &QComboBox::editTextChanged, this, [this](const QString& text) {
        SettingsText::Assign(Consult().m_strTarget, text);
        m_pGuard->Recheck();
    });
    connect(m_ui->valueList, &QListWidget::currentRowChanged, this, &CConsultDlg::UpdateRemove);
    connect(m_ui->addValueButton, &QPushButton::clicked, this, &CConsultDlg::OnAddValue);
    connect(m_ui->removeValueButton, &QPushButton::clicked, this, &CConsultDlg::OnRemoveValue);
    connect(m_ui->renameValueButton, &QPushButton::clicked, this, &CConsultDlg::OnRenameValue);
    connect(m_ui->valueList, &QListWidget::itemDoubleClicked, this, &CConsultDlg::OnRenameValue);
}

CConsultDlg::~CConsultDlg() = default;

QAbstractButton* CConsultDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

// Entry i of m_testValues belongs to entry i of m_tests. With rows "a" (from the element) and "b"
// (new), the values are a and b, the tests are the element's own first test and the new one, and
// ownership of the new one passes to parked.
CElementSettings CConsultDlg::TakeSettings(CParkedParts& parked)
{
    CElementSettings settings;
    auto& tests = Consult().m_tests;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        settings.m_testValues.push_back(tests[i]->m_strValue);
        if (m_origins[i]) {
            settings.m_tests.push_back(m_origins[i]);
        } else {
            // The pointer is taken before the move, which leaves tests[i] null.
            settings.m_tests.push_back(tests[i].get());
            parked.m_tests.push_back(std::move(tests[i]));
        }
    }
    // Cleared before Clone, so that the cloned fields carry neither moved-out entries nor second
    // copies of the tests.
    tests.clear();
    m_origins.clear();
    settings.m_pFields = Consult().Clone();
    return settings;
}

void CConsultDlg::UpdateRemove()
{
    const int row = m_ui->valueList->currentRow();
    const auto& tests = Consult().m_tests;
    // Only a test with an empty body can be removed, while any selected one can be renamed. The
    // row is compared with the tests because this can run while OnRemoveValue has erased the test
    // but not yet its row.
    m_ui->removeValueButton->setEnabled(row >= 0 && std::size_t(row) < tests.size() &&
                                        tests[std::size_t(row)]->m_body.m_elements.empty());
    m_ui->renameValueButton->setEnabled(row >= 0 && std::size_t(row) < tests.size());
}

void CConsultDlg::OnAddValue()
{
    QStringList values;
    for (const auto& test : Consult().m_tests)
        values << TextFromBytes(test->m_strValue);
    CNewValueDlg dialog(this, values);
    if (m_runner.Exec(dialog) != QDialog::Accepted || !dialog.CanConfirm())
        return;
    auto test = std::make_unique<CTestTag>();
    test->m_strValue = dialog.Value().toStdString();
    // The bodies take the kind of the sequence the consult stands in, so
    // that labels can go into a test of the main sequence.
    if (const CSeqTag* holder = Consult().m_pParent)
        test->m_body.m_strKind = holder->m_strKind;
    m_ui->valueList->addItem(LineOf(*test));
    Consult().AddTest(std::move(test));
    // Null marks the test as new, which makes TakeSettings park it.
    m_origins.push_back(nullptr);
}

void CConsultDlg::OnRemoveValue()
{
    const int row = m_ui->valueList->currentRow();
    // The button's state carries UpdateRemove's rule that the body must be empty.
    if (!m_ui->removeValueButton->isEnabled() || row < 0)
        return;
    const auto answer = m_runner.Ask(this, tr("Confirmation"),
                                     tr("ARE YOU SURE YOU WANT TO REMOVE IT?"),
                                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer != QMessageBox::Ok)
        return;
    auto& tests = Consult().m_tests;
    tests.erase(tests.begin() + row);
    // Without this the later tests would pair with the wrong origins: after removing "a" from a,
    // b, the test "b" would be handed back as the element's "a".
    m_origins.erase(m_origins.begin() + row);
    // takeItem gives up ownership of the item, so it is deleted here.
    delete m_ui->valueList->takeItem(row);
    UpdateRemove();
}

void CConsultDlg::OnRenameValue()
{
    const int row = m_ui->valueList->currentRow();
    auto& tests = Consult().m_tests;
    if (row < 0 || std::size_t(row) >= tests.size())
        return;
    CTestTag& test = *tests[std::size_t(row)];
    QStringList others;
    // Compared by address, so that a second test with the same value still counts among the
    // others.
    for (const auto& other : tests)
        if (other.get() != &test)
            others << TextFromBytes(other->m_strValue);
    CNewValueDlg dialog(this, others, TextFromBytes(test.m_strValue));
    if (m_runner.Exec(dialog) != QDialog::Accepted || !dialog.CanConfirm())
        return;
    // m_origins stays untouched: the element's test is handed back together with its new value.
    test.m_strValue = dialog.Value().toStdString();
    m_ui->valueList->item(row)->setText(LineOf(test));
}
