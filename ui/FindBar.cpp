/*
 * Finds text in the script, marks the boxes that hold it and replaces it there. Search fills
 * m_result from the fields of the bar and hands its elements to the overlay; stepping and
 * replacing then work from that stored result. Replacing has two phases: all hits are planned and
 * checked first, and the document is touched once the whole plan has passed. The result holds
 * pointers into the document, so it is emptied before the document is replaced and found again
 * after a script change.
 */
#include "ui/FindBar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QUndoStack>
#include <algorithm>
#include <unordered_set>

#include "dialogs/FieldRules.h"
#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "editing/NameRefusalText.h"
#include "editing/RecordRenames.h"
#include "editing/commands/ReplaceTextCommand.h"
#include "model/ControlTags.h"
#include "model/KorvelDoc.h"
#include "ui/KorvelView.h"
#include "ui_FindBar.h"

// Marks the matching boxes over the canvas. It lies on the canvas part of
// the view, lets every mouse event through, and draws after the view from
// the zones of the view's latest layout.
class CFindMarks : public QWidget {
public:
    explicit CFindMarks(CKorvelView& view) : QWidget(&view), m_view(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // A child widget is not told when its parent is resized, so the overlay watches the view's
        // events.
        view.installEventFilter(this);
        connect(&view, &CKorvelView::panelShownChanged, this, [this] { Follow(); });
        Follow();
    }

    void Mark(const std::vector<CTag*>& elements)
    {
        // Painting tests each zone of the layout against this set, so a lookup must be cheap. The
        // pointers are compared here and not followed.
        m_marked = std::unordered_set<const CTag*>(elements.begin(), elements.end());
        setVisible(!m_marked.empty());
        Follow();
        update();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Follow();
        // The event is only observed; returning true would keep the resize from the view.
        return false;
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(230, 140, 0), 2));
        painter.setBrush(QColor(255, 210, 0, 60));
        const QRect exposed = event->rect();
        for (const CHitZone& zone : m_view.Frame().m_zones.Zones()) {
            if (!m_marked.count(zone.m_pElement))
                continue;
            // The zone goes to view coordinates and then, by -pos(), to those of the overlay. With
            // the overlay at x 200, a box at x 250 of the view lies at 50 and its mark starts at
            // 47, after growing by 3 pixels on each side.
            const QRect box = m_view.ToWidget(zone.Rect()).translated(-pos()).adjusted(-3, -3, 3, 3);
            if (box.intersects(exposed))
                painter.drawRoundedRect(box, 3, 3);
        }
    }

private:
    void Follow()
    {
        setGeometry(m_view.CanvasRect());
        raise();
    }

    CKorvelView& m_view;
    std::unordered_set<const CTag*> m_marked;
};

