#include "ui/MyHtmlView.h"

#include <QUrl>

CMyHtmlView::CMyHtmlView(QWidget* parent) : QWebEngineView(parent) {}

void CMyHtmlView::Navigate(const QString& path) { load(QUrl::fromLocalFile(path)); }

void CMyHtmlView::Refresh() { reload(); }
