#pragma once
// The hint shown in the status line for each help context.
#include <cstdint>
#include <string_view>

namespace snibox::shell {

// The hint text (UTF-8) for a help context; empty for contexts without one. The hint of
// the entry menu's "Löschen" depends on whether the selected entry is marked deleted.
std::string_view hintFor(std::uint16_t context, bool selectedEntryDeleted = false);

}  // namespace snibox::shell
