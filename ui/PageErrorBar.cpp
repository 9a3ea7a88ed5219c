/*
 * Lays a bar over the top of a view with the latest page error and a running count. CStageReport
 * passes an error on as a signal; ShowError writes the text, then sizes, shows and raises the bar.
 * An event filter on the view keeps the bar's width and stacking right afterwards.
 */
#include "ui/PageErrorBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

void CStageReport::pageError(const QString& message, const QString& element)
{
    emit errorReported(message, element);
}

CPageErrorBar::CPageErrorBar(QWidget* view) : QFrame(view), m_text(new QLabel(this))
{
    setObjectName("pageErrorBar");
    setAutoFillBackground(true);
    setStyleSheet("#pageErrorBar { background: #fde2e2; border-bottom: 1px solid #c00; }"
                  "QLabel { color: #800; }");
    m_text->setObjectName("pageErrorText");
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* close = new QToolButton(this);
    close->setObjectName("pageErrorClose");
    close->setText(tr("Close"));
    close->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 4, 3);
    layout->addWidget(m_text, 1);
    layout->addWidget(close);
    connect(close, &QToolButton::clicked, this, [this] {
        // The next error counts as the first again.
        m_count = 0;
        hide();
    });
    view->installEventFilter(this);
    hide();
}

void CPageErrorBar::ShowError(const QString& message, const QString& element)
{
    ++m_count;
    QString line = element.isEmpty() ? tr("Page error: %1").arg(message)
                                     : tr("Page error in %1: %2").arg(element, message);
    // The second error since the last Close ends in "(2 errors)"; the first shows no count.
    if (m_count > 1)
        line += tr(" (%1 errors)").arg(m_count);
    m_text->setText(line);
    // Comes after setText, because the height is taken from the size hint, which depends on the
    // text.
    FitToView();
    show();
    raise();
}

// Empty while the bar is hidden, although the label keeps its last message.
QString CPageErrorBar::Text() const { return isVisible() ? m_text->text() : QString(); }

bool CPageErrorBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FitToView();
    else if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible())
        raise();   // the browser adds its drawing surface as a child
    return QFrame::eventFilter(watched, event);
}

void CPageErrorBar::FitToView() { setGeometry(0, 0, parentWidget()->width(), sizeHint().height()); }
