#pragma once
// The file name an extracted text proposes for itself: the name declared after "Unit"
// or "Program" (as a UTF-8 file name), else the next free default name of the settings.
#include <string>
#include <string_view>

#include "editor/editor_model.h"
#include "settings/settings.h"

namespace snibox {

inline constexpr std::size_t kDeclaredNameLength = 8;

// Searches the text from its start for the keyword as a whole word, not case-sensitive.
// After a match one character is passed over, then everything that is not a word
// character; the run of word characters that follows is the name when a ";" comes right
// after it (cut to 8 characters). Otherwise the search goes on after the match. Empty
// when no declaration is found. The name is returned as a file name, in UTF-8 (the word
// characters are letters, digits, "_" and the German umlauts and "ß" of code page 437, so
// it holds nothing a file name cannot). Moves the cursor; the caller puts it back.
std::string findDeclaredName(EditorModel& editor, std::string_view keyword);

// The same on a text held as bytes.
std::string findDeclaredName(std::string_view text, std::string_view keyword);

// The unit's name, else the program's name, else nextDefaultName (which stores the
// proposal in the settings).
std::string proposeFileName(EditorModel& editor, Settings& settings);

}  // namespace snibox
