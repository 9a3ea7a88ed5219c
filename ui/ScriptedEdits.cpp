/*
 * Makes numbered edits on a timer when an environment variable asks for it, and prints a line for
 * each edit and each recovery copy, both timed by one clock that starts with the call.
 */
#include "ui/ScriptedEdits.h"

#include <cstdio>
#include <memory>

#include <QElapsedTimer>
#include <QTimer>

#include "editing/Autosave.h"
#include "editing/EditorDocument.h"
#include "editing/commands/InsertElementCommand.h"
#include "model/KorvelDoc.h"
#include "ui/WorkGuard.h"

void StartScriptedEditsIfAsked(CEditorDocument& editor, CWorkGuard& guard)
{
    bool asked = false;
    const int every = qEnvironmentVariableIntValue("KORVEL_TEST_EDIT_EVERY_MS", &asked);
    // An unset variable, one that is not a number, zero and negative values all leave the editor
    // alone.
    if (!asked || every <= 0)
        return;
    auto* timer = new QTimer(&guard);
    // Shared, because the callbacks use the clock and the counter after this function has
    // returned.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto count = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, &guard, [&editor, clock, count] {
        auto wait = std::make_unique<CWaitTag>();
        wait->m_strTarget = "edit" + std::to_string(++*count);
        CSeqTag& root = editor.Doc().m_root;
        editor.Push(new CInsertElementCommand(editor, root, root.m_elements.size(), std::move(wait)));
        std::printf("edit %d %lld\n", *count, static_cast<long long>(clock->elapsed()));
        // Output to a pipe is buffered; without the flush, a killed process would lose its last
        // lines.
        std::fflush(stdout);
    });
    QObject::connect(&guard.Autosave(), &CAutosave::copyWritten, &guard, [clock] {
        std::printf("copy %lld\n", static_cast<long long>(clock->elapsed()));
        std::fflush(stdout);
    });
    timer->start(every);
}
