#pragma once
#include <QObject>

#include "ui/PreviewView.h"

// The plugin that brings the browser engine in when a preview is wanted.
class CPreviewPlugin : public QObject, public CPreviewFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KORVEL_PREVIEW_FACTORY_IID)
    Q_INTERFACES(CPreviewFactory)
public:
    std::unique_ptr<CPreviewView> CreatePreviewView() override;
};
