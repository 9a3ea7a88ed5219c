/*
 * The dialog edits one speech: its agent and an ordered sequence of content elements shown as list
 * lines. Line n of the list stands for element n of the sequence, and one empty line closes the
 * list, so the list is one longer than the sequence. Inserting, deleting, moving and correcting in
 * place change both sides together, which lets a row number serve as an index into the elements.
 * After a structural change UpdateButtons works out again what the current line allows. The
 * changes go to the working element reached through Work and Content.
 */
#include "dialogs/SpeakDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include "dialogs/EmotionDlg.h"
#include "dialogs/FieldRules.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "model/AgentSystem.h"
#include "textio/Ascii.h"
#include "ui_SpeakDlg.h"

namespace {

// One list line: the element's information text on one line.
QString LineOf(const CTag& element)
{
    // The CR LF pair is replaced as a unit, so a line break becomes one blank and not two.
    return TextFromBytes(element.GetInfo()).replace("\r\n", " ");
}

// The file keeps a sentence without the blanks around it, and one of
// blanks only not at all.
std::string SentenceAsSaved(const QString& text)
{
    // The std::string is built while the temporary from toStdString still exists, so the result
    // owns its bytes.
    return std::string(TrimAscii(text.toStdString()));
}

// An empty result means no objection. Empty input skips the test for blanks, so an untouched field
// does not get that message; the guard's condition in the constructor deals with it.
QString SentenceRefusal(const QString& text)
{
    if (!text.isEmpty() && SentenceAsSaved(text).empty())
        return QObject::tr("A sentence of blanks only cannot be saved.");
    return FieldRules::Sentence(text);
}

// Edits a sentence line as its bare text: the line shows "SENTENCE: " and
// the text, the editor only the text. A sentence cannot hold "<", and a
// line edit no line break.
class CSentenceDelegate : public QStyledItemDelegate {
public:
    using TextAt = std::function<bool(int, QString*)>;
    using Commit = std::function<void(int, const QString&)>;

    // The delegate knows rows, not elements: textAt fetches the bare text for a row and returns
    // false when the row has none, and commit hands the corrected text back to the dialog.
    CSentenceDelegate(QObject* parent, TextAt textAt, Commit commit)
        : QStyledItemDelegate(parent), m_textAt(std::move(textAt)), m_commit(std::move(commit))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("sentenceInPlace"));
        // The validator matches the whole text, so a "<" is turned away wherever it stands. As a
        // child of the editor it goes away with it.
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^<]*")), editor));
        return editor;
    }

    // The base class would load the displayed line, prefix included, and the prefix would then
    // become part of the sentence.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QString text;
        if (m_textAt(index.row(), &text))
            static_cast<QLineEdit*>(editor)->setText(text);
    }

    // The item model is left alone on purpose: ReplaceSentence may refuse the text, and when it
    // accepts, it rebuilds the line with its prefix.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        m_commit(index.row(), static_cast<QLineEdit*>(editor)->text());
    }

private:
    TextAt m_textAt;
    Commit m_commit;
};

}  // namespace