namespace {

// What the dialog of the field would say about the new text.
QString Refusal(ESearchField kind, const QString& text)
{
    // An empty text is refused for all kinds, before the rule of the field is asked. An empty
    // result means the text is accepted.
    if (text.isEmpty())
        return QObject::tr("It cannot be empty.");
    switch (kind) {
    case ESearchField::Sentence: return FieldRules::Sentence(text);
    case ESearchField::Emotion: return FieldRules::EmotionName(text);
    default: return FieldRules::AttributeText(text);
    }
}

QString FieldName(ESearchField kind)
{
    switch (kind) {
    case ESearchField::Sentence: return QObject::tr("A sentence");
    case ESearchField::Act: return QObject::tr("An act's animation");
    case ESearchField::Emotion: return QObject::tr("An emotion name");
    case ESearchField::Target: return QObject::tr("A target");
    case ESearchField::Value: return QObject::tr("A value");
    case ESearchField::Label: return QObject::tr("A label");
    default: return QObject::tr("A name");
    }
}

QString Matches(std::size_t count)
{
    return count == 1 ? QObject::tr("1 match") : QObject::tr("%1 matches").arg(count);
}

QString Boxes(std::size_t count)
{
    return count == 1 ? QObject::tr("1 box") : QObject::tr("%1 boxes").arg(count);
}

// An agent, spot or page name found on an element renames the record:
// every element that uses it follows. Why not, when the name is refused.
std::optional<QString> PlanRename(CRecordRenames& renames, const CSearchField& field,
                                  const CTextMatcher& matcher, const QString& replacement)
{
    using EKind = CRecordRenames::EKind;
    // No value comes back in three cases: the field is not a record name, the name stays the same,
    // or the rename was accepted and now waits in `renames`. A returned text is always a refusal.
    std::optional<EKind> kind;
    switch (field.m_eKind) {
    case ESearchField::Agent: kind = EKind::Agent; break;
    case ESearchField::Spot: kind = EKind::Spot; break;
    case ESearchField::Page: kind = EKind::Page; break;
    default: return std::nullopt;
    }
    const QString before = TextFromBytes(std::string(field.m_text));
    const QString after = matcher.Replaced(before, replacement);
    if (after == before)
        return std::nullopt;
    // The old name is passed as the bytes the script holds, not as text converted back and forth.
    const ENameRefusal refusal =
        renames.Plan(*kind, std::string(field.m_text), after.toUtf8().toStdString());
    if (refusal == ENameRefusal::None)
        return std::nullopt;
    // One arg call with all three texts fills the places at once, so a "%1" typed by the user is
    // not taken for a placeholder.
    return QObject::tr("Nothing was replaced. %1 would read \"%2\": %3")
        .arg(FieldName(field.m_eKind), after, NameRefusalText(refusal, after));
}

// An accepted replacement that waits until the other hits have passed. The text is the whole new
// content of the field in bytes, not just the part that matched.
struct CPlannedChange {
    CSearchField m_field;
    std::string m_strText;
};

// Label names after the planned changes, with the first one that two
// labels would share.
std::optional<QString> SharedLabelName(const CKorvelDoc& doc, const std::vector<CPlannedChange>& changes)
{
    // The names of all labels as they would read with every change made. Labels "a1" and "b1" with
    // "a" replaced by "b" give "b1" twice, which neither change shows alone.
    QStringList names;
    for (const CLabelTag* label : doc.m_labels) {
        std::string name = label->m_strId;
        for (const CPlannedChange& change : changes)
            if (change.m_field.m_pHolder == label && change.m_field.m_eKind == ESearchField::Label)
                name = change.m_strText;
        names << TextFromBytes(name);
    }
    // Only changed labels are tested, so a duplicate that was there before does not block a
    // replacement elsewhere. A name counts itself once, hence the test for more than one.
    for (const CPlannedChange& change : changes) {
        if (change.m_field.m_eKind != ESearchField::Label)
            continue;
        const QString name = TextFromBytes(change.m_strText);
        if (names.count(name) > 1)
            return name;
    }
    return std::nullopt;
}

}  // namespace

