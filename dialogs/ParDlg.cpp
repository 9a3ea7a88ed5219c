/*
 * Edits the branches of a parallel element on the working copy. Index i means the same branch in
 * the working branches, in m_origins and in the list rows, so adding and removing must change all
 * three alike. TakeSettings() finally maps the copies that are left back to the element's own
 * branches and parks the new ones.
 */
#include "dialogs/ParDlg.h"

#include <QCoreApplication>
#include <QPushButton>

#include "ui_ParDlg.h"

namespace {

QString LineOf(const CSeqTag& branch)
{
    return QCoreApplication::translate("CParDlg", "Seq (%1)").arg(branch.m_elements.size());
}

}  // namespace

CParDlg::CParDlg(QWidget* parent, const CParTag& element, CKorvelDoc& doc, CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::ParDlg)
{
    m_ui->setupUi(this);
    // Pairing by index needs the clone to hold its branches in the element's order.
    for (const auto& branch : element.m_branches)
        m_origins.push_back(branch.get());
    for (const auto& branch : Par().m_branches)
        m_ui->branchList->addItem(LineOf(*branch));
    UpdateButtons();

    connect(m_ui->branchList, &QListWidget::currentRowChanged, this, &CParDlg::UpdateButtons);
    connect(m_ui->addSeqButton, &QPushButton::clicked, this, &CParDlg::OnAddSeq);
    connect(m_ui->removeSeqButton, &QPushButton::clicked, this, &CParDlg::OnRemoveSeq);
}

CParDlg::~CParDlg() = default;

QAbstractButton* CParDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

// Empties the working copy, so the settings can be taken only once.
CElementSettings CParDlg::TakeSettings(CParkedParts& parked)
{
    CElementSettings settings;
    auto& branches = Par().m_branches;
    for (std::size_t i = 0; i < branches.size(); ++i) {
        if (m_origins[i]) {
            settings.m_branches.push_back(m_origins[i]);
        } else {
            // The pointer is read before the move, which leaves branches[i] null; the parked owner
            // keeps it valid.
            settings.m_branches.push_back(branches[i].get());
            parked.m_branches.push_back(std::move(branches[i]));
        }
    }
    // Cleared before cloning, so that m_pFields carries the plain fields without a second set of
    // branches.
    branches.clear();
    m_origins.clear();
    settings.m_pFields = Par().Clone();
    return settings;
}

void CParDlg::UpdateButtons()
{
    const int row = m_ui->branchList->currentRow();
    const auto& branches = Par().m_branches;
    // The list can signal a new row while an item is being taken and the branches have already
    // shrunk, hence the upper bound. A branch with elements cannot be removed.
    m_ui->removeSeqButton->setEnabled(row >= 0 && std::size_t(row) < branches.size() &&
                                      branches[std::size_t(row)]->m_elements.empty());
    OkButton()->setEnabled(branches.size() >= 2);
}

// The new branch goes right after the selected one, or first when none is
// selected, so that it can be placed anywhere.
void CParDlg::OnAddSeq()
{
    // An item can be current without being selected, so both are asked. Row 1 selected gives
    // position 2; no selection gives -1 + 1 = 0.
    const int selected = m_ui->branchList->currentItem() && m_ui->branchList->currentItem()->isSelected()
                             ? m_ui->branchList->currentRow()
                             : -1;
    const std::size_t at = static_cast<std::size_t>(selected + 1);
    auto branch = std::make_unique<CSeqTag>();
    branch->m_strKind = "Par";
    branch->m_pOwner = &Par();
    const QString line = LineOf(*branch);
    Par().m_branches.insert(Par().m_branches.begin() + static_cast<std::ptrdiff_t>(at), std::move(branch));
    m_origins.insert(m_origins.begin() + static_cast<std::ptrdiff_t>(at), nullptr);
    m_ui->branchList->insertItem(static_cast<int>(at), line);
    UpdateButtons();
}

void CParDlg::OnRemoveSeq()
{
    const int row = m_ui->branchList->currentRow();
    if (!m_ui->removeSeqButton->isEnabled() || row < 0)
        return;
    Par().m_branches.erase(Par().m_branches.begin() + row);
    m_origins.erase(m_origins.begin() + row);
    delete m_ui->branchList->takeItem(row);
    // No row stays current, so another removal needs a new choice.
    m_ui->branchList->setCurrentRow(-1);
    m_ui->removeSeqButton->setEnabled(false);
    UpdateButtons();
}
