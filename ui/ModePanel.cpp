#include "ui/ModePanel.h"

#include <algorithm>

#include <QMenu>
#include <QProxyStyle>
#include <QStyleOption>

#include "editing/ByteText.h"
#include "model/Placement.h"
#include "ui/ModeCursors.h"
#include "ui_ModePanel.h"

namespace {

// The panel's layout in dialog units, converted with the panel's font.
constexpr int kWidthUnits = 178;
constexpr int kHeightUnits = 291;

// The record after (`step` 1) or before (-1) `current` in `records`, the
// first or last when `current` is none or gone, null when there is none.
template <class T>
T* StepRecord(const std::vector<std::unique_ptr<T>>& records, const T* current, int step)
{
    // Guards front() and back() as well as the remainder by count below.
    if (records.empty())
        return nullptr;
    // Only addresses are compared, so a `current` whose record has left the list is simply not
    // found.
    const auto found = std::find_if(records.begin(), records.end(),
                                    [current](const auto& record) { return record.get() == current; });
    const int count = static_cast<int>(records.size());
    if (!current || found == records.end())
        return (step > 0 ? records.front() : records.back()).get();
    const int index = static_cast<int>(found - records.begin());
    // The remainder of a negative number is negative in C++, hence the added count. With 3
    // records, stepping back from index 0 gives -1, then 2, the last; stepping on from 2 gives 0.
    return records[static_cast<std::size_t>(((index + step) % count + count) % count)].get();
}

// `current` when the document still holds it, else its first record or null.
template <class T>
T* KeptOrFirst(const std::vector<std::unique_ptr<T>>& records, const T* current)
{
    for (const auto& record : records) {
        if (record.get() == current)
            return record.get();
    }
    return records.empty() ? nullptr : records.front().get();
}

template <class T>
T* FirstOf(const std::vector<std::unique_ptr<T>>& records)
{
    return records.empty() ? nullptr : records.front().get();
}

// The kind menu draws each picture at its own size beside the kind's name:
// a menu otherwise fits its icons into a small square. Rows are as high as
// a picture, not as wide.
class CPictureMenuStyle : public QProxyStyle {
public:
    explicit CPictureMenuStyle(QSize picture) : m_picture(picture) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SmallIconSize)
            return m_picture.width();
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type != CT_MenuItem || !option)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const QSize contents(size.width(), std::max(option->fontMetrics.height(), m_picture.height()));
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

private:
    QSize m_picture;
};

}  // namespace

bool NeedsDarkText(const CColor& color)
{
    // The integer division drops the fraction: a sum of 239 gives 79 and white text, 240 gives 80
    // and black.
    return (color.r + color.g + color.b) / 3 > 79;
}

