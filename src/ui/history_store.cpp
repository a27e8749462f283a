/*
 * Keeps the order by recency: a text entered again moves to the front, and the oldest drops off
 * the end.
 */
#include "ui/history_store.h"

#include <algorithm>

namespace snibox::ui {

void HistoryStore::add(std::uint8_t id, const Cp437Text& text) {
    if (text.empty()) return;
    std::vector<Cp437Text>& list = lists_[id];
    list.erase(std::remove(list.begin(), list.end(), text), list.end());
    list.insert(list.begin(), text);
    if (list.size() > kCapacity) list.resize(kCapacity);
}

const std::vector<Cp437Text>& HistoryStore::items(std::uint8_t id) const {
    // An unknown id gets this shared empty list, so looking adds no entry.
    static const std::vector<Cp437Text> kNone;
    auto it = lists_.find(id);
    return it == lists_.end() ? kNone : it->second;
}

}  // namespace snibox::ui
