#include "ui/CommandTable.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kCommands{
    CCommandInfo{ID_FILE_NEW, "&New", "Ctrl+N", "Create a new document", "New", ":/icons/new.svg"},
    CCommandInfo{ID_FILE_OPEN, "&Open...", "Ctrl+O", "Open an existing document", "Open",
                 ":/icons/open.svg"},
    CCommandInfo{ID_FILE_CLOSE, "&Close", "Ctrl+W", "Close the active document", "Close",
                 nullptr},
    CCommandInfo{ID_FILE_SAVE, "&Save", "Ctrl+S", "Save the active document", "Save",
                 ":/icons/save.svg"},
    CCommandInfo{ID_FILE_SAVE_AS, "Save &As...", "", "Save the active document with a new name",
                 "Save As", nullptr},
    CCommandInfo{ID_FILE_EXPORT_PICTURE, "&Export Picture...", "",
                 "Write the canvas's picture of the whole script as a PNG or SVG file", "Export Picture",
                 nullptr},
    CCommandInfo{ID_FILE_PRINT, "&Print...", "", "Print the active document", "Print",
                 ":/icons/print.svg"},
    CCommandInfo{ID_FILE_MRU_FILE1, "Recent File", "", "Open this document", "Recent File",
                 nullptr},
    CCommandInfo{ID_APP_EXIT, "E&xit", "Ctrl+Q", "Quit the application; prompts to save documents",
                 "Exit", nullptr},
    CCommandInfo{ID_EDIT_UNDO, "&Undo", "Ctrl+Z;Alt+Backspace", "Undo the last action", "Undo",
                 nullptr},
    CCommandInfo{ID_EDIT_REDO, "&Redo", "Ctrl+Shift+Z;Ctrl+Y", "Redo the last undone action",
                 "Redo", nullptr},
    CCommandInfo{ID_EDIT_CUT, "Cu&t", "Ctrl+X;Shift+Del",
                 "Cut the selection and put it on the Clipboard", "Cut", ":/icons/cut.svg"},
    CCommandInfo{ID_EDIT_COPY, "&Copy", "Ctrl+C;Ctrl+Ins",
                 "Copy the selection and put it on the Clipboard", "Copy", ":/icons/copy.svg"},
    CCommandInfo{ID_EDIT_PASTE, "&Paste", "Ctrl+V;Shift+Ins", "Insert Clipboard contents",
                 "Paste", ":/icons/paste.svg"},
    CCommandInfo{ID_EDIT_FIND, "&Find...", "Ctrl+F", "Find and replace texts of the script", "Find",
                 nullptr},
    CCommandInfo{ID_EDIT_FIND_NEXT, "Find &Next", "F3", "Select the next box that matches",
    CCommandInfo{ID_EDIT_DUPLICATE, "&Duplicate", "Ctrl+D",
                 "Insert a copy of the selection after it", "Duplicate", nullptr},
    CCommandInfo{ID_EDIT_DELETE, "De&lete", "", "Remove the selection", "Delete", nullptr},
    CCommandInfo{ID_EDIT_SETTINGS, "&Settings...", "", "Edit the settings of the selected box",
                 "Settings", nullptr},
    CCommandInfo{ID_EDIT_GOTO_LABEL, "&Go to Label", "", "Select the label this go-to jumps to",
                 "Go to Label", nullptr},
                 "Find Next", nullptr},
    CCommandInfo{ID_EDIT_FIND_PREVIOUS, "Find Pre&vious", "Shift+F3",
                 "Select the previous box that matches", "Find Previous", nullptr},
    CCommandInfo{ID_AGENT_MANAGER, "Agent Manager", "", "Manage the agents of the script",
                 "Agent Manager", nullptr},
    CCommandInfo{ID_BACKGROUND_MANAGER, "Background Manager", "",
                 "Manage the background pages of the script", "Background Manager", nullptr},
    CCommandInfo{ID_NEW_ACTION, "New Action", "", "Set up a new action", "New Action", nullptr},
    CCommandInfo{ID_NEW_WAITING, "New Waiting", "", "Set up a new wait", "New Waiting", nullptr},
    CCommandInfo{ID_NEW_BRANCH, "New Branch", "", "Set up a new branch", "New Branch", nullptr},
    CCommandInfo{ID_NEW_PARALLELISM, "New Parallelism", "", "Set up a new parallelism",
                 "New Parallelism", nullptr},
    CCommandInfo{ID_VIEW_TOOLBAR, "&Toolbar", "", "Show or hide the toolbar", "Toggle Toolbar",
                 nullptr},
    CCommandInfo{ID_VIEW_STATUS_BAR, "&Status Bar", "", "Show or hide the status bar",
                 "Toggle Status Bar", nullptr},
    CCommandInfo{ID_VIEW_INFORMATION, "&Information", "", "Show or hide the information panel",
                 "Information", nullptr},
    CCommandInfo{ID_VIEW_PROBLEMS, "&Problems", "",
                 "Show or hide the list of what will break or surprise the presentation", "Problems",
                 nullptr},
    CCommandInfo{ID_VIEW_SPEECH, "S&peech", "",
                 "Let the preview's figures be heard through the system's speech synthesis", "Speech",
                 nullptr},
    CCommandInfo{ID_VIEW_BOX_CONTENTS, "Box &Contents", "",
                 "Show a line of each box's content on the canvas", "Box Contents",
                 ":/icons/box-contents.svg"},
    CCommandInfo{ID_VIEW_ZOOM_IN, "Zoom &In", "Ctrl++;Ctrl+=", "Show the canvas larger", "Zoom In", nullptr},
    CCommandInfo{ID_VIEW_ZOOM_OUT, "Zoom &Out", "Ctrl+-", "Show the canvas smaller", "Zoom Out", nullptr},
    CCommandInfo{ID_VIEW_ACTUAL_SIZE, "&Actual Size", "Ctrl+0", "Show the canvas at its actual size",
                 "Actual Size", nullptr},
    CCommandInfo{ID_VIEW_OVERVIEW, "O&verview", "",
                 "Show or hide the whole script in small, with the part in view framed", "Overview", nullptr},
    CCommandInfo{ID_VIEW_APPEARANCE, "A&ppearance", "", "Choose the editor's colours", "Appearance", nullptr},
    CCommandInfo{ID_VIEW_APPEARANCE_SYSTEM, "&System", "", "Use the desktop theme's colours", "System Colours",
                 nullptr},
    CCommandInfo{ID_VIEW_APPEARANCE_LIGHT, "&Light", "", "Use light colours", "Light Colours", nullptr},
    CCommandInfo{ID_VIEW_APPEARANCE_DARK, "&Dark", "", "Use dark colours", "Dark Colours", nullptr},
    CCommandInfo{ID_APP_ABOUT, "&About Korvel...",
                 "", "Display program information and version number", "About",
                 ":/icons/about.svg"},
    CCommandInfo{ID_HELP_USER_GUIDE, "&User Guide", "F1",
                 "Open the user guide in the web browser", "User Guide", nullptr},
    CCommandInfo{ID_REPAINT, "Repaint", "", "Redraw the script", "Repaint", ":/icons/repaint.svg"},
    CCommandInfo{ID_SPOT_MANAGER, "Spot Manager", "", "Manage the spots of the script", "Spots",
                 ":/icons/spots.svg"},
    CCommandInfo{ID_TOGGLE_XALO, "XALO Text", "Ctrl+T",
                 "Show the script as XALO text, or go back to the drawing", "XALO Text",
                 ":/icons/xalo.svg"},
    CCommandInfo{ID_CONVERT_SCRIPT, "Convert", "Ctrl+R", "Convert the script into a presentation",
                 "Convert", ":/icons/convert.svg"},
    CCommandInfo{ID_BACK_TO_EDITOR, "Back", "", "Leave the presentation and go back to the editor",
                 "Back to Editor", ":/icons/back.svg"},
    CCommandInfo{ID_REFRESH_PRESENTATION, "Refresh", "F5", "Refresh the screen", "Refresh",
                 ":/icons/refresh.svg"},
    CCommandInfo{ID_TOOLS_OPTIONS, "&Options...", "",
                 "Set how often a recovery copy is written and whether saving keeps the previous version",
                 "Options", nullptr},
    CCommandInfo{ID_TOOLS_RUN_SCRIPT, "&Run Script...", "",
                 "Run a script of your own on the open script, as one undo step", "Run Script", nullptr},
    CCommandInfo{ID_NEXT_PANE, "Next Pane", "F6", "Switch to the next window pane", "Next Pane",
                 nullptr},
    CCommandInfo{ID_PREV_PANE, "Previous Pane", "Shift+F6",
                 "Switch back to the previous window pane", "Previous Pane", nullptr},
};

