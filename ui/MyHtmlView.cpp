#include "ui/MyHtmlView.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QWebEnginePage>

#include "ui/StageRuntime.h"
#include "ui/StageServices.h"

namespace {

// A page that lets the preview hear its console; the program's log still
// gets every message, as from any other page.
class CListenedPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

    std::function<void(const QString&)> m_listener;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override
    {
        if (m_listener)
            m_listener(message);
        // Where the page's console goes without a listener: the "js" category.
        static const QLoggingCategory js("js", QtWarningMsg);
        const QByteArray file = source.toUtf8();
        const QMessageLogger logger(file.constData(), line, nullptr, js.categoryName());
        switch (level) {
        case InfoMessageLevel:
            if (js.isInfoEnabled())
                logger.info().noquote() << message;
            break;
        case WarningMessageLevel:
            if (js.isWarningEnabled())
                logger.warning().noquote() << message;
            break;
        case ErrorMessageLevel:
            if (js.isCriticalEnabled())
                logger.critical().noquote() << message;
            break;
        }
    }
};

}  // namespace

// The generated page talks to character controls that a browser does not
// have; the stage runtime stands in for them in every frame.
CMyHtmlView::CMyHtmlView(QWidget* parent) : QWebEngineView(parent)
{
    setPage(new CListenedPage(this));
    InstallStageRuntime(page());
    InstallStageServices(page(), this);
}

void CMyHtmlView::Navigate(const QString& path) { load(QUrl::fromLocalFile(path)); }

void CMyHtmlView::ShowPage(const QString& html, const QString& path)
{
    setHtml(html, QUrl::fromLocalFile(path));
}

void CMyHtmlView::Refresh() { reload(); }

void CMyHtmlView::SetConsoleListener(std::function<void(const QString& message)> listener)
{
    static_cast<CListenedPage*>(page())->m_listener = std::move(listener);
}

void CMyHtmlView::RunScript(const QString& source, std::function<void(const QVariant& value)> done)
{
    page()->runJavaScript(source, [done = std::move(done)](const QVariant& value) {
        if (done)
            done(value);
    });
}