CSpeakDlg::CSpeakDlg(QWidget* parent, const CSpeakTag& element, CKorvelDoc& doc,
                     CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::SpeakDlg)
{
    m_ui->setupUi(this);
    setWindowTitle(TextFromBytes(element.m_strName) + tr(" Settings"));
    OkButton()->setText(tr("Ok"));
    // Digits only, so no minus sign can be entered, but the length is open; the upper limit is
    // checked in OnNewBalloon.
    m_ui->msEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_ui->msEdit));
    m_ui->addVariableTextButton->setEnabled(false);
    m_ui->addVariableTextButton->setToolTip(
        tr("Variable texts are not supported: a script file cannot hold one."));

    const CSpeakTag& speak = Work<CSpeakTag>();
    FillAgents(m_ui->agentCombo);
    SelectAgent(m_ui->agentCombo, speak.m_pAgent);
    for (const auto& content : speak.m_content.m_elements)
        m_ui->contentList->addItem(LineOf(*content));
    m_ui->contentList->addItem(QString());
    // The empty last line, where new content goes, still has a name to announce.
    m_ui->contentList->item(m_ui->contentList->count() - 1)
        ->setData(Qt::AccessibleTextRole, tr("End of the speech"));
    // List items are not editable by default. SentenceAt is false for the closing line as well,
    // because its row equals the number of elements, so that line stays read-only.
    for (int row = 0; row < m_ui->contentList->count(); ++row)
        if (SentenceAt(row, nullptr))
            m_ui->contentList->item(row)->setFlags(m_ui->contentList->item(row)->flags() |
                                                   Qt::ItemIsEditable);
    m_ui->contentList->setEditTriggers(QAbstractItemView::DoubleClicked |
                                       QAbstractItemView::EditKeyPressed);
    // setItemDelegate does not take ownership, so the list is given as the delegate's parent to
    // delete it.
    m_ui->contentList->setItemDelegate(new CSentenceDelegate(
        m_ui->contentList, [this](int row, QString* text) { return SentenceAt(row, text); },
        [this](int row, const QString& text) { ReplaceSentence(row, text); }));
    // Starting on the closing line makes the first additions append to the speech.
    m_ui->contentList->setCurrentRow(m_ui->contentList->count() - 1);
    m_ui->sentenceEdit->setFocus();

    m_pSentenceGuard = new CFieldGuard(m_ui->addSentenceButton, this);
    m_pSentenceGuard->Watch(m_ui->sentenceEdit, m_ui->sentenceRefusal, SentenceRefusal);
    m_pSentenceGuard->SetCondition([this] { return !m_ui->sentenceEdit->text().isEmpty(); });
    // The signals are connected further down, so selecting the row above has not run this yet.
    UpdateButtons();

    // activated is sent for a choice by the user and not for a change made by code.
    connect(m_ui->agentCombo, &QComboBox::activated, this, &CSpeakDlg::OnAgentChosen);
    connect(m_ui->contentList, &QListWidget::currentRowChanged, this, &CSpeakDlg::UpdateButtons);
    connect(m_ui->addSentenceButton, &QPushButton::clicked, this, &CSpeakDlg::OnAddSentence);
    connect(m_ui->msEdit, &QLineEdit::textChanged, this, &CSpeakDlg::OnMsChanged);
    connect(m_ui->newBalloonButton, &QPushButton::clicked, this, &CSpeakDlg::OnNewBalloon);
    connect(m_ui->addEmotionButton, &QPushButton::clicked, this, &CSpeakDlg::OnAddEmotion);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &CSpeakDlg::OnDelete);
    connect(m_ui->moveUpButton, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_ui->moveDownButton, &QPushButton::clicked, this, [this] { OnMove(+1); });
}

// Defaulted here because unique_ptr needs the complete Ui::SpeakDlg to delete it, and the header
// only declares that type.
CSpeakDlg::~CSpeakDlg() = default;

QAbstractButton* CSpeakDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

// With two elements and the closing line, row 2, selected, the new element gets index 2, its line
// row 2, and the selection moves to row 3, again the closing line. Repeated additions therefore
// keep their order. Without a current line the row is -1, and the element goes to the front.
void CSpeakDlg::InsertContent(std::unique_ptr<CTag> element)
{
    const int row = std::max(0, m_ui->contentList->currentRow());
    // The line and the kind are read now, because the std::move below leaves `element` null.
    const QString line = LineOf(*element);
    const bool sentence = element->Kind() == EElementKind::Content;
    element->m_pParent = &Content();
    Content().m_elements.insert(Content().m_elements.begin() + row, std::move(element));
    m_ui->contentList->insertItem(row, line);
    if (sentence)
        m_ui->contentList->item(row)->setFlags(m_ui->contentList->item(row)->flags() |
                                               Qt::ItemIsEditable);
    m_ui->contentList->setCurrentRow(row + 1);
    // Inserting a line above the current one already shifts it, so setCurrentRow may find nothing
    // to change and send no signal; hence the direct call.
    UpdateButtons();
}

// With three elements `last` is 3: row 0 can be deleted or moved down, row 2 deleted or moved up,
// and row 3, the closing line, neither. Ok needs at least one element.
void CSpeakDlg::UpdateButtons()
{
    const int row = m_ui->contentList->currentRow();
    const int last = m_ui->contentList->count() - 1;   // the empty line
    m_ui->deleteButton->setEnabled(row >= 0 && row < last);
    m_ui->moveUpButton->setEnabled(row > 0 && row < last);
    m_ui->moveDownButton->setEnabled(row >= 0 && row < last - 1);
    OkButton()->setEnabled(!Content().m_elements.empty());
}

void CSpeakDlg::OnAgentChosen(int index)
{
    Work<CSpeakTag>().m_pAgent = AgentWithId(m_ui->agentCombo->itemText(index));
}

