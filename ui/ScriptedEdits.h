#pragma once

class CWorkGuard;
class CEditorDocument;

// For the crash test of the real program only: with KORVEL_TEST_EDIT_EVERY_MS
// in the environment, the editor makes an edit that often (a wait whose
// target is "editN", appended through the undo stack as the canvas would)
// and tells each edit ("edit N MS") and each recovery copy written
// ("copy MS") on its standard output, MS counting from the first edit.
// Nothing happens without the variable.
void StartScriptedEditsIfAsked(CEditorDocument& editor, CWorkGuard& guard);
