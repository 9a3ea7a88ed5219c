#pragma once
#include <string>

class CSeqTag;

// Where position `position` (from 1) of `owner` lies, in the words the
// status bar shows while a click or a drop would land there: "at the
// start" and "after Speak" in the main sequence, "into branch 2 of Par"
// and "into value 1 of Consult" at the top of a column, "after Act in
// branch 2 of Par" further down. `script` is the tree that holds `owner`:
// a consult's test body does not know its consult, so it is looked up.
std::string DescribeInsertPoint(const CSeqTag& script, const CSeqTag& owner, int position);