CModePanel::CModePanel(CKorvelDoc& document, QWidget* parent)
    : QWidget(parent), m_ui(new Ui::ModePanel), m_pDocument(&document),
      m_pActionMenu(new QMenu(this))
{
    m_ui->setupUi(this);
    const struct { QToolButton* button; EditMode mode; } modes[] = {
        {m_ui->arrowButton, kModeArrow}, {m_ui->actionButton, kModeAction},
        {m_ui->agentButton, kModeAgent}, {m_ui->inOutButton, kModeInOut},
        {m_ui->pageButton, kModePage},
    };
    // Ctrl+1 to Ctrl+5 in the buttons' order; a button's key works while
    // it is shown and enabled, so only for a mode that can be chosen.
    int number = 1;
    for (const auto& [button, mode] : modes) {
        button->setIcon(QIcon(RenderSvg(CursorResource(mode), QSize(24, 24), 2.0)));
        button->setIconSize(QSize(24, 24));
        button->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + number++)));
        button->setToolTip(tr("%1 mode (%2)").arg(button->text(),
                                                  button->shortcut().toString(QKeySequence::NativeText)));
        connect(button, &QToolButton::clicked, this, [this, mode = mode] { ChooseMode(mode); });
    }
    m_ui->agentSymbol->setPixmap(RenderSvg(":/panel/agent.svg", QSize(32, 32), 2.0));
    m_ui->pageSymbol->setPixmap(RenderSvg(":/panel/page.svg", QSize(32, 32), 2.0));

    for (ActionKind kind : kActionKindRing) {
        // One picture, drawn for the screen: an icon would pick a larger one
        // and scale it down.
        QAction* choice = m_pActionMenu->addAction(QIcon(ActionKindPicture(kind, devicePixelRatioF())),
                                                   ActionKindTitle(kind));
        connect(choice, &QAction::triggered, this, [this, kind] { SetActionKind(kind); });
    }
    // A child made after the menu, so that it outlives the menu that uses it.
    auto* menuStyle = new CPictureMenuStyle(ActionKindPicture(ActionKind::Speak).size());
    menuStyle->setParent(this);
    m_pActionMenu->setStyle(menuStyle);

    connect(m_ui->prevActionButton, &QPushButton::clicked, this, &CModePanel::PrevActionKind);
    connect(m_ui->nextActionButton, &QPushButton::clicked, this, &CModePanel::NextActionKind);
    connect(m_ui->actionListButton, &QPushButton::clicked, this, &CModePanel::ShowActionMenu);
    connect(m_ui->prevAgentButton, &QPushButton::clicked, this, &CModePanel::PrevAgent);
    connect(m_ui->nextAgentButton, &QPushButton::clicked, this, &CModePanel::NextAgent);
    connect(m_ui->agentListButton, &QPushButton::clicked, this, &CModePanel::agentListRequested);
    connect(m_ui->prevPageButton, &QPushButton::clicked, this, &CModePanel::PrevPage);
    connect(m_ui->nextPageButton, &QPushButton::clicked, this, &CModePanel::NextPage);
    connect(m_ui->pageListButton, &QPushButton::clicked, this, &CModePanel::pageListRequested);

    // The canvas starts in Arrow mode.
    ShowMode(kModeArrow);
    EnableModeButtons();
    ShowActionPicture();
}

// Defined here, where Ui::ModePanel is complete, as the unique_ptr needs to delete it.
CModePanel::~CModePanel() = default;

QSize CModePanel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A dialog unit is a quarter of the average character width and an eighth of the font height.
    // Multiplying first keeps precision: at width 7, 178 * 7 / 4 is 311, while 7 / 4 first would
    // give 178.
    const QSize units(kWidthUnits * metrics.averageCharWidth() / 4, kHeightUnits * metrics.height() / 8);
    return units.expandedTo(minimumSizeHint());
}

void CModePanel::ShowMode(EditMode mode)
{
    // The current mode's button is never visible; the others keep their
    // enabled state.
    m_ui->arrowButton->setVisible(mode != kModeArrow);
    m_ui->actionButton->setVisible(mode != kModeAction);
    m_ui->agentButton->setVisible(mode != kModeAgent);
    m_ui->inOutButton->setVisible(mode != kModeInOut);
    m_ui->pageButton->setVisible(mode != kModePage);
}

void CModePanel::ChooseMode(EditMode mode)
{
    ShowMode(mode);
    emit modeChosen(mode);
}

