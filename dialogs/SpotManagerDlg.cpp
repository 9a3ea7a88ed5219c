/*
 * The dialog lists the document's spots and changes them directly in the document, without a
 * working copy to confirm. Row n of the list stands for entry n of m_spots, and the handlers turn
 * the current row into a spot that way, so the two must keep the same order. Selecting a row runs
 * ShowSpot, which fills the coordinate fields; typing in them goes the other way through
 * OnCoordinateEdited. Adding, renaming and removing first run a dialog or a question and then
 * update the list.
 */
#include "dialogs/SpotManagerDlg.h"

#include <QPushButton>

#include "dialogs/AddSpotDlg.h"
#include "dialogs/FieldRules.h"
#include "dialogs/RenameDlg.h"
#include "dialogs/UsersText.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "model/KorvelDoc.h"
#include "model/RegistryEdits.h"
#include "ui_SpotManagerDlg.h"

namespace {

// "1 move", "3 agents"; nothing for none.
QString Count(std::size_t n, const QString& one, const QString& many)
{
    // `many` has to contain %1, while `one` is used as it stands: 3 with "%1 moves" gives "3
    // moves".
    if (n == 0)
        return {};
    return n == 1 ? one : many.arg(n);
}

}  // namespace

CSpotManagerDlg::CSpotManagerDlg(CEditorDocument& document, CDialogRunner& runner, QWidget* parent)
    : QDialog(parent), m_ui(new Ui::SpotManagerDlg), m_document(document), m_runner(runner)
{
    m_ui->setupUi(this);
    connect(m_ui->spotList, &QListWidget::currentRowChanged, this, &CSpotManagerDlg::ShowSpot);
    connect(m_ui->addButton, &QPushButton::clicked, this, &CSpotManagerDlg::OnAddSpot);
    connect(m_ui->removeButton, &QPushButton::clicked, this, &CSpotManagerDlg::OnRemove);
    connect(m_ui->renameButton, &QPushButton::clicked, this, &CSpotManagerDlg::OnRename);
    connect(m_ui->spotList, &QListWidget::itemDoubleClicked, this, &CSpotManagerDlg::OnRename);
    for (QLineEdit* field : {m_ui->xEdit, m_ui->yEdit}) {
        field->setValidator(FieldRules::NewCoordinateValidator(field));
        // textEdited reports typing but not setText. With textChanged, ShowSpot's filling of X
        // would move the newly selected spot to its own x and the previous spot's y.
        connect(field, &QLineEdit::textEdited, this, &CSpotManagerDlg::OnCoordinateEdited);
    }
    FillSpots();
}

CSpotManagerDlg::~CSpotManagerDlg() = default;

void CSpotManagerDlg::FillSpots()
{
    m_ui->spotList->clear();
    for (const auto& spot : m_document.Doc().m_spots)
        m_ui->spotList->addItem(TextFromBytes(spot->m_strId));
    m_ui->spotList->setCurrentRow(m_ui->spotList->count() > 0 ? 0 : -1);
    // On an empty list the row is -1 before and after, so no signal comes, and this direct call is
    // what clears and disables the fields.
    ShowSpot(m_ui->spotList->currentRow());
}

// A row of -1 or one past the end means that no spot is shown.
void CSpotManagerDlg::ShowSpot(int row)
{
    const auto& spots = m_document.Doc().m_spots;
    const bool shown = row >= 0 && row < static_cast<int>(spots.size());
    for (QWidget* control : {static_cast<QWidget*>(m_ui->xEdit), static_cast<QWidget*>(m_ui->yEdit),
                             static_cast<QWidget*>(m_ui->renameButton)})
        control->setEnabled(shown);
    if (!shown) {
        m_ui->xEdit->clear();
        m_ui->yEdit->clear();
        return;
    }
    const CSpot& spot = *spots[static_cast<std::size_t>(row)];
    m_ui->xEdit->setText(QString::number(spot.m_nX));
    m_ui->yEdit->setText(QString::number(spot.m_nY));
}

