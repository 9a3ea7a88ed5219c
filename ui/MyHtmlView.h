/*
 * Puts a web engine view behind the preview interface, so callers load pages, run scripts and hear
 * the console through CPreviewView.
 */
#pragma once
#include <QWebEngineView>

#include "ui/PreviewView.h"

// The presentation preview: a browser view that shows the launch page.
class CMyHtmlView : public QWebEngineView, public CPreviewView {
    Q_OBJECT
public:
    explicit CMyHtmlView(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void Navigate(const QString& path) override;
    // `path` serves as the base URL: relative links in `html` resolve against it.
    void ShowPage(const QString& html, const QString& path) override;
    void Refresh() override;
    void SetConsoleListener(std::function<void(const QString& message)> listener) override;
    void RunScript(const QString& source, std::function<void(const QVariant& value)> done) override;
};
