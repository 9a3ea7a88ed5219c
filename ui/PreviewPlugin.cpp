#include "ui/PreviewPlugin.h"

#include "ui/MyHtmlView.h"

// Qt's own set-up of the browser engine (its shared graphics context). It
// runs by itself only when the engine is loaded with the program, before the
// application object exists; loaded later, the plugin has to run it.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

std::unique_ptr<CPreviewView> CPreviewPlugin::CreatePreviewView()
{
    QtWebEngineCore::initialize();   // does nothing once it has run
    return std::make_unique<CMyHtmlView>();
}
