#pragma once
// The program-wide history lists: per history id the texts entered before, the most
// recent first, without duplicates, at most kCapacity each. One object per program run,
// passed to the History views that use it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace snibox::ui {

class HistoryStore {
public:
    static constexpr std::size_t kCapacity = 20;

    // Records a text (code page 437); empty texts are not kept.
    void add(std::uint8_t id, const std::string& text);
    const std::vector<std::string>& items(std::uint8_t id) const;
    void clear() { lists_.clear(); }

private:
    std::map<std::uint8_t, std::vector<std::string>> lists_;
};

}  // namespace snibox::ui
