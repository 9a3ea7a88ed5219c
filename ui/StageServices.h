#pragma once
#include <memory>

#include "ui/SpeechSink.h"

class QWebEnginePage;
class QWidget;

// What the editor offers the stage runtime of a preview page over the
// page's bridge: speech through `sink` (the system's synthesizer when
// null) and a bar over `view` for the page's runtime errors. Speech stops
// and the bar closes whenever the page loads anew.
void InstallStageServices(QWebEnginePage* page, QWidget* view, std::unique_ptr<ISpeechSink> sink = nullptr);