void CModePanel::SetInfoText(const std::string& text)
{
    // InfoText therefore returns LF line ends, not the CR LF passed in.
    m_ui->infoText->setPlainText(TextFromBytes(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString CModePanel::InfoText() const
{
    return m_ui->infoText->toPlainText();
}

void CModePanel::SetActionKind(ActionKind kind)
{
    if (std::find(kActionKindRing.begin(), kActionKindRing.end(), kind) == kActionKindRing.end())
        return;
    m_kind = kind;
    ShowActionPicture();
    EnableModeButtons();
    emit actionKindChanged(kind);
}

void CModePanel::NextActionKind()
{
    SetActionKind(StepActionKind(m_kind, 1));
}

void CModePanel::PrevActionKind()
{
    SetActionKind(StepActionKind(m_kind, -1));
}

void CModePanel::ShowActionPicture()
{
    m_ui->actionPicture->setPixmap(ActionKindPicture(m_kind, devicePixelRatioF()));
    m_ui->actionPicture->setAccessibleName(ActionKindTitle(m_kind));
}

void CModePanel::ShowActionMenu()
{
    // popup() returns at once; the choice arrives later through the entry's triggered signal.
    m_pActionMenu->popup(m_ui->actionListButton->mapToGlobal(m_ui->actionListButton->rect().bottomLeft()));
}

void CModePanel::ShowRecord(QLineEdit& box, const std::string& name, const CColor* color)
{
    // A null colour means no record, and the name is then ignored.
    if (!color) {
        // The style's own colours come back.
        box.setPalette(QPalette());
        box.clear();
        return;
    }
    QPalette palette = box.palette();
    const QColor background(color->r, color->g, color->b);
    const QColor text = NeedsDarkText(*color) ? Qt::black : Qt::white;
    // All three groups are set so that the record's colours stay when the window loses focus or
    // the box is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, text);
    }
    box.setPalette(palette);
    box.setText(TextFromBytes(name));
}

void CModePanel::SelectAgent(CAgentSystem* agent)
{
    ShowRecord(*m_ui->agentName, agent ? agent->m_strId : std::string(),
               agent ? &agent->m_crColor : nullptr);
    m_pAgent = agent;
    EnableModeButtons();
    emit currentAgentChanged(agent);
}

void CModePanel::SelectPage(CBackgroundPage* page)
{
    ShowRecord(*m_ui->pageName, page ? page->m_strRef : std::string(),
               page ? &page->m_crColor : nullptr);
    m_pPage = page;
    EnableModeButtons();
    emit currentPageChanged(page);
}

bool CModePanel::ActionAvailable() const
{
    return PresetsServe(ElementKindOf(m_kind), CPlacementPresets{m_pAgent, m_pPage});
}

// The modes that use a selection can be chosen only while it is there: a
// panel made again after being hidden starts with none.
void CModePanel::EnableModeButtons()
{
    m_ui->agentButton->setEnabled(m_pAgent != nullptr);
    m_ui->pageButton->setEnabled(m_pPage != nullptr);
    m_ui->actionButton->setEnabled(ActionAvailable());
}

void CModePanel::NextAgent()
{
    // With no agents the selection stays untouched and nothing is emitted; with a single one it is
    // selected again and the signal repeats.
    if (CAgentSystem* agent = StepRecord(m_pDocument->m_agents, m_pAgent, 1))
        SelectAgent(agent);
}

void CModePanel::PrevAgent()
{
    if (CAgentSystem* agent = StepRecord(m_pDocument->m_agents, m_pAgent, -1))
        SelectAgent(agent);
}

void CModePanel::NextPage()
{
    if (CBackgroundPage* page = StepRecord(m_pDocument->m_pages, m_pPage, 1))
        SelectPage(page);
}

void CModePanel::PrevPage()
{
    if (CBackgroundPage* page = StepRecord(m_pDocument->m_pages, m_pPage, -1))
        SelectPage(page);
}

void CModePanel::RefreshFromDocument(CKorvelDoc& document)
{
    m_pDocument = &document;
    // A kept record is selected again too, which is what refreshes its name and colour. While
    // currentAgentChanged runs, CurrentPage() still gives the previous page.
    SelectAgent(KeptOrFirst(document.m_agents, m_pAgent));
    SelectPage(KeptOrFirst(document.m_pages, m_pPage));
}

void CModePanel::ShowOpenedDocument(CKorvelDoc& document)
{
    m_pDocument = &document;
    // A leftover agent can briefly enable the Action button here; if the new document has no
    // agents, the next call disables it again.
    SelectPage(FirstOf(document.m_pages));
    SelectAgent(FirstOf(document.m_agents));
}

void CModePanel::ClearSelection()
{
    // m_pDocument stays set, so the next or previous buttons can still pick a record from it
    // afterwards.
    SelectPage(nullptr);
    SelectAgent(nullptr);
}