void CSpotManagerDlg::OnAddSpot()
{
    QStringList usedNames;
    for (const auto& spot : m_document.Doc().m_spots)
        usedNames << TextFromBytes(spot->m_strId);
    CAddSpotDlg add(usedNames, m_runner, this);
    if (m_runner.Exec(add) != QDialog::Accepted)
        return;
    // The line is added only when the document took the spot, or the rows would no longer match.
    // Putting it last relies on AddSpot appending to m_spots.
    if (m_document.AddSpot(add.Name().toUtf8().toStdString(), add.X(), add.Y()))
        m_ui->spotList->addItem(add.Name());
}

// An unused spot is agreed to without a question. One move and three agents read "1 move and 3
// agents"; with no moves the empty count is left out, and so is the "and".
bool CSpotManagerDlg::ConfirmRemoval(std::size_t index)
{
    const CSpot& spot = *m_document.Doc().m_spots[index];
    const CSpotUsers users = FindSpotUsers(m_document.Doc(), spot);
    if (users.IsEmpty())
        return true;
    QStringList uses;
    for (const QString& count :
         {Count(users.m_moves.size(), tr("1 move"), tr("%1 moves")),
          Count(users.m_agents.size(), tr("1 agent"), tr("%1 agents"))})
        if (!count.isEmpty())
            uses << count;
    QStringList names;
    for (const CMoveTag* move : users.m_moves)
        names << ElementUserName(*move);
    for (const CAgentSystem* agent : users.m_agents)
        names << tr("agent %1").arg(TextFromBytes(agent->m_strId));
    // Passing the three texts in one arg call replaces the markers in a single pass, so a spot
    // name that contains "%2" stays as it is.
    const QString text = tr("The spot \"%1\" is used by %2: %3. Remove it anyway? They keep "
                            "its position as x and y.")
                             .arg(TextFromBytes(spot.m_strId), uses.join(tr(" and ")),
                                  FirstFewOf(names));
    return m_runner.Ask(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) == QMessageBox::Yes;
}

void CSpotManagerDlg::OnRemove()
{
    const int row = m_ui->spotList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_document.Doc().m_spots.size()))
        return;
    const auto index = static_cast<std::size_t>(row);
    if (!ConfirmRemoval(index))
        return;
    m_document.RemoveSpot(*m_document.Doc().m_spots[index]);
    // The rows behind the removed spot have shifted, so the list is built anew, which selects the
    // first spot.
    FillSpots();
}

// Null when no row is selected. The document owns the spot, so the pointer is good only until that
// spot is removed.
CSpot* CSpotManagerDlg::CurrentSpot() const
{
    const int row = m_ui->spotList->currentRow();
    const auto& spots = m_document.Doc().m_spots;
    if (row < 0 || row >= static_cast<int>(spots.size()))
        return nullptr;
    return spots[static_cast<std::size_t>(row)].get();
}

void CSpotManagerDlg::OnRename()
{
    CSpot* spot = CurrentSpot();
    if (!spot)
        return;
    CRenameDlg rename(this, tr("Rename Spot"), TextFromBytes(spot->m_strId),
                      [this, spot](const QString& name) {
                          return SpotNameRefusal(m_document.Doc(), name.toUtf8().toStdString(), spot);
                      });
    if (m_runner.Exec(rename) != QDialog::Accepted)
        return;
    // The line changes only when the document accepted the name, and it is read back from the
    // spot, so the list shows what was stored.
    if (m_document.RenameSpot(*spot, rename.Name().toUtf8().toStdString()) == ENameRefusal::None)
        m_ui->spotList->currentItem()->setText(TextFromBytes(spot->m_strId));
}

// A field that does not hold a whole number yet (empty, a lone minus sign,
// too many digits) leaves the spot where it is.
void CSpotManagerDlg::OnCoordinateEdited()
{
    CSpot* spot = CurrentSpot();
    if (!spot)
        return;
    bool xOk = false;
    bool yOk = false;
    const int x = m_ui->xEdit->text().toInt(&xOk);
    const int y = m_ui->yEdit->text().toInt(&yOk);
    // Both fields must convert: with "12" in X and "-" in Y, neither coordinate changes.
    if (xOk && yOk)
        m_document.MoveSpot(*spot, x, y);
}
