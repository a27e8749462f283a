/*
 * Keeps one bit for each command from 0 to 255 and answers whether a command is enabled, letting
 * changes to higher numbers pass without effect.
 */
#pragma once
// Which commands are enabled. Commands 0..255 can be disabled; every command above 255
// is always enabled.
#include <bitset>
#include <initializer_list>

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
    // Starts with all bits clear, so only the listed commands up to 255 are enabled.
    CommandSet(std::initializer_list<CommandId> commands) {
        for (CommandId c : commands) enable(c);
    }

    // The comparison comes first because bitset::test throws for a position beyond its size.
    bool has(CommandId cmd) const { return cmd > 255 || bits_.test(cmd); }
    void enable(CommandId cmd) {
        if (cmd <= 255) bits_.set(cmd);
    }
    void disable(CommandId cmd) {
        if (cmd <= 255) bits_.reset(cmd);
    }
    void enableRange(CommandId first, CommandId last) {
        // The range is cut off at 255, and one with first above last changes nothing.
        for (unsigned c = first; c <= last && c <= 255; ++c) bits_.set(c);
    }
    void disableRange(CommandId first, CommandId last) {
        for (unsigned c = first; c <= last && c <= 255; ++c) bits_.reset(c);
    }
    void enable(const CommandSet& other) { bits_ |= other.bits_; }
    void disable(const CommandSet& other) { bits_ &= ~other.bits_; }
    bool operator==(const CommandSet&) const = default;

private:
    std::bitset<256> bits_;
};

}  // namespace snibox::ui
