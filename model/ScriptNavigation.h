#pragma once

class CScriptRoot;
class CTag;

// Steps of the canvas selection through the script, as the arrow keys take
// them. Each returns the element to select next, or null where the step
// leads nowhere (the selection stays). The columns of a par are its
// branches, those of a consult its tests; empty columns hold no box and are
// passed over.

// The next box of the element's sequence; after the last box of a column,
// the box below its par or consult.
CTag* NextBox(const CScriptRoot& root, const CTag& element);
// The previous box of the element's sequence; before the first box of a
// column, its par or consult.
CTag* PreviousBox(const CScriptRoot& root, const CTag& element);
// On a par or consult, the first box of its first column; inside a column,
// the first box of the next column of the same par or consult.
CTag* IntoNextColumn(const CScriptRoot& root, const CTag& element);
// Inside a column, the first box of the previous column; from the first
// column, its par or consult.
CTag* BackToPreviousColumn(const CScriptRoot& root, const CTag& element);
// The first and last box of the main sequence.
CTag* FirstBox(const CScriptRoot& root);
CTag* LastBox(const CScriptRoot& root);
