#pragma once
// Choosing an archive, and saving or discarding its changes.
#include "shell/shell_context.h"

namespace snibox::shell {

// The load dialog: choose an archive in SwagDir and open it.
void loadDialog(ProgramContext& context);
// "Änderungen sichern" and "Änderungen verwerfen" with their confirmation.
void saveOrDiscard(ProgramContext& context, bool discard);
// Opening path at place as the load dialog does (see ProgramContext::openArchiveFile).
bool openArchiveFile(ShellContext& context, const std::string& path, std::uint16_t place);

}  // namespace snibox::shell
