#pragma once
// A program with an editor window (and the clipboard window) on the desktop, run through
// the headless session, with a dialog callback that the test scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/clipboard_bridge.h"
#include "editor/ui/clipboard_window.h"
#include "editor/ui/editor_indicator.h"
#include "editor/ui/editor_window.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/headless/headless_session.h"

namespace snibox::testing {

// Every dialog the editors asked for, answered by `answer` (OK when none is set).
struct ScriptedDialogs {
    struct Asked {
        EditorDialogKind kind;
        DialogScreenPosition position;
    };
    std::vector<Asked> asked;
    std::function<std::uint16_t(EditorDialogKind, EditorDialogInfo)> answer;

    void attach(EditorState& state) {
        state.editorDialog = [this](EditorDialogKind kind, EditorDialogInfo info) {
            Asked a{kind, {}};
            if (auto* p = std::get_if<DialogScreenPosition>(&info)) a.position = *p;
            asked.push_back(a);
            return answer ? answer(kind, info) : kDialogOk;
        };
    }
    std::vector<EditorDialogKind> kinds() const {
        std::vector<EditorDialogKind> k;
        for (const auto& a : asked) k.push_back(a.kind);
        return k;
    }
};

class EditorScreen : public ::testing::Test {
protected:
    // The editor window covers (0,0)-(60,12) of the desktop (no menu bar): its text
    // starts at screen (1,1).
    static constexpr int kLeft = 1;
    static constexpr int kTop = 1;

    void SetUp() override {
        dialogs.attach(state);
        state.clipboardBridge = &bridge;
        app = &ui.own<ui::Application>(ui.backend());
        clipboard = &createClipboardWindow(*app->desktop(), state);
        auto w = std::make_unique<EditorWindow>(ui::Rect(0, 0, 60, 12), state, std::string{}, 1, false);
        window = w.get();
        editor = w->editor();
        app->desktop()->insert(std::move(w));
    }

    void start() { ui.run(*app); }
    void load(std::string_view text) { ASSERT_TRUE(editor->loadText(text)); }
    std::string row(int y, int len = 40) const { return ui.text(kLeft, kTop + y, len); }

    EditorState state;
    ScriptedDialogs dialogs;
    ClipboardBridge bridge;
    ui::HeadlessSession ui;
    ui::Application* app = nullptr;
    EditorWindow* clipboard = nullptr;
    EditorWindow* window = nullptr;
    FileSourceEditor* editor = nullptr;
};

}  // namespace snibox::testing
