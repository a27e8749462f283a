#include "output/ui/compile_command.h"

#include <optional>

#include "archive/open_archive.h"
#include "editor/ui/editor_commands.h"
#include "editor/ui/file_source_editor.h"
#include "output/compiler_command.h"
#include "output/compiler_run.h"
#include "output/ui/watched_compiler_run.h"
#include "platform/codepage437.h"
#include "platform/private_directory.h"
#include "program/command_ids.h"
#include "settings/settings.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace snibox {

namespace {

// The compiler's scratch files live in a directory of their own for one run: two
// instances in one directory cannot meet there, and nothing is left in the user's.
constexpr const char* kScratchPrefix = "snibox-compile-";

// The viewer's text, exactly as held, into "~.pas" there (no header); the editor stays
// without a file name. False after the editor has reported why it could not write.
bool writeScratchSource(ProgramContext& context, const PrivateDirectory& scratch) {
    FileSourceEditor& editor = context.viewerEditor();
    editor.fileName = scratch.file(kCompilerSource);
    const bool saved = editor.save();
    editor.fileName.clear();
    return saved;
}

CompileResult resultOf(ProgramContext& context, const CompilerRun& run) {
    CompileResult result = run.result;
    switch (run.failure) {
        case CompilerRun::Failure::notStarted:
            context.showMessage("\n\x03Sorry, Dos Fehler # " + std::to_string(run.startError) + " :-(",
                                ui::mfError | ui::mfOKButton);
            break;
        case CompilerRun::Failure::timedOut:
            result.message = dosText("Compiler nach " + std::to_string(kCompilerTimeLimit.count()) + " s abgebrochen");
            break;
        default: break;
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
    // The compiler's text is shown as it came (the entry's own bytes are code page 437);
    // a file it names is a system name (UTF-8).
    std::string where = "\x03Übersetzungsfehler in Zeile " + std::to_string(result.line);
    if (!errorInScratchSource(result)) where += " der Datei " + result.file;
    const Cp437Text text = dosText(where + ":\n\x03") + result.message;
    ui::messageBox(context.app(), text, ui::mfError | ui::mfOKButton);
}

void recordOutcome(ProgramContext& context, bool compiled) {
    context.archive().changeCurrentFlags(compiled ? efCompiled : efCompileFailed,
                                         compiled ? efCompileFailed : efCompiled);
}

// The screen as before the command: the editor again when it was on, else the header.
void restoreMode(ProgramContext& context, bool editing) {
    if (editing)
        context.enterEditorMode();
    else
        context.showEntryHeader();
}

}  // namespace

void compileCurrentEntry(ProgramContext& context, const ui::Event&) {
    if (!compilerConfigured(context.settings())) {
        context.showMessage("\x03Zuerst muß mit Optionen | Compiler ein externer Compiler eingestellt werden!",
                            ui::mfError | ui::mfOKButton);
        return;
    }
    if (!context.archive().archiveOpen) return;
    // Made before anything changes: when it cannot be, the error box says why and all
    // stays as it was. It goes as soon as the compiler has ended.
    std::optional<PrivateDirectory> scratch(std::in_place, kScratchPrefix);
    const bool editing = context.editorMode();
    if (editing) {
        context.leaveEditorMode();
        // A text that could not be stored stays in the editor; nothing is compiled.
        if (context.editorMode()) return;
    }
    context.followListSelection();
    if (!writeScratchSource(context, *scratch)) {
        if (editing) context.enterEditorMode();
        return;
    }
    const WatchedCompilerRun watched = runCompilerWatched(context, scratch->path());
    scratch.reset();
    if (watched.endRequested) {
        // The compiler is stopped; the program ends as asked (and saves what it holds).
        context.app().terminate();
        return;
    }
    if (watched.run.failure == CompilerRun::Failure::stopped) {
        // Stopped by the user: nothing is known about the text, its flags stay.
        context.showMessage("\x03Übersetzung abgebrochen", ui::mfInformation | ui::mfOKButton);
        restoreMode(context, editing);
        return;
    }
    const CompileResult result = resultOf(context, watched.run);
    if (result.line == 0) {
        context.showMessage("\x03Übersetzung fehlerfrei", ui::mfInformation | ui::mfOKButton);
        recordOutcome(context, true);
    } else {
        // An error in another file (a unit the text uses) has no place in the text.
        if (errorInScratchSource(result)) placeCursorOnError(context, result);
        reportError(context, result);
        recordOutcome(context, false);
    }
    context.redrawEntryList();
    context.archive().storedMarksChanged(context.settings().has(kStoreMarks));
    restoreMode(context, editing);
}

}  // namespace snibox
