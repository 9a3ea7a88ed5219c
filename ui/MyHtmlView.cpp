#include "ui/MyHtmlView.h"

#include <QUrl>

#include "ui/StageRuntime.h"
#include "ui/StageServices.h"

// The generated page talks to character controls that a browser does not
// have; the stage runtime stands in for them in every frame.
CMyHtmlView::CMyHtmlView(QWidget* parent) : QWebEngineView(parent)
{
    InstallStageRuntime(page());
    InstallStageServices(page(), this);
}

void CMyHtmlView::Navigate(const QString& path) { load(QUrl::fromLocalFile(path)); }

void CMyHtmlView::ShowPage(const QString& html, const QString& path)
{
    setHtml(html, QUrl::fromLocalFile(path));
}

void CMyHtmlView::Refresh() { reload(); }
