/*
 * Adds a word's key form to a comma-separated key list, or says why not.
 */
#include "authoring/key_extension.h"

#include "authoring/search_keys.h"

namespace snibox {

KeyExtension extendKeys(Cp437View keys, Cp437View word) {
    const Cp437Text old(keys);
    if (word.empty()) return {KeyExtensionKind::NoWord, old};
    const Cp437Text key = makeSearchKeys(word);
    if (key.empty()) return {KeyExtensionKind::TooShort, old};
    // Old keys of 60 plus 8 new characters just fit, giving 69 with the comma. A full list reports
    // NoRoom even for a contained word.
    if (old.size() + key.size() > kExtensibleKeysLimit) return {KeyExtensionKind::NoRoom, old};
    if (old.bytes().find(key.bytes()) != std::string::npos) return {KeyExtensionKind::AlreadyContained, old};
    return {KeyExtensionKind::Extended, old.empty() ? key : old + ',' + key};
}

}  // namespace snibox
