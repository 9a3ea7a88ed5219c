#include "ui/ScriptView.h"

#include <QFontDatabase>
#include <QResizeEvent>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "ui_ScriptView.h"
#include "xalo/DocumentFile.h"

CScriptView::CScriptView(const CEditorDocument& document, QWidget* parent)
    : QWidget(parent), m_ui(new Ui::ScriptView), m_document(document)
{
    m_ui->setupUi(this);
    m_ui->xaloText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Read-only, but a part can be selected for copying with the keys too.
    m_ui->xaloText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    connect(&document, &CEditorDocument::scriptChanged, this, &CScriptView::OnScriptChanged);
    connect(&document, &CEditorDocument::documentReplaced, this, &CScriptView::OnScriptChanged);
}

CScriptView::~CScriptView() = default;

void CScriptView::SetXaloText(const std::string& text)
{
    // The box breaks lines at "\n"; a CR before it would show as a stray glyph.
    QString shown = TextFromBytes(text);
    shown.replace("\r\n", "\n");
    m_ui->xaloText->setPlainText(shown);
    QTextCursor cursor = m_ui->xaloText->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::Start);
    m_ui->xaloText->setTextCursor(cursor);
}

// The box fills the view but for a margin of 10 pixels, while there is room
// for it.
void CScriptView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() >= 21 && height() >= 21)
        m_ui->xaloText->setGeometry(rect().adjusted(10, 10, -10, -10));
}

QPlainTextEdit* CScriptView::TextBox() const { return m_ui->xaloText; }

void CScriptView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_bStale)
        ShowScript();
}

void CScriptView::OnScriptChanged()
{
    m_bStale = true;
    if (isVisible())
        ShowScript();
}

void CScriptView::ShowScript()
{
    SetXaloText(XaloText(m_document.Doc()));
    m_bStale = false;
}
