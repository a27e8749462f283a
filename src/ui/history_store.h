#pragma once
// The program-wide history lists: per history id the texts entered before, the most
// recent first, without duplicates, at most kCapacity each. One object per program run,
// passed to the History views that use it.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/codepage437.h"

namespace snibox::ui {

class HistoryStore {
public:
    static constexpr std::size_t kCapacity = 20;

    // Records a text; empty texts are not kept.
    void add(std::uint8_t id, const Cp437Text& text);
    const std::vector<Cp437Text>& items(std::uint8_t id) const;
    void clear() { lists_.clear(); }

private:
    std::map<std::uint8_t, std::vector<Cp437Text>> lists_;
};

}  // namespace snibox::ui
