#pragma once
#include "canvas/EditMode.h"
#include "ui/tools/CanvasTool.h"

class CTag;

// Agent, Page and In/Out modes: a click gives the element under the cursor
// the panel's current agent, shows the current page from it on, or puts the
// current agent on or off stage there (one mood step per click); the right
// button steps to the next agent or page.
class CStageTool : public CCanvasTool {
public:
    CStageTool(CKorvelView& view, EditMode mode) : CCanvasTool(view), m_mode(mode) {}

    void Press(QPoint point) override;
    void RightPress(QPoint point) override;

private:
    // Whether the click changed something.
    bool Apply(CTag& element);

    EditMode m_mode;
};
