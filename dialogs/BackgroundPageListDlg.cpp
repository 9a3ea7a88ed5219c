/*
 * Lists the background pages, shows the targets of the selected one and lets pages be added,
 * renamed and removed through the document. Row n stands for m_pages[n], and SelectedPage relies
 * on that, so the list must keep the document's order. OnPageSelected brings the targets and the
 * Rename and Remove buttons in line with the selection. FindElementsOnPage decides both whether a
 * page is marked as unsaved and whether it may be removed.
 */
#include "dialogs/BackgroundPageListDlg.h"

#include <QPushButton>

#include "dialogs/FieldRules.h"
#include "dialogs/RenameDlg.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "model/KorvelDoc.h"
#include "model/RegistryEdits.h"
#include "ui_BackgroundPageListDlg.h"

namespace {

// The selected row, or -1. The list's current row is not enough: a list
// that receives the focus makes its first row current without selecting it.
int SelectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

QString PageEntry(const CBackgroundPage& page)
{
    return QString("%1 (%2)").arg(TextFromBytes(page.m_strRef)).arg(page.m_targets.size());
}

}  // namespace

CBackgroundPageListDlg::CBackgroundPageListDlg(CEditorDocument& document, CDialogRunner& runner,
                                               QWidget* parent)
    : QDialog(parent), m_ui(new Ui::BackgroundPageListDlg), m_document(document), m_runner(runner)
{
    m_ui->setupUi(this);
    FillPages();
    m_pGuard = new CFieldGuard(m_ui->addButton, this);
    m_pGuard->Watch(m_ui->nameEdit, m_ui->nameExplanation, &FieldRules::AttributeText);
    // The guard runs first and settles the refusals; an empty name only
    // keeps the button disabled.
    connect(m_ui->nameEdit, &QLineEdit::textChanged, this, [this](const QString& name) {
        m_ui->addButton->setEnabled(!name.isEmpty() && m_pGuard->AllAccepted());
    });
    // The field starts empty and has signalled nothing yet, so the lambda above has not run to
    // disable the button.
    m_ui->addButton->setEnabled(false);
    connect(m_ui->pageList, &QListWidget::itemSelectionChanged, this,
            &CBackgroundPageListDlg::OnPageSelected);
    connect(m_ui->addButton, &QPushButton::clicked, this, &CBackgroundPageListDlg::OnAddPage);
    connect(m_ui->removeButton, &QPushButton::clicked, this, &CBackgroundPageListDlg::OnRemovePage);
    connect(m_ui->renameButton, &QPushButton::clicked, this, &CBackgroundPageListDlg::OnRenamePage);
    connect(m_ui->pageList, &QListWidget::itemDoubleClicked, this,
            &CBackgroundPageListDlg::OnRenamePage);
    m_ui->nameEdit->setFocus();
}

CBackgroundPageListDlg::~CBackgroundPageListDlg() = default;

void CBackgroundPageListDlg::FillPages()
{
    m_ui->pageList->clear();
    for (const auto& page : m_document.Doc().m_pages)
        AddPageItem(*page);
    m_ui->pageList->setCurrentRow(-1);
    // Called directly because the constructor fills the list before it connects the selection
    // signal; the call also empties the targets after a removal.
    OnPageSelected();
}

void CBackgroundPageListDlg::AddPageItem(const CBackgroundPage& page)
{
    // Passing the list as parent appends the item and gives the list ownership, so the early
    // return below leaves a complete, unmarked entry.
    auto* item = new QListWidgetItem(PageEntry(page), m_ui->pageList);
    if (!FindElementsOnPage(m_document.Doc(), page).empty())
        return;
    QFont font = item->font();
    font.setItalic(true);
    item->setFont(font);
    const QString unsaved = tr("Not saved until an element shows it.");
    item->setToolTip(unsaved);
    // Gives screen readers the reason that the italics and the tooltip give on screen.
    item->setData(Qt::AccessibleDescriptionRole, unsaved);
}

CBackgroundPage* CBackgroundPageListDlg::SelectedPage() const
{
    const int row = SelectedRow(*m_ui->pageList);
    const auto& pages = m_document.Doc().m_pages;
    // Covers both the -1 for no selection and a row beyond the document's pages.
    if (row < 0 || row >= static_cast<int>(pages.size()))
        return nullptr;
    return pages[static_cast<std::size_t>(row)].get();
}

void CBackgroundPageListDlg::OnPageSelected()
{
    // Emptied before the page is looked up, so targets of an earlier selection never remain when
    // none is selected now.
    m_ui->targetList->clear();
    const CBackgroundPage* page = SelectedPage();
    m_ui->renameButton->setEnabled(page != nullptr);
    if (!page) {
        m_ui->removeButton->setEnabled(false);
        m_ui->removeButton->setToolTip(QString());
        return;
    }
    for (const std::string& target : page->m_targets)
        m_ui->targetList->addItem(TextFromBytes(target));
    // Elements standing on the page would lose their background.
    const std::size_t users = FindElementsOnPage(m_document.Doc(), *page).size();
    // The tooltip is set along with the state, so a disabled button explains itself and an enabled
    // one loses the text of the page selected before.
    m_ui->removeButton->setEnabled(users == 0);
    m_ui->removeButton->setToolTip(
        users == 0  ? QString()
        : users == 1 ? tr("An element of the script shows this page, so it cannot be removed.")
                     : tr("%1 elements of the script show this page, so it cannot be removed.")
                           .arg(users));
}

void CBackgroundPageListDlg::OnAddPage()
{
    // A name in the list already adds nothing and stays in the field.
    CBackgroundPage* page = m_document.AddPage(m_ui->nameEdit->text().toUtf8().toStdString());
    if (!page)
        return;
    // The entry goes to the end, which fits row n to m_pages[n] only while AddPage appends as
    // well. No element can be expected to show a new page yet, so it normally appears in italics.
    AddPageItem(*page);
    // Clearing the field signals a text change, which disables Add again through the constructor's
    // lambda.
    m_ui->nameEdit->clear();
    m_ui->nameEdit->setFocus();
}

void CBackgroundPageListDlg::OnRemovePage()
{
    CBackgroundPage* page = SelectedPage();
    // Repeats the test behind the button's state, so a page in use is not removed even if this
    // slot is reached another way.
    if (!page || !FindElementsOnPage(m_document.Doc(), *page).empty())
        return;
    const QMessageBox::StandardButton answer = m_runner.Ask(
        this, windowTitle(),
        tr("Remove the page \"%1\"?").arg(TextFromBytes(page->m_strRef)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // The page pointer must not be used after this call. The list is rebuilt from the document,
    // which leaves nothing selected.
    m_document.RemovePage(*page);
    FillPages();
}

void CBackgroundPageListDlg::OnRenamePage()
{
    CBackgroundPage* page = SelectedPage();
    if (!page)
        return;
    CRenameDlg rename(this, tr("Rename Page"), TextFromBytes(page->m_strRef),
                      [this, page](const QString& name) {
                          return PageNameRefusal(m_document.Doc(), name.toUtf8().toStdString(), page);
                      });
    if (m_runner.Exec(rename) != QDialog::Accepted)
        return;
    // The dialog's check runs on the typed name, but the document's own answer counts: on a
    // refusal the entry keeps its old text.
    if (m_document.RenamePage(*page, rename.Name().toUtf8().toStdString()) != ENameRefusal::None)
        return;
    const int row = SelectedRow(*m_ui->pageList);
    // Only the text is replaced, so the row keeps its selection and any italic mark; renaming does
    // not change which elements show the page.
    m_ui->pageList->item(row)->setText(PageEntry(*page));
}
