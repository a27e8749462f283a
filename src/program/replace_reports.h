#pragma once
// What the user is told about replacing a file beyond its new content: the question
// before a file with other hard links is replaced (only this name gets the new content),
// and, after the write, what the new file could not keep of the old one (its owner, the
// backup).
#include <string>
#include <vector>

#include "platform/safe_replace.h"

namespace snibox {

class ProgramContext;

// The question asked before path, which has other names, is replaced.
std::string otherNamesQuestion(const std::string& path);
// The box text for one warning.
std::string replaceWarningText(const ReplaceWarning& warning);

// True when path may be replaced: it has no other hard links, or the user says "Ja"
// ("Nein" is the default). Nobody is asked when the program ends from outside.
bool mayReplaceLinked(ProgramContext& context, const std::string& path);
// A warning box for each warning, after the write.
void reportReplaceWarnings(ProgramContext& context, const std::vector<ReplaceWarning>& warnings);

}  // namespace snibox
