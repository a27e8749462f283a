#pragma once
// Helpers for the editing model's tests: a text with markers ("|" the cursor, "[" and "]"
// the selection) is loaded into a model and shown back the same way, and a short key
// script drives it ("<" backspace, ">" delete, "\n" new line, anything else is typed).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_model.h"

namespace snibox::testing {

// A model that records its screen updates and the dialogs it asks for.
class TestModel : public EditorModel {
public:
    explicit TestModel(EditorState& state, bool readOnlyText = false) : EditorModel(state, 0, readOnlyText) {}

    std::vector<std::uint8_t> updates;
    std::size_t blockLimit = kMaxBufferSize;  // the largest block the allocator gives

protected:
    void onUpdate(std::uint8_t flags) override { updates.push_back(flags); }
    bool setBufSize(std::size_t request) override {
        if (bufferSizeFor(request) > blockLimit) return false;
        return EditorModel::setBufSize(request);
    }
};

// Records the dialogs asked through the shared state.
struct DialogLog {
    std::vector<EditorDialogKind> kinds;
    void attach(EditorState& state) {
        state.editorDialog = [this](EditorDialogKind kind, EditorDialogInfo) {
            kinds.push_back(kind);
            return kDialogOk;
        };
    }
};

// Loads a marked text: "|" sets the cursor, "[" and "]" a selection around it.
inline void loadMarked(EditorModel& model, std::string_view marked) {
    std::string text;
    std::size_t cursor = std::string::npos;
    std::size_t open = std::string::npos;
    std::size_t close = std::string::npos;
    for (char c : marked) {
        if (c == '|') {
            cursor = text.size();
        } else if (c == '[') {
            open = text.size();
        } else if (c == ']') {
            close = text.size();
        } else {
            text.push_back(c);
        }
    }
    ASSERT_TRUE(model.loadText(text));
    if (open != std::string::npos && close != std::string::npos) {
        model.setSelect(open, close, cursor == open);
    } else if (cursor != std::string::npos) {
        model.setCurPtr(cursor, 0);
    }
}

// The text with the cursor and the selection marked as loadMarked reads them.
inline std::string shown(const EditorModel& model) {
    const std::string text = model.text();
    std::string result;
    for (std::size_t p = 0; p <= text.size(); ++p) {
        if (model.hasSelection() && p == model.selStart()) result.push_back('[');
        if (p == model.curPtr()) result.push_back('|');
        if (model.hasSelection() && p == model.selEnd()) result.push_back(']');
        if (p < text.size()) result.push_back(text[p]);
    }
    return result;
}

inline void backspace(EditorModel& model) { model.deleteRange(model.prevChar(model.curPtr()), model.curPtr(), true); }

inline void deleteChar(EditorModel& model) { model.deleteRange(model.curPtr(), model.nextChar(model.curPtr()), true); }

inline void runKeys(EditorModel& model, std::string_view keys) {
    for (char c : keys) {
        if (c == '<') {
            backspace(model);
        } else if (c == '>') {
            deleteChar(model);
        } else if (c == '\n') {
            model.newLine();
        } else {
            model.typeChar(static_cast<std::uint8_t>(c));
        }
    }
}

}  // namespace snibox::testing
