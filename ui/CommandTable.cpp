/*
 * Holds the fixed tables that describe the window's commands and say which of them stand in each
 * menu and toolbar. A row of kCommands carries a command's id, menu text, shortcuts, description,
 * short name and icon path. The menus and toolbars are lists of ids alone, to be resolved through
 * FindCommand, so a text or shortcut is changed in one place. A 0 in a list is a break between
 * groups and not a command. Nothing is built or run here: the accessors hand out constant data
 * that lives as long as the program, and handlers are attached by id elsewhere, as CCanvasEditing
 * does.
 */
#include "ui/CommandTable.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace {

// Texts for the main frame to translate, in its context.
constexpr std::array kCommands{
    CCommandInfo{ID_FILE_NEW, QT_TRANSLATE_NOOP("CMainFrame", "&New"), "Ctrl+N", QT_TRANSLATE_NOOP("CMainFrame", "Create a new document"), QT_TRANSLATE_NOOP("CMainFrame", "New"), ":/icons/new.svg"},
    CCommandInfo{ID_FILE_OPEN, QT_TRANSLATE_NOOP("CMainFrame", "&Open..."), "Ctrl+O", QT_TRANSLATE_NOOP("CMainFrame", "Open an existing document"), QT_TRANSLATE_NOOP("CMainFrame", "Open"),
                 ":/icons/open.svg"},
    CCommandInfo{ID_FILE_CLOSE, QT_TRANSLATE_NOOP("CMainFrame", "&Close"), "Ctrl+W", QT_TRANSLATE_NOOP("CMainFrame", "Close the active document"), QT_TRANSLATE_NOOP("CMainFrame", "Close"),
                 nullptr},
    CCommandInfo{ID_FILE_SAVE, QT_TRANSLATE_NOOP("CMainFrame", "&Save"), "Ctrl+S", QT_TRANSLATE_NOOP("CMainFrame", "Save the active document"), QT_TRANSLATE_NOOP("CMainFrame", "Save"),
                 ":/icons/save.svg"},
    CCommandInfo{ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("CMainFrame", "Save &As..."), "", QT_TRANSLATE_NOOP("CMainFrame", "Save the active document with a new name"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Save As"), nullptr},
    CCommandInfo{ID_FILE_EXPORT_PICTURE, QT_TRANSLATE_NOOP("CMainFrame", "&Export Picture..."), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Write the canvas's picture of the whole script as a PNG or SVG file"), QT_TRANSLATE_NOOP("CMainFrame", "Export Picture"),
                 nullptr},
    CCommandInfo{ID_FILE_PRINT, QT_TRANSLATE_NOOP("CMainFrame", "&Print..."), "", QT_TRANSLATE_NOOP("CMainFrame", "Print the active document"), QT_TRANSLATE_NOOP("CMainFrame", "Print"),
                 ":/icons/print.svg"},
    CCommandInfo{ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("CMainFrame", "Recent File"), "", QT_TRANSLATE_NOOP("CMainFrame", "Open this document"), QT_TRANSLATE_NOOP("CMainFrame", "Recent File"),
                 nullptr},
    CCommandInfo{ID_APP_EXIT, QT_TRANSLATE_NOOP("CMainFrame", "E&xit"), "Ctrl+Q", QT_TRANSLATE_NOOP("CMainFrame", "Quit the application; prompts to save documents"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Exit"), nullptr},
    CCommandInfo{ID_EDIT_UNDO, QT_TRANSLATE_NOOP("CMainFrame", "&Undo"), "Ctrl+Z;Alt+Backspace", QT_TRANSLATE_NOOP("CMainFrame", "Undo the last action"), QT_TRANSLATE_NOOP("CMainFrame", "Undo"),
                 nullptr},
    CCommandInfo{ID_EDIT_REDO, QT_TRANSLATE_NOOP("CMainFrame", "&Redo"), "Ctrl+Shift+Z;Ctrl+Y", QT_TRANSLATE_NOOP("CMainFrame", "Redo the last undone action"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Redo"), nullptr},
    CCommandInfo{ID_EDIT_CUT, QT_TRANSLATE_NOOP("CMainFrame", "Cu&t"), "Ctrl+X;Shift+Del",
                 QT_TRANSLATE_NOOP("CMainFrame", "Cut the selection and put it on the Clipboard"), QT_TRANSLATE_NOOP("CMainFrame", "Cut"), ":/icons/cut.svg"},
    CCommandInfo{ID_EDIT_COPY, QT_TRANSLATE_NOOP("CMainFrame", "&Copy"), "Ctrl+C;Ctrl+Ins",
                 QT_TRANSLATE_NOOP("CMainFrame", "Copy the selection and put it on the Clipboard"), QT_TRANSLATE_NOOP("CMainFrame", "Copy"), ":/icons/copy.svg"},
    CCommandInfo{ID_EDIT_PASTE, QT_TRANSLATE_NOOP("CMainFrame", "&Paste"), "Ctrl+V;Shift+Ins", QT_TRANSLATE_NOOP("CMainFrame", "Insert Clipboard contents"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Paste"), ":/icons/paste.svg"},
    CCommandInfo{ID_EDIT_DUPLICATE, QT_TRANSLATE_NOOP("CMainFrame", "&Duplicate"), "Ctrl+D",
                 QT_TRANSLATE_NOOP("CMainFrame", "Insert a copy of the selection after it"), QT_TRANSLATE_NOOP("CMainFrame", "Duplicate"), nullptr},
    CCommandInfo{ID_EDIT_DELETE, QT_TRANSLATE_NOOP("CMainFrame", "De&lete"), "", QT_TRANSLATE_NOOP("CMainFrame", "Remove the selection"), QT_TRANSLATE_NOOP("CMainFrame", "Delete"), nullptr},
    CCommandInfo{ID_EDIT_SETTINGS, QT_TRANSLATE_NOOP("CMainFrame", "&Settings..."), "", QT_TRANSLATE_NOOP("CMainFrame", "Edit the settings of the selected box"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Settings"), nullptr},
    CCommandInfo{ID_EDIT_GOTO_LABEL, QT_TRANSLATE_NOOP("CMainFrame", "&Go to Label"), "", QT_TRANSLATE_NOOP("CMainFrame", "Select the label this go-to jumps to"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Go to Label"), nullptr},
    CCommandInfo{ID_EDIT_FIND, QT_TRANSLATE_NOOP("CMainFrame", "&Find..."), "Ctrl+F", QT_TRANSLATE_NOOP("CMainFrame", "Find and replace texts of the script"), QT_TRANSLATE_NOOP("CMainFrame", "Find"),
                 nullptr},
    CCommandInfo{ID_EDIT_FIND_NEXT, QT_TRANSLATE_NOOP("CMainFrame", "Find &Next"), "F3", QT_TRANSLATE_NOOP("CMainFrame", "Select the next box that matches"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Find Next"), nullptr},
    CCommandInfo{ID_EDIT_FIND_PREVIOUS, QT_TRANSLATE_NOOP("CMainFrame", "Find Pre&vious"), "Shift+F3",
                 QT_TRANSLATE_NOOP("CMainFrame", "Select the previous box that matches"), QT_TRANSLATE_NOOP("CMainFrame", "Find Previous"), nullptr},
    CCommandInfo{ID_AGENT_MANAGER, QT_TRANSLATE_NOOP("CMainFrame", "Agent Manager"), "", QT_TRANSLATE_NOOP("CMainFrame", "Manage the agents of the script"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Agent Manager"), nullptr},
    CCommandInfo{ID_BACKGROUND_MANAGER, QT_TRANSLATE_NOOP("CMainFrame", "Background Manager"), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Manage the background pages of the script"), QT_TRANSLATE_NOOP("CMainFrame", "Background Manager"), nullptr},
    CCommandInfo{ID_NEW_ACTION, QT_TRANSLATE_NOOP("CMainFrame", "New Action"), "", QT_TRANSLATE_NOOP("CMainFrame", "Set up a new action"), QT_TRANSLATE_NOOP("CMainFrame", "New Action"), nullptr},
    CCommandInfo{ID_NEW_WAITING, QT_TRANSLATE_NOOP("CMainFrame", "New Waiting"), "", QT_TRANSLATE_NOOP("CMainFrame", "Set up a new wait"), QT_TRANSLATE_NOOP("CMainFrame", "New Waiting"), nullptr},
    CCommandInfo{ID_NEW_BRANCH, QT_TRANSLATE_NOOP("CMainFrame", "New Branch"), "", QT_TRANSLATE_NOOP("CMainFrame", "Set up a new branch"), QT_TRANSLATE_NOOP("CMainFrame", "New Branch"), nullptr},
    CCommandInfo{ID_NEW_PARALLELISM, QT_TRANSLATE_NOOP("CMainFrame", "New Parallelism"), "", QT_TRANSLATE_NOOP("CMainFrame", "Set up a new parallelism"),
                 QT_TRANSLATE_NOOP("CMainFrame", "New Parallelism"), nullptr},
    CCommandInfo{ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("CMainFrame", "&Toolbar"), "", QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the toolbar"), QT_TRANSLATE_NOOP("CMainFrame", "Toggle Toolbar"),
                 nullptr},
    CCommandInfo{ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("CMainFrame", "&Status Bar"), "", QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the status bar"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Toggle Status Bar"), nullptr},
    CCommandInfo{ID_VIEW_INFORMATION, QT_TRANSLATE_NOOP("CMainFrame", "&Information"), "", QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the information panel"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Information"), nullptr},
    CCommandInfo{ID_VIEW_PROBLEMS, QT_TRANSLATE_NOOP("CMainFrame", "&Problems"), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the list of what will break or surprise the presentation"), QT_TRANSLATE_NOOP("CMainFrame", "Problems"),
                 nullptr},
    CCommandInfo{ID_VIEW_SPEECH, QT_TRANSLATE_NOOP("CMainFrame", "S&peech"), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Let the preview's figures be heard through the system's speech synthesis"), QT_TRANSLATE_NOOP("CMainFrame", "Speech"),
                 nullptr},
    CCommandInfo{ID_VIEW_BOX_CONTENTS, QT_TRANSLATE_NOOP("CMainFrame", "Box &Contents"), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Show a line of each box's content on the canvas"), QT_TRANSLATE_NOOP("CMainFrame", "Box Contents"),
                 ":/icons/box-contents.svg"},
    CCommandInfo{ID_VIEW_ZOOM_IN, QT_TRANSLATE_NOOP("CMainFrame", "Zoom &In"), "Ctrl++;Ctrl+=", QT_TRANSLATE_NOOP("CMainFrame", "Show the canvas larger"), QT_TRANSLATE_NOOP("CMainFrame", "Zoom In"), nullptr},
    CCommandInfo{ID_VIEW_ZOOM_OUT, QT_TRANSLATE_NOOP("CMainFrame", "Zoom &Out"), "Ctrl+-", QT_TRANSLATE_NOOP("CMainFrame", "Show the canvas smaller"), QT_TRANSLATE_NOOP("CMainFrame", "Zoom Out"), nullptr},
    CCommandInfo{ID_VIEW_ACTUAL_SIZE, QT_TRANSLATE_NOOP("CMainFrame", "&Actual Size"), "Ctrl+0", QT_TRANSLATE_NOOP("CMainFrame", "Show the canvas at its actual size"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Actual Size"), nullptr},
    CCommandInfo{ID_VIEW_OVERVIEW, QT_TRANSLATE_NOOP("CMainFrame", "O&verview"), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the whole script in small, with the part in view framed"), QT_TRANSLATE_NOOP("CMainFrame", "Overview"), nullptr},
    CCommandInfo{ID_VIEW_APPEARANCE, QT_TRANSLATE_NOOP("CMainFrame", "A&ppearance"), "", QT_TRANSLATE_NOOP("CMainFrame", "Choose the editor's colours"), QT_TRANSLATE_NOOP("CMainFrame", "Appearance"), nullptr},
    CCommandInfo{ID_VIEW_APPEARANCE_SYSTEM, QT_TRANSLATE_NOOP("CMainFrame", "&System"), "", QT_TRANSLATE_NOOP("CMainFrame", "Use the desktop theme's colours"), QT_TRANSLATE_NOOP("CMainFrame", "System Colours"),
                 nullptr},
    CCommandInfo{ID_VIEW_APPEARANCE_LIGHT, QT_TRANSLATE_NOOP("CMainFrame", "&Light"), "", QT_TRANSLATE_NOOP("CMainFrame", "Use light colours"), QT_TRANSLATE_NOOP("CMainFrame", "Light Colours"), nullptr},
    CCommandInfo{ID_VIEW_APPEARANCE_DARK, QT_TRANSLATE_NOOP("CMainFrame", "&Dark"), "", QT_TRANSLATE_NOOP("CMainFrame", "Use dark colours"), QT_TRANSLATE_NOOP("CMainFrame", "Dark Colours"), nullptr},
    CCommandInfo{ID_APP_ABOUT, QT_TRANSLATE_NOOP("CMainFrame", "&About Korvel..."),
                 "", QT_TRANSLATE_NOOP("CMainFrame", "Display program information and version number"), QT_TRANSLATE_NOOP("CMainFrame", "About"),
                 ":/icons/about.svg"},
    CCommandInfo{ID_HELP_USER_GUIDE, QT_TRANSLATE_NOOP("CMainFrame", "&User Guide"), "F1",
                 QT_TRANSLATE_NOOP("CMainFrame", "Open the user guide in the web browser"), QT_TRANSLATE_NOOP("CMainFrame", "User Guide"), nullptr},
    CCommandInfo{ID_REPAINT, QT_TRANSLATE_NOOP("CMainFrame", "Repaint"), "", QT_TRANSLATE_NOOP("CMainFrame", "Redraw the script"), QT_TRANSLATE_NOOP("CMainFrame", "Repaint"), ":/icons/repaint.svg"},
    CCommandInfo{ID_SPOT_MANAGER, QT_TRANSLATE_NOOP("CMainFrame", "Spot Manager"), "", QT_TRANSLATE_NOOP("CMainFrame", "Manage the spots of the script"), QT_TRANSLATE_NOOP("CMainFrame", "Spots"),
                 ":/icons/spots.svg"},
    CCommandInfo{ID_TOGGLE_XALO, QT_TRANSLATE_NOOP("CMainFrame", "XALO Text"), "Ctrl+T",
                 QT_TRANSLATE_NOOP("CMainFrame", "Show the script as XALO text, or go back to the drawing"), QT_TRANSLATE_NOOP("CMainFrame", "XALO Text"),
                 ":/icons/xalo.svg"},
    CCommandInfo{ID_CONVERT_SCRIPT, QT_TRANSLATE_NOOP("CMainFrame", "Convert"), "Ctrl+R", QT_TRANSLATE_NOOP("CMainFrame", "Convert the script into a presentation"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Convert"), ":/icons/convert.svg"},
    CCommandInfo{ID_BACK_TO_EDITOR, QT_TRANSLATE_NOOP("CMainFrame", "Back"), "", QT_TRANSLATE_NOOP("CMainFrame", "Leave the presentation and go back to the editor"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Back to Editor"), ":/icons/back.svg"},
    CCommandInfo{ID_REFRESH_PRESENTATION, QT_TRANSLATE_NOOP("CMainFrame", "Refresh"), "", QT_TRANSLATE_NOOP("CMainFrame", "Refresh the screen"), QT_TRANSLATE_NOOP("CMainFrame", "Refresh"),
                 ":/icons/refresh.svg"},
    CCommandInfo{ID_CONVERT_AND_PREVIEW, QT_TRANSLATE_NOOP("CMainFrame", "Convert and &Preview"), "F5",
                 QT_TRANSLATE_NOOP("CMainFrame", "Play the presentation from its start, or generate it again while it plays"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Convert and Preview"), nullptr},
    CCommandInfo{ID_PREVIEW_FROM_HERE, QT_TRANSLATE_NOOP("CMainFrame", "Preview from &Here"), "Shift+F5",
                 QT_TRANSLATE_NOOP("CMainFrame", "Play the presentation from the selected element"), QT_TRANSLATE_NOOP("CMainFrame", "Preview from Here"), nullptr},
    CCommandInfo{ID_VIEW_LIVE_PREVIEW, QT_TRANSLATE_NOOP("CMainFrame", "&Live Preview"), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Play the presentation again from each element edited while it plays"), QT_TRANSLATE_NOOP("CMainFrame", "Live Preview"),
                 nullptr},
    CCommandInfo{ID_VIEW_PAGE_VARIABLES, QT_TRANSLATE_NOOP("CMainFrame", "Page &Variables"), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the page variables the script reads, with their values in the page"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Page Variables"), nullptr},
    CCommandInfo{ID_TOOLS_OPTIONS, QT_TRANSLATE_NOOP("CMainFrame", "&Options..."), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Set how often a recovery copy is written and whether saving keeps the previous version"),
                 QT_TRANSLATE_NOOP("CMainFrame", "Options"), nullptr},
    CCommandInfo{ID_TOOLS_RUN_SCRIPT, QT_TRANSLATE_NOOP("CMainFrame", "&Run Script..."), "",
                 QT_TRANSLATE_NOOP("CMainFrame", "Run a script of your own on the open script, as one undo step"), QT_TRANSLATE_NOOP("CMainFrame", "Run Script"), nullptr},
    CCommandInfo{ID_NEXT_PANE, QT_TRANSLATE_NOOP("CMainFrame", "Next Pane"), "F6", QT_TRANSLATE_NOOP("CMainFrame", "Switch to the next window pane"), QT_TRANSLATE_NOOP("CMainFrame", "Next Pane"),
                 nullptr},
    CCommandInfo{ID_PREV_PANE, QT_TRANSLATE_NOOP("CMainFrame", "Previous Pane"), "Shift+F6",
                 QT_TRANSLATE_NOOP("CMainFrame", "Switch back to the previous window pane"), QT_TRANSLATE_NOOP("CMainFrame", "Previous Pane"), nullptr},
};

// Eleven commands in groups of six, three, one and one. The order here is the list's own and does
// not follow the rows of kCommands, so moving a row there changes nothing here. ID_FILE_MRU_FILE1
// stands alone between two breaks, with the general text "Recent File" in its row. ID_FILE_PRINT
// has a row as well but no place in this list; it is reached from the main toolbar's list.
constexpr int kFileMenu[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE,
                               ID_FILE_SAVE_AS, ID_FILE_EXPORT_PICTURE, 0, ID_CONVERT_SCRIPT, ID_CONVERT_AND_PREVIEW,
                               ID_PREVIEW_FROM_HERE, 0, ID_FILE_MRU_FILE1, 0,
                               ID_APP_EXIT};
// ID_EDIT_SETTINGS and ID_EDIT_GOTO_LABEL have rows in kCommands but are left out here; the
// canvas's box menu offers them. ID_EDIT_DELETE is listed with an empty shortcut in its row,
// because the Delete key is handled on the canvas itself: CCanvasEditing's event filter takes it
// for a run of two or more boxes and passes it on for a single one. A shortcut added to that row
// would compete with this handling.
constexpr int kEditMenu[] = {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                               ID_EDIT_DUPLICATE, ID_EDIT_DELETE, 0, ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS, 0,
                               ID_AGENT_MANAGER, ID_BACKGROUND_MANAGER};
// One group without a break. These four commands have neither a shortcut nor an icon in their
// rows, and no toolbar lists them, so of the tables here this is the one place that offers them.
constexpr int kInsertMenu[] = {ID_NEW_ACTION, ID_NEW_WAITING, ID_NEW_BRANCH, ID_NEW_PARALLELISM};
// Three groups of four, then two single commands. Of the appearance commands just the parent,
// ID_VIEW_APPEARANCE, is listed. The system, light and dark choices have rows of their own in
// kCommands but stand in no list, so whoever builds the menu has to place them by id and cannot
// find them by walking this array.
constexpr int kViewMenu[] = {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_INFORMATION, ID_VIEW_BOX_CONTENTS, 0,
                               ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ACTUAL_SIZE, ID_VIEW_APPEARANCE, 0,
                               ID_VIEW_PROBLEMS, ID_VIEW_OVERVIEW, ID_VIEW_SPEECH, ID_VIEW_PAGE_VARIABLES, 0,
                               ID_VIEW_LIVE_PREVIEW, 0, ID_TOGGLE_XALO};
// The break keeps the command that changes the open script apart from the one that sets the
// editor's options. Both texts end in dots, the usual sign that a dialog follows.
constexpr int kToolsMenu[] = {ID_TOOLS_RUN_SCRIPT, 0, ID_TOOLS_OPTIONS};
// The guide comes first and the program information last, with a break between. ID_APP_ABOUT is
// also on the main toolbar, and both places use the same row, so its text and icon are kept once.
constexpr int kHelpMenu[] = {ID_HELP_USER_GUIDE, 0, ID_APP_ABOUT};

// Pairs each menu title with its list of ids, in the order the menus are given out. The array's
// size is deduced from the rows, so a new menu needs a list above and a row here, and no count to
// keep in step. QT_TRANSLATE_NOOP only marks a title for the translation tools and leaves the
// English text in the table; whoever shows it must translate it in the context "CMainFrame", or
// the translation is not found.
constexpr std::array kMenus{
    CMenuInfo{QT_TRANSLATE_NOOP("CMainFrame", "&File"), kFileMenu},
    CMenuInfo{QT_TRANSLATE_NOOP("CMainFrame", "&Edit"), kEditMenu},
    CMenuInfo{QT_TRANSLATE_NOOP("CMainFrame", "Insert"), kInsertMenu},
    CMenuInfo{QT_TRANSLATE_NOOP("CMainFrame", "&View"), kViewMenu},
    CMenuInfo{QT_TRANSLATE_NOOP("CMainFrame", "&Tools"), kToolsMenu},
    CMenuInfo{QT_TRANSLATE_NOOP("CMainFrame", "&Help"), kHelpMenu},
};

// Thirteen commands in six groups. Each of them has an icon path in its kCommands row, and a
// command added here wants one too, as many rows hold nullptr there. Print, Repaint and the Spot
// Manager are in none of the menu lists, so taking them off this one would leave them without any
// place in these tables.
constexpr int kMainToolbar[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
                                  ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                  ID_FILE_PRINT, 0, ID_APP_ABOUT, 0, ID_REPAINT, ID_VIEW_BOX_CONTENTS, 0,
                                  ID_SPOT_MANAGER, ID_TOGGLE_XALO, ID_CONVERT_SCRIPT};
// The buttons for the time a presentation is shown, kept apart from the main toolbar's. Neither
// command is in a menu list or has a shortcut in its row, so of these tables this list alone
// offers the way back to the editor. Both rows carry an icon path.
constexpr int kPreviewToolbar[] = {ID_BACK_TO_EDITOR, ID_REFRESH_PRESENTATION};

}  // namespace

// The span points at the table itself and copies nothing. As the table is constant and exists for
// the whole run of the program, a caller may keep the span or pointers to its rows. The rows come
// in the order written above, which carries no meaning for menus or toolbars. Walking all of them
// is also how to meet the commands that no list names, such as ID_NEXT_PANE and ID_PREV_PANE with
// their F6 shortcuts.
std::span<const CCommandInfo> CommandTable() { return kCommands; }

// Searches the rows from the top and returns the first one with this id, or null if there is none.
// ID_FILE_CLOSE, for example, stops at the third row, whose icon is nullptr, so a row that was
// found can still lack an icon. Were an id entered twice, the later row would never be returned. A
// caller walking a menu or toolbar list should deal with the 0 breaks before it asks here.
const CCommandInfo* FindCommand(int id)
{
    const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                                 [id](const CCommandInfo& c) { return c.id == id; });
    // The end iterator must not be dereferenced, so the miss is sorted out first. `&*it` then
    // turns the iterator into a plain pointer, since an array's iterator need not be one. The
    // pointer leads into the constant table: it stays valid throughout, and the caller must not
    // delete it.
    return it == kCommands.end() ? nullptr : &*it;
}

// Gives the menus in the order of kMenus, from File to Help. Their ids still have to be looked up
// with FindCommand, and their titles are untranslated.
std::span<const CMenuInfo> MenuTable() { return kMenus; }
// Includes the 0 breaks, so the span's size of 18 is not the number of buttons, which is 13.
std::span<const int> MainToolbarButtons() { return kMainToolbar; }
// Has no breaks at present, but a reader that treats 0 as in the other lists will go on working if
// one is added.
std::span<const int> PreviewToolbarButtons() { return kPreviewToolbar; }
