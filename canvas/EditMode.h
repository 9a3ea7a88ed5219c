#pragma once

// The canvas's editing modes; the values are those the view stores.
enum EditMode : int {
    kModeArrow = 0,
    kModeAction = 1,
    kModeAgent = 2,
    kModePage = 3,
    kModePlacing = 4,   // while the settings dialog of a new element is open
    kModeInOut = 5,
};
