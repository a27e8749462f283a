#pragma once
// Command numbers and help contexts of the file and directory dialogs.
#include <cstdint>

#include "ui/event.h"

namespace snibox::dialogs {

using ui::CommandId;

inline constexpr CommandId cmFileOpen = 800;       // "O~K~" of the file dialog
inline constexpr CommandId cmRevert = 805;         // "~Z~urück"
inline constexpr CommandId cmChangeDrive = 898;    // "~L~aufwerk"
inline constexpr CommandId cmMakeDirectory = 899;  // "~N~eu"
inline constexpr CommandId cmChangeDir = 35;       // "~W~echseln"

// The help context that the users of the file dialog give it.
inline constexpr std::uint16_t hcFileDialog = 2304;

}  // namespace snibox::dialogs
