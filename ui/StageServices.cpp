/*
 * Gives a preview page its speech and error reporting: objects published on the bridge take calls
 * from the page, and an error report travels on as a signal to the bar.
 */
#include "ui/StageServices.h"

#include <QWebEnginePage>

#include "ui/PageErrorBar.h"
#include "ui/PreviewBridge.h"
#include "ui/QtSpeechSink.h"
#include "ui/SpeechBridge.h"

void InstallStageServices(QWebEnginePage* page, QWidget* view, std::unique_ptr<ISpeechSink> sink)
{
    CPreviewBridge* bridge = CPreviewBridge::Of(page);
    if (!bridge)
        bridge = new CPreviewBridge(page);
    if (!sink)
        sink = std::make_unique<CQtSpeechSink>();
    auto* speech = new CSpeechBridge(std::move(sink), bridge);
    auto* report = new CStageReport(bridge);
    auto* bar = new CPageErrorBar(view);
    bridge->Publish(QStringLiteral("speech"), speech);
    bridge->Publish(QStringLiteral("stage"), report);
    QObject::connect(report, &CStageReport::errorReported, bar, &CPageErrorBar::ShowError);
    // The bar is the context object, so the connection ends with it.
    QObject::connect(page, &QWebEnginePage::loadStarted, bar, [bar, speech] {
        speech->stopAll();
        bar->hide();
    });
}
