/*
 * Runs the compiler with a callback that serves the screen and keyboard while the child works.
 * Each call updates the seconds, waits briefly for input and answers whether the run may go on.
 * Esc and a request to end both answer false; endRequested alone tells them apart for the caller.
 */
#include "output/ui/watched_compiler_run.h"

#include <memory>

#include "output/ui/compiler_run_window.h"
#include "ui/application.h"
#include "ui/desktop.h"

namespace snibox {

namespace {

// How long one look at the keyboard may wait; the child is looked at in between.
constexpr int kInputWaitMs = 50;

enum class Reaction { goOn, stop, end };

Reaction reactTo(ui::Application& app, const ui::InputEvent& in) {
    switch (in.kind) {
        case ui::InputEvent::Kind::Key: return in.key.code == kb::kEsc ? Reaction::stop : Reaction::goOn;
        case ui::InputEvent::Kind::Terminate: return Reaction::end;
        case ui::InputEvent::Kind::Resize: app.setScreenSize(in.width, in.height); return Reaction::goOn;
        default:
            // Other keys, the mouse and pasted text wait for nobody while the compiler runs.
            return Reaction::goOn;
    }
}

}  // namespace

WatchedCompilerRun runCompilerWatched(ProgramContext& context, const std::string& directory) {
    ui::Application& app = context.app();
    // The desktop gets a plain pointer; this function owns the window, which therefore must
    // outlive runCompiler, whose watch uses it.
    const auto window = std::make_unique<CompilerRunWindow>(app.desktop()->getExtent());
    app.desktop()->insertView(window.get());
    window->select();
    app.invalidate();
    app.flushScreen();

    WatchedCompilerRun watched;
    const std::int64_t startMs = app.clock().nowMs();
    const ChildWatch watch = [&]() {
        // Whole seconds, rounded down: 1999 ms still shows 1.
        window->showSeconds((app.clock().nowMs() - startMs) / 1000);
        app.flushScreen();
        // Only the first poll waits, up to 50 ms; the later ones take what is already queued
        // without delay, and an empty queue ends the call with true.
        for (int wait = kInputWaitMs;; wait = 0) {
            const std::optional<ui::InputEvent> in = app.backend().poll(wait);
            if (!in) return true;
            switch (reactTo(app, *in)) {
                case Reaction::goOn: app.flushScreen(); break;
                case Reaction::stop: return false;
                case Reaction::end: watched.endRequested = true; return false;
            }
        }
    };
    watched.run = runCompiler(context.settings(), directory, watch);
    return watched;
}

}  // namespace snibox
