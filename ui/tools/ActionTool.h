#pragma once
#include <memory>

#include "ui/tools/CanvasTool.h"

class CSeqTag;
class CTag;
class QString;

// Action mode: a click near an insertion point creates the panel's action
// kind, opens its settings dialog and inserts the confirmed element there;
// the right button steps to the next action kind.
class CActionTool : public CCanvasTool {
public:
    using CCanvasTool::CCanvasTool;

    void Press(QPoint point) override;
    void RightPress(QPoint point) override;

private:
    // The message that refuses the kind at `target`, or false when it may go there.
    bool Refused(const CSeqTag& target, QString& caption, QString& text) const;
    std::unique_ptr<CTag> MakeElement(CSeqTag& target) const;
};
