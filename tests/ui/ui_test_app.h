#pragma once
// A small application for the view layer's tests: it records the commands that reach it
// and counts the message-box time-out down once a second, as the program's clock does.
#include <vector>

#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/headless/headless_session.h"

namespace snibox::ui::testing {

class TestApp : public Application {
public:
    using Application::Application;

    std::vector<CommandId> commands;
    int timeoutCounter = -1;

    void handleEvent(Event& event) override {
        Application::handleEvent(event);
        if (event.what != evCommand) return;
        if (event.message.command == cmSetTimeout) {
            timeoutCounter = static_cast<int>(event.message.infoValue);
            lastSecond_ = clock().nowMs() / 1000;
        } else {
            commands.push_back(event.message.command);
        }
        clearEvent(event);
    }
    void idle() override {
        Application::idle();
        const std::int64_t second = clock().nowMs() / 1000;
        if (second == lastSecond_) return;
        lastSecond_ = second;
        if (timeoutCounter > 0 && --timeoutCounter == 0) message(desktop(), evCommand, cmTimeout, this);
    }

private:
    std::int64_t lastSecond_ = 0;
};

// A dialog that records the commands its controls send and nobody else took.
class RecordingDialog : public Dialog {
public:
    using Dialog::Dialog;
    std::vector<CommandId> commands;
    void handleEvent(Event& event) override {
        Dialog::handleEvent(event);
        if (event.what == evCommand) {
            commands.push_back(event.message.command);
            clearEvent(event);
        }
    }
};

// Runs a modal view on the program thread and keeps its result.
struct ModalRun {
    CommandId result = 0;
    void start(HeadlessSession& ui, Application& app, View& view) {
        ui.start([this, &app, &view] { result = app.execView(view); });
    }
};

}  // namespace snibox::ui::testing
