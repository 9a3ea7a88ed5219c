#pragma once

// How the canvas lays the script out and draws it. One set of options
// serves a whole layout; the view, the command-line tool and the tests each
// pass their own.
struct CLayoutOptions {
    // The program-wide box width: one column, one box.
    int m_nBoxWidth = 120;
    // Boxes show one line of their content after the kind name, and are
    // wider by kContentsWidth to hold it.
    bool m_bContents = false;

    // What the contents add to every box and column, in pixels.
    static constexpr int kContentsWidth = 200;

    // How far everything right of the kind name moves (the label box's
    // right edge, the faces): nothing without contents.
    int ContentsShift() const { return m_bContents ? kContentsWidth : 0; }
    // The width of a box and of a column as drawn.
    int ColumnWidth() const { return m_nBoxWidth + ContentsShift(); }

    friend bool operator==(const CLayoutOptions&, const CLayoutOptions&) = default;
};