void CSpeakDlg::OnAddSentence()
{
    // This goes by the state of the button handed to m_pSentenceGuard and does not test the text
    // again.
    if (!m_ui->addSentenceButton->isEnabled())
        return;
    auto sentence = std::make_unique<CContentTag>();
    sentence->m_strText = SentenceAsSaved(m_ui->sentenceEdit->text());
    InsertContent(std::move(sentence));
    m_ui->sentenceEdit->clear();
    m_ui->sentenceEdit->setFocus();
}

void CSpeakDlg::OnMsChanged(const QString& text)
{
    // Empty text and numbers too large for 64 bits convert to 0 and read "New Balloon". The wide
    // type lets 3000000000, too large for an int, still count as a pause, although adding it is
    // then refused.
    m_ui->newBalloonButton->setText(text.toLongLong() > 0 ? tr("Add Pause") : tr("New Balloon"));
}

void CSpeakDlg::OnNewBalloon()
{
    // Only the balloon takes the milliseconds, so only it checks them.
    const QString refusal = RangeRefusal(m_ui->msEdit->text(), 0, kMaxPause);
    if (!refusal.isEmpty()) {
        m_runner.Message(this, tr("Korvel"), refusal);
        m_ui->msEdit->setFocus();
        m_ui->msEdit->selectAll();
        return;
    }
    auto balloon = std::make_unique<CNewBalloonTag>();
    balloon->m_nPause = m_ui->msEdit->text().toInt();
    InsertContent(std::move(balloon));
}

void CSpeakDlg::OnAddEmotion()
{
    // The emotion dialog edits its own working element, and a clone of that goes into the speech,
    // so cancelling leaves the content untouched.
    CEmotionTag emotion;
    // An emotion inside a speech is first of all the speaker's.
    CEmotionDlg dialog(this, emotion, m_doc, m_runner, Work<CSpeakTag>().m_pAgent);
    if (m_runner.Exec(dialog) != QDialog::Accepted || !dialog.CanConfirm())
        return;
    InsertContent(dialog.Working().Clone());
}

void CSpeakDlg::OnDelete()
{
    const int row = m_ui->contentList->currentRow();
    if (row < 0 || row >= m_ui->contentList->count() - 1)
        return;
    Content().m_elements.erase(Content().m_elements.begin() + row);
    // takeItem hands the item over to the caller, who has to delete it.
    delete m_ui->contentList->takeItem(row);
    // The same row now holds the following element, or the closing line if the last element went.
    m_ui->contentList->setCurrentRow(std::min(row, m_ui->contentList->count() - 1));
    UpdateButtons();
}

void CSpeakDlg::OnMove(int step)
{
    const int row = m_ui->contentList->currentRow();
    const int other = row + step;
    const int last = m_ui->contentList->count() - 1;
    // Both places must hold elements. With `last` at 3, moving row 2 down gives `other` 3 and
    // stops, so the closing line stays at the end.
    if (row < 0 || row >= last || other < 0 || other >= last)
        return;
    auto& elements = Content().m_elements;
    std::swap(elements[static_cast<std::size_t>(row)], elements[static_cast<std::size_t>(other)]);
    // The same item is put back, so its editable flag travels with it. As the two rows are
    // neighbours, `other` is the right place in either direction, even with one line taken out.
    QListWidgetItem* moved = m_ui->contentList->takeItem(row);
    m_ui->contentList->insertItem(other, moved);
    m_ui->contentList->setCurrentRow(other);
    UpdateButtons();
}

// The closing line and rows out of range give false. `text` may be null when only the kind
// matters, and it is written only for a sentence.
bool CSpeakDlg::SentenceAt(int row, QString* text) const
{
    const auto& elements = static_cast<const CSpeakTag&>(Working()).m_content.m_elements;
    if (row < 0 || row >= static_cast<int>(elements.size()))
        return false;
    const CTag& element = *elements[static_cast<std::size_t>(row)];
    if (element.Kind() != EElementKind::Content)
        return false;
    if (text)
        *text = TextFromBytes(static_cast<const CContentTag&>(element).m_strText);
    return true;
}

// Refused text is dropped without a message, and the element and its line stay as they were.
// SentenceAt also vouches for the index and for the cast to CContentTag below.
void CSpeakDlg::ReplaceSentence(int row, const QString& text)
{
    const std::string saved = SentenceAsSaved(text);
    if (!SentenceAt(row, nullptr) || saved.empty() || !SentenceRefusal(text).isEmpty())
        return;
    CTag& element = *Content().m_elements[static_cast<std::size_t>(row)];
    static_cast<CContentTag&>(element).m_strText = saved;
    m_ui->contentList->item(row)->setText(LineOf(element));
}
