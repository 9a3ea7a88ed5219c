#pragma once
#include <functional>
#include <memory>

#include <QString>
#include <QVariant>
#include <QtPlugin>

class QWidget;

// The presentation preview as the application sees it. The browser engine
// behind it is large and slow to load, so it lives in a plugin that is
// loaded when the first presentation is launched, never at start-up.
class CPreviewView {
public:
    virtual ~CPreviewView() = default;

    virtual QWidget* Widget() = 0;
    // Shows the local file at `path`.
    virtual void Navigate(const QString& path) = 0;
    // Shows `html` as if it were the local file at `path`, so that the
    // page's relative addresses reach the files beside it.
    virtual void ShowPage(const QString& html, const QString& path) = 0;
    // Reloads the page shown.
    virtual void Refresh() = 0;
    // Hears every console message of every frame of the page shown, as the
    // page wrote it; the messages still reach the program's log.
    virtual void SetConsoleListener(std::function<void(const QString& message)> listener) = 0;
    // Runs `source` in the top frame of the page; `done` gets its value.
    virtual void RunScript(const QString& source, std::function<void(const QVariant& value)> done) = 0;
};

// What the preview plugin offers.
class CPreviewFactory {
public:
    virtual ~CPreviewFactory() = default;
    virtual std::unique_ptr<CPreviewView> CreatePreviewView() = 0;
};

#define KORVEL_PREVIEW_FACTORY_IID "org.korvel.PreviewFactory/1.0"
Q_DECLARE_INTERFACE(CPreviewFactory, KORVEL_PREVIEW_FACTORY_IID)

// Loads the plugin on first use and makes a preview view; null with
// `error` set when the plugin cannot be loaded.
std::unique_ptr<CPreviewView> CreatePreviewView(QString& error);
