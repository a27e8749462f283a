#pragma once
// The automatic header: a saved message names its sender and subject in lines labelled
// "Absender   :" and "Betreff    :"; the author, subject and keys of a new entry are
// derived from them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "authoring/header_record.h"

namespace snibox {

inline constexpr std::string_view kSenderLabel = "Absender   :";
inline constexpr std::string_view kSubjectLabel = "Betreff    :";
// The most a label's value holds: the rest of its line, at most this long.
inline constexpr std::size_t kLabelValueLimit = 70;

// Finds a label in the text and gives what follows it on its line (after the one
// character behind the label), or nothing when the label is not there.
using LabelLookup = std::function<std::optional<Cp437Text>(std::string_view label)>;

// A sender of more than 35 characters with a parenthesis is reduced to what stands in
// it: "Doe, John - Systems Group (John Doe)" names "John Doe".
Cp437Text authorFromSender(Cp437View sender);
// The subject without its leading "Re:" (each with one blank after it).
Cp437Text subjectWithoutReplies(Cp437View subject);

// Fills the (emptied) record from the two labels; a missing label leaves its fields empty.
void deriveHeader(HeaderRecord& record, const LabelLookup& lookup);

// The label lookup on a plain text, the way the editor's search finds it: case matters,
// the label stands as whole words, and the value is the rest of its line (up to the next
// CR) after the one character behind the label, at least one character when the text
// goes on.
std::optional<Cp437Text> labelValueInText(std::string_view text, std::string_view label);

}  // namespace snibox
