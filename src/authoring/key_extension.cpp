/*
 * Adds the key form of a word to a comma-separated key list, or returns the list unchanged with
 * the reason.
 */
#include "authoring/key_extension.h"

#include "authoring/search_keys.h"

namespace snibox {

KeyExtension extendKeys(std::string_view keys, std::string_view word) {
    const std::string old(keys);
    if (word.empty()) return {KeyExtensionKind::NoWord, old};
    const std::string key = makeSearchKeys(word);
    if (key.empty()) return {KeyExtensionKind::TooShort, old};
    // Comes before the search for the key, so a full list reports NoRoom even for a key it holds.
    // 60 + 8 = 68 still passes.
    if (old.size() + key.size() > kExtensibleKeysLimit) return {KeyExtensionKind::NoRoom, old};
    if (old.find(key) != std::string::npos) return {KeyExtensionKind::AlreadyContained, old};
    return {KeyExtensionKind::Extended, old.empty() ? key : old + ',' + key};
}

}  // namespace snibox
