/*
 * Keeps one bit for each possible CommandId, so no id is out of range and whole sets combine by
 * bit operations.
 */
#pragma once
// Which commands are enabled: every command id can be disabled, whatever its number.
#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <limits>

#include "ui/event.h"

namespace snibox::ui {

class CommandSet {
public:
    // Every command enabled.
    CommandSet() { bits_.set(); }
    static CommandSet none() {
        CommandSet s;
        s.bits_.reset();
        return s;
    }
    // Starts with all bits clear and enables just the listed commands. Empty braces pick the
    // default constructor instead, which enables everything.
    CommandSet(std::initializer_list<CommandId> commands) {
        for (CommandId c : commands) enable(c);
    }

    bool has(CommandId cmd) const { return bits_.test(cmd); }
    void enable(CommandId cmd) { bits_.set(cmd); }
    void disable(CommandId cmd) { bits_.reset(cmd); }
    void enableRange(CommandId first, CommandId last) {
        // The counter is wider than CommandId: a 16-bit one would wrap from 65535 to 0 and never
        // end when last is 65535.
        for (unsigned c = first; c <= last; ++c) bits_.set(c);
    }
    void disableRange(CommandId first, CommandId last) {
        for (unsigned c = first; c <= last; ++c) bits_.reset(c);
    }
    void enable(const CommandSet& other) { bits_ |= other.bits_; }
    void disable(const CommandSet& other) { bits_ &= ~other.bits_; }
    bool operator==(const CommandSet&) const = default;

private:
    // The sum is done in std::size_t and gives 65536 bits, for the ids 0 to 65535.
    std::bitset<std::size_t{std::numeric_limits<CommandId>::max()} + 1> bits_;
};

}  // namespace snibox::ui
