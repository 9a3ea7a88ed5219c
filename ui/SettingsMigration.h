#pragma once

// Earlier versions kept the settings under a generic organisation name. The
// first start that finds no settings in the current place copies the old
// ones over once (recent files, window state and all); the old file stays
// untouched for an older version still installed.
void CarryOverOldSettings();
