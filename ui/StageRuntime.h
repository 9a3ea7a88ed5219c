#pragma once
#include <QWebEngineScript>

class QWebEnginePage;
class QWebEngineProfile;

// The stage runtime stands in for the character controls of a generated
// presentation page: it must run in every frame, before the page's own
// scripts, in the page's world (the page calls it directly).
QWebEngineScript StageRuntimeScript();

// Adds the runtime to every page of the profile, or to one page. Installing
// again replaces the earlier copy rather than adding a second one.
void InstallStageRuntime(QWebEngineProfile* profile);
void InstallStageRuntime(QWebEnginePage* page);
