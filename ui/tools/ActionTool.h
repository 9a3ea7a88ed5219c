#pragma once
#include "ui/tools/CanvasTool.h"

// Action mode: a click near an insertion point creates the panel's action
// kind, opens its settings dialog and inserts the confirmed element there;
// the right button steps to the next action kind. Where a kind may go and
// what it is made from is the core's placement rule.
class CActionTool : public CCanvasTool {
public:
    using CCanvasTool::CCanvasTool;

    void Press(QPoint point) override;
    void RightPress(QPoint point) override;
};
