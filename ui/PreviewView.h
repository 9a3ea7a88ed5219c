#pragma once
#include <memory>

#include <QString>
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
