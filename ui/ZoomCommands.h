#pragma once

class CKorvelView;
class CMainFrame;

// View > Zoom In, Zoom Out and Actual Size on the canvas, what starts at
// its top-left corner staying there (Ctrl with the wheel zooms around the
// pointer); the zoom is shown in the status bar and comes back from one run
// to the next.
void WireZoomCommands(CMainFrame& frame, CKorvelView& view);
