/*
 * Fills a table with one row per page variable the script reads: its name, its value in the
 * running page and its value at every start. Document changes and showing the panel rebuild the
 * rows through Refresh, while a timer polls the page through ReadValues, whose answer reaches
 * ShowValues later. Typed cells go back to the session through OnItemChanged. Since writing a cell
 * raises the same signal as typing into it, m_bFilling must be set around each write made here.
 */
#include "ui/PageVariablesPanel.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidgetItem>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "generator/PreviewPage.h"
#include "model/KorvelDoc.h"
#include "ui/PreviewSession.h"
#include "ui_PageVariablesPanel.h"

namespace {

constexpr int kReadInterval = 250;   // ms: "live" to the eye, cheap for the page

}  // namespace

CPageVariablesPanel::CPageVariablesPanel(CEditorDocument& editor, CPreviewSession& session, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_session(session), m_ui(new Ui::PageVariablesPanel)
{
    m_ui->setupUi(this);
    m_ui->table->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::ResizeToContents);
    m_reading.setInterval(kReadInterval);
    connect(&m_reading, &QTimer::timeout, this, &CPageVariablesPanel::ReadValues);
    connect(m_ui->table, &QTableWidget::cellChanged, this, &CPageVariablesPanel::OnItemChanged);
    connect(&m_editor, &CEditorDocument::scriptChanged, this, &CPageVariablesPanel::Refresh);
    connect(&m_editor, &CEditorDocument::documentReplaced, this, &CPageVariablesPanel::Refresh);
    connect(&m_editor, &CEditorDocument::pathChanged, this, &CPageVariablesPanel::Refresh);
    connect(&m_session, &CPreviewSession::started, this, &CPageVariablesPanel::ReadValues);
    Refresh();
}

CPageVariablesPanel::~CPageVariablesPanel() { delete m_ui; }

void CPageVariablesPanel::Refresh()
{
    // A hidden panel skips the work and may hold old names; showEvent calls this again, so nothing
    // is lost.
    if (!isVisible())
        return;
    QStringList names;
    for (const std::string& name : PageVariablesRead(m_editor.Doc().m_root))
        names << TextFromBytes(name);
    const QMap<QString, QString> initial = m_session.InitialValues();
    m_bFilling = true;
    // The rows and m_names change together, so each name has its three cells when an answer is
    // shown. An unchanged list keeps its cells, and with them the selection.
    if (names != m_names) {
        m_names = names;
        m_ui->table->setRowCount(static_cast<int>(m_names.size()));
        for (int row = 0; row < m_names.size(); ++row) {
            auto* name = new QTableWidgetItem(m_names[row]);
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_ui->table->setItem(row, kName, name);
            m_ui->table->setItem(row, kInPage, new QTableWidgetItem);
            m_ui->table->setItem(row, kAtStart, new QTableWidgetItem);
        }
    }
    for (int row = 0; row < m_names.size(); ++row)
        m_ui->table->item(row, kAtStart)->setText(initial.value(m_names[row]));
    m_bFilling = false;
    UpdateSummary();
    ReadValues();
}

void CPageVariablesPanel::ReadValues()
{
    if (!m_session.Running() || m_names.isEmpty())
        return;
    m_session.ReadPageVariables(m_names, [this](const QMap<QString, QString>& values) { ShowValues(values); });
}

// The answer may belong to an older list of names, so values are looked up by name rather than by
// position; a name without a value gets an empty cell.
void CPageVariablesPanel::ShowValues(const QMap<QString, QString>& values)
{
    // The author's typing wins over the page until it is entered.
    const bool editing = m_ui->table->viewport()->isAncestorOf(QApplication::focusWidget());
    m_bFilling = true;
    for (int row = 0; row < m_names.size(); ++row) {
        QTableWidgetItem* item = m_ui->table->item(row, kInPage);
        if (editing && m_ui->table->currentItem() == item)
            continue;
        item->setText(values.value(m_names[row]));
    }
    m_bFilling = false;
}

void CPageVariablesPanel::OnItemChanged(int row, int column)
{
    // Without the m_bFilling test, each polled value would be sent back to the page as if it had
    // been typed.
    if (m_bFilling || row < 0 || row >= m_names.size())
        return;
    const QString value = m_ui->table->item(row, column)->text().trimmed();
    if (column == kInPage) {
        m_session.SetPageVariable(m_names[row], value);
        // Shows what the page made of the value. An empty text sets nothing, so in a running
        // preview this read brings the old value back.
        ReadValues();
    } else if (column == kAtStart) {
        m_session.SetInitialValue(m_names[row], value);
    }
}

void CPageVariablesPanel::UpdateSummary()
{
    m_ui->summary->setText(m_names.isEmpty() ? tr("The script reads no page variable.")
                                             : tr("%n variable(s) read by the script", nullptr,
                                                  static_cast<int>(m_names.size())));
}

void CPageVariablesPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refresh();
    // Polling lasts from here to hideEvent, so a closed panel costs the page nothing.
    m_reading.start();
}

void CPageVariablesPanel::hideEvent(QHideEvent* event)
{
    m_reading.stop();
    QWidget::hideEvent(event);
}
