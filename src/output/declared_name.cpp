#include "output/declared_name.h"

#include "editor/char_classes.h"
#include "editor/editor_state.h"
#include "platform/codepage437.h"

namespace snibox {

namespace {

// The name declared right after the match that ends at `after`, or nothing; in code
// page 437, as the text holds it.
std::optional<std::string> nameAfter(const EditorModel& editor, std::size_t after) {
    const std::size_t length = editor.bufLen();
    std::size_t p = after + 1;  // the character after the keyword, normally a blank
    while (p < length && !WordChars.contains(editor.bufChar(p))) ++p;
    const std::size_t start = p;
    while (p < length && WordChars.contains(editor.bufChar(p))) ++p;
    // A name that runs into the end of the text is refused here too.
    if (p >= length || editor.bufChar(p) != ';') return std::nullopt;
    // For "Unit Calculator;" start is 5 and p stops at 15, so the cut at 13 leaves "Calculat".
    return editor.textRange(start, std::min(p, start + kDeclaredNameLength));
}

}  // namespace

std::string findDeclaredName(EditorModel& editor, std::string_view keyword) {
    editor.setCurPtr(0, 0);
    std::size_t from = 0;
    while (const auto match = editor.findFrom(from, keyword, EditorFlag::wholeWordsOnly)) {
        from = *match + keyword.size();
        editor.setSelect(*match, from, false);
        // A file name is the system's (UTF-8): "Überall" must not turn into a wildcard.
        if (const auto name = nameAfter(editor, from)) return toUtf8(Cp437View(*name), LineEnds::Glyphs);
    }
    return {};
}

std::string findDeclaredName(std::string_view text, std::string_view keyword) {
    EditorState state;
    EditorModel editor(state, 0, true);
    if (!editor.loadText(text)) return {};
    return findDeclaredName(editor, keyword);
}

std::string proposeFileName(EditorModel& editor, Settings& settings) {
    for (const std::string_view keyword : {"Unit", "Program"}) {
        std::string name = findDeclaredName(editor, keyword);
        if (!name.empty()) return name;
    }
    return nextDefaultName(settings);
}

}  // namespace snibox
