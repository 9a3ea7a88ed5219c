#pragma once
#include <span>

// Command ids of the menus, toolbars and accelerators.
enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_EXPORT_PICTURE = 32910,
    ID_FILE_PRINT = 57607,
    ID_FILE_MRU_FILE1 = 57616,
    ID_APP_EXIT = 57665,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_FIND = 57636,
    ID_EDIT_FIND_NEXT = 32850,
    ID_EDIT_FIND_PREVIOUS = 32851,
    ID_EDIT_DUPLICATE = 32860,
    ID_EDIT_DELETE = 32861,
    ID_EDIT_SETTINGS = 32862,
    ID_EDIT_GOTO_LABEL = 32863,
    ID_AGENT_MANAGER = 32775,
    ID_BACKGROUND_MANAGER = 32776,
    ID_NEW_ACTION = 32771,
    ID_NEW_WAITING = 32772,
    ID_NEW_BRANCH = 32773,
    ID_NEW_PARALLELISM = 32774,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_INFORMATION = 32789,
    ID_VIEW_PROBLEMS = 32880,
    ID_VIEW_SPEECH = 32881,
    ID_VIEW_BOX_CONTENTS = 32870,
    ID_VIEW_ZOOM_IN = 32890,
    ID_VIEW_ZOOM_OUT = 32891,
    ID_VIEW_ACTUAL_SIZE = 32892,
    ID_VIEW_OVERVIEW = 32893,
    ID_VIEW_APPEARANCE = 32920,
    ID_VIEW_APPEARANCE_SYSTEM = 32921,
    ID_VIEW_APPEARANCE_LIGHT = 32922,
    ID_VIEW_APPEARANCE_DARK = 32923,
    ID_APP_ABOUT = 57664,
    ID_HELP_USER_GUIDE = 57670,
    ID_REPAINT = 32803,
    ID_SPOT_MANAGER = 32805,
    ID_TOGGLE_XALO = 32796,
    ID_CONVERT_SCRIPT = 32798,
    ID_BACK_TO_EDITOR = 32799,
    ID_REFRESH_PRESENTATION = 32800,
    ID_CONVERT_AND_PREVIEW = 32900,
    ID_PREVIEW_FROM_HERE = 32901,
    ID_VIEW_LIVE_PREVIEW = 32902,
    ID_VIEW_PAGE_VARIABLES = 32903,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_TOOLS_OPTIONS = 32950,
    ID_TOOLS_RUN_SCRIPT = 32960,
};

// One command: its menu text, keys, fly-by status text, tooltip and icon.
struct CCommandInfo {
    int id;
    const char* text;
    const char* shortcuts;   // ';'-separated key sequences, the first shown in menus
    const char* status;
    const char* tooltip;
    const char* icon;        // resource path, or null
};

// One top-level menu: its title and items, 0 for a separator.
struct CMenuInfo {
    const char* title;
    std::span<const int> items;
};

std::span<const CCommandInfo> CommandTable();
const CCommandInfo* FindCommand(int id);
std::span<const CMenuInfo> MenuTable();
// Buttons left to right, 0 for a separator.
std::span<const int> MainToolbarButtons();
std::span<const int> PreviewToolbarButtons();
