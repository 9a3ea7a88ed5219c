#pragma once
#include <memory>

#include <QString>

class CAgentSystem;
class CDialogRunner;
class CEditorDocument;
class CKorvelDoc;
class CSettingsDlg;
class CTag;
class QUndoCommand;
class QWidget;

// What the canvas calls to edit an element through its settings dialog.
// `currentAgent` is the information panel's current agent (borrowed, may be
// null), which the emotion dialog selects first.

// The dialog for `element` (by its kind name), or null for a kind without
// one. The dialog edits a copy; the element is untouched.
std::unique_ptr<CSettingsDlg> MakeSettingsDialog(QWidget* parent, const CTag& element,
                                                 CKorvelDoc& doc, CDialogRunner& runner,
                                                 CAgentSystem* currentAgent = nullptr);

// For an element not yet in the tree (a new one being inserted): runs its
// dialog and, on OK, gives the element the confirmed settings. Returns
// whether it was confirmed; a kind without a dialog counts as confirmed.
bool ExecSettingsDialog(QWidget* parent, CTag& element, CKorvelDoc& doc, CDialogRunner& runner,
                        CAgentSystem* currentAgent = nullptr);

// For an element of the tree: runs its dialog and returns the edit as one
// undo command ("Edit Speak Settings", ...), or null when it was cancelled,
// confirmed without a change the script would keep, or the kind has no
// dialog. The element is unchanged until the command's
// redo, which pushing it onto an undo stack runs.
std::unique_ptr<QUndoCommand> EditElementSettings(QWidget* parent, CTag& element,
                                                  CEditorDocument& document, CDialogRunner& runner,
                                                  CAgentSystem* currentAgent = nullptr);

// Runs the "Add New Action" chooser: the name of the element kind chosen
// ("Speak", "Think", ..., "Par"), or empty when it was closed.
QString ChooseNewAction(QWidget* parent, CDialogRunner& runner);

// A new element of the kind the chooser names, or null for a name of no kind.
std::unique_ptr<CTag> MakeElementOfKind(const QString& kind);