constexpr int kFileMenu[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE,
                               ID_FILE_SAVE_AS, ID_FILE_EXPORT_PICTURE, 0, ID_CONVERT_SCRIPT, 0, ID_FILE_MRU_FILE1, 0,
                               ID_APP_EXIT};
constexpr int kEditMenu[] = {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                               ID_EDIT_DUPLICATE, ID_EDIT_DELETE, 0, ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS, 0,
                               ID_AGENT_MANAGER, ID_BACKGROUND_MANAGER};
constexpr int kInsertMenu[] = {ID_NEW_ACTION, ID_NEW_WAITING, ID_NEW_BRANCH, ID_NEW_PARALLELISM};
constexpr int kViewMenu[] = {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_INFORMATION, ID_VIEW_BOX_CONTENTS, 0,
                               ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ACTUAL_SIZE, ID_VIEW_APPEARANCE, 0,
                               ID_VIEW_PROBLEMS, ID_VIEW_OVERVIEW, ID_VIEW_SPEECH, 0, ID_TOGGLE_XALO};
constexpr int kToolsMenu[] = {ID_TOOLS_RUN_SCRIPT, 0, ID_TOOLS_OPTIONS};
constexpr int kHelpMenu[] = {ID_HELP_USER_GUIDE, 0, ID_APP_ABOUT};

constexpr std::array kMenus{
    CMenuInfo{"&File", kFileMenu},
    CMenuInfo{"&Edit", kEditMenu},
    CMenuInfo{"Insert", kInsertMenu},
    CMenuInfo{"&View", kViewMenu},
    CMenuInfo{"&Tools", kToolsMenu},
    CMenuInfo{"&Help", kHelpMenu},
};

constexpr int kMainToolbar[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
                                  ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                  ID_FILE_PRINT, 0, ID_APP_ABOUT, 0, ID_REPAINT, ID_VIEW_BOX_CONTENTS, 0,
                                  ID_SPOT_MANAGER, ID_TOGGLE_XALO, ID_CONVERT_SCRIPT};
constexpr int kPreviewToolbar[] = {ID_BACK_TO_EDITOR, ID_REFRESH_PRESENTATION};

}  // namespace

std::span<const CCommandInfo> CommandTable() { return kCommands; }

const CCommandInfo* FindCommand(int id)
{
    const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                                 [id](const CCommandInfo& c) { return c.id == id; });
    return it == kCommands.end() ? nullptr : &*it;
}

std::span<const CMenuInfo> MenuTable() { return kMenus; }
std::span<const int> MainToolbarButtons() { return kMainToolbar; }
std::span<const int> PreviewToolbarButtons() { return kPreviewToolbar; }
