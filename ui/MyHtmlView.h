#pragma once
#include <QWebEngineView>

// The presentation preview: a browser view that shows the launch page.
class CMyHtmlView : public QWebEngineView {
    Q_OBJECT
public:
    explicit CMyHtmlView(QWidget* parent = nullptr);

    void Navigate(const QString& path);
    void Refresh();
};
