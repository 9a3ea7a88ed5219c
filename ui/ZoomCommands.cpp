/*
 * Connects the zoom commands, the canvas, a status bar pane and the stored setting. A command only
 * sets the view's zoom; the pane, the enabled states and the setting then follow from zoomChanged,
 * so a zoom changed by other means updates them too.
 */
#include "ui/ZoomCommands.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>

#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"

namespace {

const char* const kZoomKey = "View/Zoom";

QSettings Settings() { return QSettings(kSettingsOrganization, kSettingsApplication); }

QString ZoomText(int percent) { return QObject::tr("%1 %").arg(percent); }

}  // namespace

void WireZoomCommands(CMainFrame& frame, CKorvelView& view)
{
    frame.Handle(ID_VIEW_ZOOM_IN, [&view] { view.SetZoom(ZoomedIn(view.ZoomPercent())); });
    frame.Handle(ID_VIEW_ZOOM_OUT, [&view] { view.SetZoom(ZoomedOut(view.ZoomPercent())); });
    frame.Handle(ID_VIEW_ACTUAL_SIZE, [&view] { view.SetZoom(kActualSize); });

    auto* pane = new QLabel;
    pane->setObjectName("zoomPane");
    pane->setAlignment(Qt::AlignCenter);
    pane->setToolTip(QObject::tr("Zoom"));
    // Wide enough for the largest percentage, so the pane keeps its width as the zoom changes.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(ZoomText(kMaxZoom)) + 8);
    frame.statusBar()->addPermanentWidget(pane);

    const auto show = [&frame, pane](int percent) {
        pane->setText(ZoomText(percent));
        frame.Action(ID_VIEW_ZOOM_IN)->setEnabled(percent < kMaxZoom);
        frame.Action(ID_VIEW_ZOOM_OUT)->setEnabled(percent > kMinZoom);
        frame.Action(ID_VIEW_ACTUAL_SIZE)->setEnabled(percent != kActualSize);
    };
    // Zoomed from the top-left corner, the script starts where it did.
    view.SetZoom(Settings().value(kZoomKey, kActualSize).toInt());
    // Read back from the view, not the settings, and called directly because zoomChanged is
    // connected only below; restoring therefore writes nothing back.
    show(view.ZoomPercent());
    QObject::connect(&view, &CKorvelView::zoomChanged, pane, [show](int percent) {
        show(percent);
        Settings().setValue(kZoomKey, percent);
    });
}
