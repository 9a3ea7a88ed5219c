#include "ui/ProblemsPanel.h"

#include <QCoreApplication>

#include <filesystem>
#include <utility>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "ui_ProblemsPanel.h"

namespace {

// The folder that page files are looked for in; none before the first save.
std::string ScriptFolder(const std::string& path)
{
    if (path.empty())
        return {};
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "./" : folder + '/';
}

}  // namespace

void CProblemsModel::SetProblems(std::vector<CProblem> problems)
{
    beginResetModel();
    m_problems = std::move(problems);
    endResetModel();
}

namespace {

// The core's template in the editor's language, its places filled in one
// pass so that an element's own text is never read for places.
QString ProblemLine(const CProblem& problem)
{
    const CProblemMessage message = ProblemMessage(problem);
    const QString pattern = QCoreApplication::translate("ScriptProblems", message.m_strTemplate.data());
    QString line;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const int place = i + 1 < pattern.size() && pattern[i] == '%' ? pattern[i + 1].digitValue() - 1 : -1;
        if (place >= 0 && place < static_cast<int>(message.m_arguments.size())) {
            line += TextFromBytes(message.m_arguments[static_cast<std::size_t>(place)]);
            ++i;
        } else {
            line += pattern[i];
        }
    }
    return line;
}

}  // namespace

int CProblemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_problems.size());
}

QVariant CProblemsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CProblem& problem = At(index.row());
    if (role == Qt::DisplayRole)
        return ProblemLine(problem);
    if (role == Qt::ToolTipRole)
        return TextFromBytes(std::string(ProblemId(problem.m_eKind)));
    return {};
}

CProblemsPanel::CProblemsPanel(CEditorDocument& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_ui(new Ui::ProblemsPanel), m_model(this)
{
    m_ui->setupUi(this);
    m_ui->list->setModel(&m_model);
    connect(m_ui->list, &QAbstractItemView::activated, this, &CProblemsPanel::OnActivated);
    FollowChanges();
    connect(&editor, &CEditorDocument::scriptChanged, this, &CProblemsPanel::RefreshIfShown);
    connect(&editor, &CEditorDocument::documentReplaced, this, &CProblemsPanel::RefreshIfShown);
    // Page files are looked for beside the script's file.
    connect(&editor, &CEditorDocument::pathChanged, this, &CProblemsPanel::RefreshIfShown);
    // The rows point into the script that is about to go.
    connect(&editor, &CEditorDocument::aboutToReplace, this, [this] {
        m_model.SetProblems({});
        m_index.Forget();
    });
}

// The index follows every change, shown or not, so that a panel shown
// again catches up at once.
void CProblemsPanel::FollowChanges()
{
    CEditorDocument* editor = &m_editor;
    connect(editor, &CEditorDocument::elementInserted, this,
            [this](CSeqTag* sequence, std::size_t index) { m_index.Inserted(*sequence, index); });
    connect(editor, &CEditorDocument::elementAboutToBeRemoved, this,
            [this](CSeqTag* sequence, std::size_t index) { m_index.AboutToRemove(*sequence, index); });
    connect(editor, &CEditorDocument::elementChanged, this, [this](CTag* element) { m_index.Changed(*element); });
    connect(editor, &CEditorDocument::labelsChanged, this, [this] { m_index.LabelsChanged(); });
    // Agents, pages and spots coming or going may change any element's
    // problems; their names and settings only the lines' texts, which are
    // made when shown.
    const auto forget = [this] { m_index.Forget(); };
    for (const auto signal : {&CEditorDocument::agentAdded, &CEditorDocument::agentRemoved})
        connect(editor, signal, this, forget);
    for (const auto signal : {&CEditorDocument::pageAdded, &CEditorDocument::pageRemoved})
        connect(editor, signal, this, forget);
    for (const auto signal : {&CEditorDocument::spotAdded, &CEditorDocument::spotRemoved})
        connect(editor, signal, this, forget);
    connect(editor, &CEditorDocument::documentReplaced, this, forget);
}

CProblemsPanel::~CProblemsPanel() { delete m_ui; }

void CProblemsPanel::Refresh()
{
    m_model.SetProblems(m_index.Find(m_editor.Doc(), ScriptFolder(m_editor.Path())));
    const int count = m_model.rowCount();
    m_ui->summary->setText(count == 0 ? tr("No problems") : count == 1 ? tr("1 problem") : tr("%1 problems").arg(count));
}

// A hidden panel catches up when it is shown.
void CProblemsPanel::RefreshIfShown()
{
    if (isVisible())
        Refresh();
}

void CProblemsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refresh();
}

void CProblemsPanel::OnActivated(const QModelIndex& index)
{
    if (const CTag* element = m_model.At(index.row()).m_pElement)
        emit elementChosen(element);
}
