#pragma once
#include <QPalette>
#include <QString>

class CMainFrame;

// The editor's colours: the platform theme's (System), or a light or dark
// palette of its own whatever the desktop uses.
enum class EAppearance { kSystem, kLight, kDark };

QPalette LightPalette();
QPalette DarkPalette();

// Sets the application's palette (and, for Light and Dark, a style that
// draws palettes faithfully); System puts back what the platform gave.
void ApplyAppearance(EAppearance appearance);

// View > Appearance: System, Light and Dark as one choice, applied and
// remembered in the settings, and applied again at the next start.
void WireAppearance(CMainFrame& frame);
