#pragma once
// The menu bar and the status line of the program, as data. The shell builds the view
// layer's menus and status line from these tables.
#include <cstdint>
#include <span>
#include <string_view>

#include "program/command_ids.h"
#include "ui/key_codes.h"

namespace snibox::shell {

struct MenuItemSpec {
    std::string_view text;     // empty: a separator line
    std::string_view keyText;  // shown at the right
    CommandId command = 0;
    kb::KeyCode key = kb::kNoKey;  // the bound key; kNoKey: none
    std::uint16_t helpContext = 0;
};

struct SubmenuSpec {
    std::string_view text;
    std::uint16_t helpContext = 0;
    std::span<const MenuItemSpec> items;
};

struct StatusItemSpec {
    std::string_view text;  // empty: hidden, only the key works
    kb::KeyCode key = kb::kNoKey;
    CommandId command = 0;
};

struct StatusDefinitionSpec {
    std::uint16_t firstContext = 0;
    std::uint16_t lastContext = 0;
    std::span<const StatusItemSpec> items;
};

std::span<const SubmenuSpec> menuBarDefinition();
std::span<const StatusDefinitionSpec> statusLineDefinition();

}  // namespace snibox::shell
