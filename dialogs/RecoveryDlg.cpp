/*
 * Lets the user recover, discard or compare the copies passed in. Row i of the tree stands for
 * m_copies[i], so a change to m_copies must either close the dialog or be followed by Fill().
 * Recovering moves the copy into m_chosen and accepts; discarding goes through the store and
 * rejects once the list is empty. The caller then reads Chosen() and Remaining().
 */
#include "dialogs/RecoveryDlg.h"

#include <fstream>
#include <sstream>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>

#include "dialogs/DifferenceDlg.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "textio/LineDifference.h"
#include "ui_RecoveryDlg.h"

namespace {

// Every byte of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path)
{
    // Binary mode leaves line ends as they are stored. A file that does not open yields no
    // characters, so the result is an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

QString RecoveryCopyName(const CRecoveryCopy& copy)
{
    if (copy.m_strOriginalPath.empty())
        return CRecoveryDlg::tr("Untitled");
    return QDir::toNativeSeparators(PathFromBytes(copy.m_strOriginalPath));
}

QString RecoveryDifference(const CRecoveryCopy& copy)
{
    // The file on disk is the old side and the copy the new one. A missing file reads as empty,
    // which makes the whole copy an addition.
    const std::string difference =
        UnifiedDifference(FileBytes(copy.m_strOriginalPath), FileBytes(copy.m_strCopyPath),
                          copy.m_strOriginalPath,
                          QCoreApplication::translate("CRecoveryDlg", "recovery copy").toUtf8().toStdString());
    return TextFromBytes(difference);
}

CRecoveryDlg::CRecoveryDlg(CRecoveryStore& store, std::vector<CRecoveryCopy> copies, CDialogRunner& runner,
                           QWidget* parent)
    : QDialog(parent), m_ui(new Ui::RecoveryDlg), m_store(store), m_copies(std::move(copies)), m_runner(runner)
{
    m_ui->setupUi(this);
    // The time is read whole; the path takes what is left.
    QHeaderView* header = m_ui->copies->header();
    // Otherwise the last column, the time, would also take up spare width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(m_ui->recover, &QPushButton::clicked, this, &CRecoveryDlg::OnRecover);
    connect(m_ui->discard, &QPushButton::clicked, this, &CRecoveryDlg::OnDiscard);
    connect(m_ui->difference, &QPushButton::clicked, this, &CRecoveryDlg::OnShowDifference);
    connect(m_ui->copies, &QTreeWidget::currentItemChanged, this, &CRecoveryDlg::UpdateButtons);
    connect(m_ui->copies, &QTreeWidget::itemDoubleClicked, this, &CRecoveryDlg::OnRecover);
    Fill();
}

CRecoveryDlg::~CRecoveryDlg() = default;

void CRecoveryDlg::Fill()
{
    m_ui->copies->clear();
    for (const CRecoveryCopy& copy : m_copies) {
        // The tree owns the item through its parent argument.
        new QTreeWidgetItem(m_ui->copies,
                            {RecoveryCopyName(copy), QLocale().toString(copy.m_time, QLocale::ShortFormat)});
    }
    // Selecting the first row keeps the buttons usable at once, also after a discard.
    if (!m_copies.empty())
        m_ui->copies->setCurrentItem(m_ui->copies->topLevelItem(0));
    UpdateButtons();
}

int CRecoveryDlg::CurrentRow() const
{
    // Gives -1 when no item is current; the callers test for that before they index m_copies.
    return m_ui->copies->indexOfTopLevelItem(m_ui->copies->currentItem());
}

// An untitled copy has no file to compare with.
void CRecoveryDlg::UpdateButtons()
{
    const int row = CurrentRow();
    m_ui->recover->setEnabled(row >= 0);
    m_ui->discard->setEnabled(row >= 0);
    m_ui->difference->setEnabled(row >= 0 && !m_copies[static_cast<std::size_t>(row)].m_strOriginalPath.empty());
}

void CRecoveryDlg::OnRecover()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    // Copied out before the erase destroys the entry. Remaining() therefore no longer holds the
    // chosen copy.
    m_chosen = m_copies[static_cast<std::size_t>(row)];
    m_copies.erase(m_copies.begin() + row);
    accept();
}

// Once every copy is discarded there is nothing left to ask.
void CRecoveryDlg::OnDiscard()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    // The store gets a reference into m_copies, so this must come before the erase.
    m_store.Discard(m_copies[static_cast<std::size_t>(row)]);
    m_copies.erase(m_copies.begin() + row);
    Fill();
    if (m_copies.empty())
        reject();
}

void CRecoveryDlg::OnShowDifference()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    const CRecoveryCopy& copy = m_copies[static_cast<std::size_t>(row)];
    const QString name = RecoveryCopyName(copy);
    const QString difference = RecoveryDifference(copy);
    QString heading;
    // Existence is tested first: a missing file and an empty copy also give an empty difference,
    // which would otherwise be reported as the same text. In the last case both values go into one
    // arg() call, so a "%2" within the path is not taken for the time's place.
    if (!QFileInfo::exists(PathFromBytes(copy.m_strOriginalPath)))
        heading = tr("%1 is not on the disk: the whole recovery copy is new.").arg(name);
    else if (difference.isEmpty())
        heading = tr("The recovery copy holds the same text as %1 on the disk.").arg(name);
    else
        heading = tr("What the recovery copy of %1 (%2) changes against the file on the disk:")
                      .arg(name, QLocale().toString(copy.m_time, QLocale::ShortFormat));
    CDifferenceDlg dialog(heading, difference, this);
    m_runner.Exec(dialog);
}
