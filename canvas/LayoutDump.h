#pragma once
#include <string>

#include "canvas/LayoutOptions.h"

class CScriptRoot;

// The text of `korvel-cli layout`: the first full repaint of a canvas of
// the given client height with the script at its origin, as lines
//   width W
//   zone ID PARENT-ID s|c LEFT TOP RIGHT BOTTOM ELEMENT-PATH
//   point X Y OWNER-PATH K
//   scroll MIN MAX PAGE POS
// Paths are indexes from 0 joined by "/": "3/b1/0" is the first element of
// branch 1 of the par at 3, "7/t0" the body of test 0 of the consult at 7;
// the main sequence is "main". Text is measured with the fixed metric of
// CMetricSurface, so the dump is the same on every machine. W is the width
// of a box and a column, the wider one when the boxes show their contents.
std::string DumpLayout(CScriptRoot& script, const CLayoutOptions& options, int clientHeight);
// Boxes of `boxWidth` without their contents.
std::string DumpLayout(CScriptRoot& script, int boxWidth, int clientHeight);
