/*
 * Takes the current entry through one compiler run and shows how it went. compileCurrentEntry
 * first settles what the viewer holds, then writes that text to the scratch source, runs the
 * compiler on it and branches on the result's line: 0 is success, anything else a failure. Both
 * branches end in flags on the entry's record, and a run begun in editor mode goes back to it at
 * the end.
 */
#include "output/ui/compile_command.h"

#include "archive/open_archive.h"
#include "editor/ui/editor_commands.h"
#include "editor/ui/file_source_editor.h"
#include "output/compiler_command.h"
#include "output/compiler_run.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "program/command_ids.h"
#include "settings/settings.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace snibox {

namespace {

// The viewer's text, exactly as held, into "~.pas" (no header); the editor stays
// without a file name. False after the editor has reported why it could not write.
bool writeScratchSource(ProgramContext& context) {
    // The name is lent to the editor for this one save and cleared whether or not the save worked,
    // so a later save cannot land in the scratch file.
    FileSourceEditor& editor = context.viewerEditor();
    editor.fileName = addBackslash(context.state().places.currentDirectory) + kCompilerSource;
    const bool saved = editor.save();
    editor.fileName.clear();
    return saved;
}

// A run that failed keeps line -1, so the caller handles it like a compile error. Only the time
// limit puts a text of its own into the message.
CompileResult compileScratchSource(ProgramContext& context) {
    const CompilerRun run = runCompiler(context.settings(), context.state().places.currentDirectory);
    CompileResult result = run.result;
    switch (run.failure) {
    case CompilerRun::Failure::notStarted:
        context.showMessage("\n\x03Sorry, Dos Fehler # " + std::to_string(run.startError) + " :-(",
                            ui::mfError | ui::mfOKButton);
        break;
    case CompilerRun::Failure::timedOut:
        result.message = dosText("Compiler nach " + std::to_string(kCompilerTimeLimit.count()) + " s abgebrochen");
        break;
    default:
        break;
    }
    return result;
}

// The viewer shows the entry with the cursor on the error's line and column.
void placeCursorOnError(ProgramContext& context, const CompileResult& result) {
    ui::message(&context.app(), ui::evBroadcast, shell::cmShowEntry);
    FileSourceEditor& editor = context.viewerEditor();
    editor.lock();
    ui::message(&editor, ui::evCommand, editor::cmTextStart);
    for (int i = 1; i < result.line; ++i) ui::message(&editor, ui::evCommand, editor::cmLineDown);
    if (result.line > 0)
        for (int i = 1; i < result.column; ++i) ui::message(&editor, ui::evCommand, editor::cmCharRight);
    editor.unlock();
}

void reportError(ProgramContext& context, const CompileResult& result) {
    if (context.terminating()) return;
    // The compiler's text is shown as it came (the entry's own bytes are code page 437).
    const std::string text =
        dosText("\x03Übersetzungsfehler in Zeile " + std::to_string(result.line) + ":\n\x03") + result.message;
    ui::messageBox(context.app(), text, ui::mfError | ui::mfOKButton);
}

// Setting one flag clears the other, so an entry is never marked as both compiled and failed.
void recordOutcome(ProgramContext& context, bool compiled) {
    EntryRecord* record = context.archive().currentRecord();
    if (!record) return;
    setFlag(*record, compiled ? efCompiled : efCompileFailed);
    clearFlag(*record, compiled ? efCompileFailed : efCompiled);
}

}  // namespace

void compileCurrentEntry(ProgramContext& context, const ui::Event&) {
    if (!compilerConfigured(context.settings())) {
        context.showMessage("\x03Zuerst muß mit Optionen | Compiler ein externer Compiler eingestellt werden!",
                            ui::mfError | ui::mfOKButton);
        return;
    }
    if (!context.archive().archiveOpen) return;
    // Remembered because leaving editor mode changes the state; the exits after a successful leave
    // use it to put the user back.
    const bool editing = context.editorMode();
    if (editing) {
        context.leaveEditorMode();
        // A text that could not be stored stays in the editor; nothing is compiled.
        if (context.editorMode()) return;
    }
    // Must come before the scratch file is written, since the source is taken from the viewer.
    context.followListSelection();
    if (!writeScratchSource(context)) {
        if (editing) context.enterEditorMode();
        return;
    }
    const CompileResult result = compileScratchSource(context);
    if (result.line == 0) {
        context.showMessage("\x03Übersetzung fehlerfrei", ui::mfInformation | ui::mfOKButton);
        recordOutcome(context, true);
    } else {
        placeCursorOnError(context, result);
        reportError(context, result);
        recordOutcome(context, false);
    }
    context.redrawEntryList();
    // The flags make the archive count as changed only when the settings say that marks are
    // stored.
    if (context.settings().has(kStoreMarks)) context.archive().archiveChanged = true;
    if (editing) context.enterEditorMode();
    else context.showEntryHeader();
}

}  // namespace snibox