CFindBar::CFindBar(CKorvelView& view, CEditorDocument& editor, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::FindBar>()), m_view(view), m_editor(editor),
      m_pMarks(new CFindMarks(view))
{
    m_ui->setupUi(this);
    m_ui->reasonLabel->hide();
    hide();

    connect(m_ui->findEdit, &QLineEdit::textChanged, this, [this] {
        // The position belongs to the boxes of the old search text. The option boxes below search
        // again without dropping it.
        m_current.reset();
        Search();
    });
    for (QCheckBox* option : {m_ui->matchCaseBox, m_ui->wholeWordBox, m_ui->regularExpressionBox})
        connect(option, &QCheckBox::toggled, this, &CFindBar::Search);
    connect(m_ui->findEdit, &QLineEdit::returnPressed, this, &CFindBar::FindNext);
    connect(m_ui->nextButton, &QToolButton::clicked, this, &CFindBar::FindNext);
    connect(m_ui->previousButton, &QToolButton::clicked, this, &CFindBar::FindPrevious);
    connect(m_ui->replaceButton, &QPushButton::clicked, this, &CFindBar::Replace);
    connect(m_ui->replaceAllButton, &QPushButton::clicked, this, &CFindBar::ReplaceAll);
    connect(m_ui->closeButton, &QToolButton::clicked, this, &CFindBar::Close);
    // A refusal speaks about the old replacement text, so it goes as soon as that text is edited.
    connect(m_ui->replaceEdit, &QLineEdit::textChanged, this, [this] { ShowReason({}); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &CFindBar::Close);
    // Limits the key to the time the focus is inside the bar; elsewhere eventFilter handles
    // Escape.
    escape->setContext(Qt::WidgetWithChildrenShortcut);

    // The results point into the script: every change finds again.
    connect(&editor, &CEditorDocument::scriptChanged, this, [this] {
        if (isVisible())
            Search();
    });
    // Must run before the old document goes, since m_result and the marks point to its elements.
    connect(&editor, &CEditorDocument::aboutToReplace, this, &CFindBar::Forget);
    connect(&editor, &CEditorDocument::documentReplaced, this, [this] {
        if (isVisible())
            Search();
    });
}

// Defined here because the unique_ptr needs the complete Ui::FindBar to delete it.
CFindBar::~CFindBar() = default;

// May be called while the bar is already open: Qt does not register the same filter object twice.
// The search at the end is needed because script changes are ignored while the bar is hidden.
void CFindBar::Open()
{
    // An Escape that the view below leaves alone (no drag to put back)
    // comes up to the area that holds the bar and the views.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    show();
    m_ui->findEdit->setFocus(Qt::ShortcutFocusReason);
    m_ui->findEdit->selectAll();
    Search();
}

bool CFindBar::eventFilter(QObject* watched, QEvent* event)
{
    // The filter stays installed after Close, so the visibility test lets Escape through while the
    // bar is hidden.
    if (event->type() == QEvent::KeyPress && isVisible() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CFindBar::Close()
{
    hide();
    Forget();
    m_view.setFocus(Qt::OtherFocusReason);
}

// Built anew from the fields at each use, so searching and replacing follow the same text and
// options.
CTextMatcher CFindBar::Matcher() const
{
    CFindOptions options;
    options.m_bMatchCase = m_ui->matchCaseBox->isChecked();
    options.m_bWholeWord = m_ui->wholeWordBox->isChecked();
    options.m_bRegularExpression = m_ui->regularExpressionBox->isChecked();
    return CTextMatcher(m_ui->findEdit->text(), options);
}

void CFindBar::Search()
{
    const CTextMatcher matcher = Matcher();
    // A matcher that cannot find gives an empty result, which also clears the marks. m_current is
    // kept on purpose: Step needs it after a replacement.
    m_result = matcher.Finds() ? SearchScript(m_editor.Doc().m_root, matcher.Counter()) : CSearchResult{};
    m_pMarks->Mark(m_result.m_elements);
    ShowReason(matcher.Error());
    ShowCount();
}

void CFindBar::Forget()
{
    m_result = {};
    m_current.reset();
    m_pMarks->Mark({});
}

// Shows "Box 2 of 5 (7 matches)" while the box last stepped to is still the selected one, and "7
// matches in 5 boxes" once the selection has moved elsewhere.
void CFindBar::ShowCount()
{
    const std::size_t boxes = m_result.m_elements.size();
    QString text;
    if (m_ui->findEdit->text().isEmpty())
        text.clear();
    else if (boxes == 0)
        text = tr("No matches");
    else if (m_current && *m_current < boxes && m_result.m_elements[*m_current] == m_view.SelectedElement())
        text = tr("Box %1 of %2 (%3)").arg(*m_current + 1).arg(boxes).arg(Matches(m_result.m_nMatches));
    else
        text = tr("%1 in %2").arg(Matches(m_result.m_nMatches), Boxes(boxes));
    m_ui->countLabel->setText(text);
}

void CFindBar::ShowReason(const QString& reason)
{
    m_ui->reasonLabel->setText(reason);
    m_ui->reasonLabel->setVisible(!reason.isEmpty());
}

void CFindBar::Step(int direction)
{
    // Open also searches, so the step can go on at once with the text left in the field.
    if (!isVisible()) {
        Open();
        if (m_ui->findEdit->text().isEmpty())
            return;
    }
    const std::vector<CTag*>& boxes = m_result.m_elements;
    if (boxes.empty()) {
        ShowCount();
        return;
    }
    const std::size_t count = boxes.size();
    const auto selected = std::find(boxes.begin(), boxes.end(), m_view.SelectedElement());
    std::size_t next;
    // Adding count before the direction keeps a step back from going below zero: of 5 boxes, 0 + 5
    // - 1 gives 4, and forward from the last, 4 + 5 + 1 wraps to 0. In the next branch, position 2
    // with 4 boxes left stays 2 going forward and becomes 1 going back.
    if (selected != boxes.end())
        next = (std::size_t(selected - boxes.begin()) + count + direction) % count;
    else if (m_current)   // the box it stood on stopped matching: its follower took its place
        next = direction > 0 ? *m_current % count : (*m_current + count - 1) % count;
    else
        next = direction > 0 ? 0 : count - 1;
    m_current = next;
    m_view.SelectAndReveal(*boxes[next]);
    // Comes after both the position and the selection are set, since the count text compares the
    // two.
    ShowCount();
}

void CFindBar::Replace()
{
    CTag* selected = m_view.SelectedElement();
    std::vector<CSearchHit> hits;
    for (const CSearchHit& hit : m_result.m_hits)
        if (hit.m_field.m_pElement == selected)
            hits.push_back(hit);
    // With no match in the selected box, Replace only moves to the next one; pressing it again
    // then replaces there.
    if (hits.empty()) {
        FindNext();
        return;
    }
    if (const std::optional<QString> refusal = ReplaceIn(hits, tr("Replace"))) {
        ShowReason(*refusal);
        return;
    }
    FindNext();
}

void CFindBar::ReplaceAll()
{
    if (const std::optional<QString> refusal = ReplaceIn(m_result.m_hits, tr("Replace All")))
        ShowReason(*refusal);
}

// Returns a refusal before anything is pushed, so one bad hit among many leaves the document as it
// was. No value means success, or that there was no usable search text or no hit.
std::optional<QString> CFindBar::ReplaceIn(const std::vector<CSearchHit>& hits, const QString& undoText)
{
    const CTextMatcher matcher = Matcher();
    if (!matcher.Finds() || hits.empty())
        return std::nullopt;
    const QString replacement = m_ui->replaceEdit->text();
    std::vector<CPlannedChange> changes;
    CRecordRenames renames(m_editor.Doc());
    for (const CSearchHit& hit : hits) {
        const CSearchField& field = hit.m_field;
        if (const std::optional<QString> refusal = PlanRename(renames, field, matcher, replacement))
            return refusal;
        if (!IsReplaceable(field.m_eKind))
            continue;
        const std::string original(field.m_text);
        const QString before = TextFromBytes(original);
        const QString after = matcher.Replaced(before, replacement);
        // Replacing "cat" by "cat" plans no change and so adds no command.
        if (after == before)
            continue;
        QString refusal = Refusal(field.m_eKind, after);
        // Takes the original bytes along, as the new text has to fit with them. When the field's
        // own rule refuses too, its reason is the one shown.
        const std::optional<std::string> bytes = BytesLike(original, after);
        if (refusal.isEmpty() && !bytes)
            refusal = tr("Its characters cannot be kept beside the text's own.");
        if (!refusal.isEmpty())
            return tr("Nothing was replaced. %1 would read \"%2\": %3").arg(FieldName(field.m_eKind), after, refusal);
        changes.push_back({field, *bytes});
    }
    if (changes.empty() && renames.IsEmpty())
        return tr("Nothing to replace here: the label a go-to jumps to is changed where it is "
                  "kept.");
    // Can be checked only now, when all label changes are known: two new names may each be valid
    // and still be equal.
    if (const std::optional<QString> shared = SharedLabelName(m_editor.Doc(), changes))
        return tr("Nothing was replaced. A label would read \"%1\": already used").arg(*shared);

    ShowReason({});
    // From here on `hits` must not be read: ReplaceAll passes m_result.m_hits itself, and a script
    // change signalled by a command makes Search assign m_result anew. The plan holds its own
    // copies.
    m_editor.BeginMacro(undoText);
    for (CPlannedChange& change : changes)
        m_editor.Push(new CReplaceTextCommand(m_editor, change.m_field, std::move(change.m_strText)));
    // Inside the macro, so that one undo takes back the renames together with the replaced texts.
    renames.Apply(m_editor);
    m_editor.EndMacro();
    return std::nullopt;
}
