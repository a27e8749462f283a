#pragma once
// The subject, author and search keys a new entry or a header change is given: one
// record for the whole run, so that the next new entry starts with what the last one
// left.
#include <cstddef>
#include <string>

#include "platform/codepage437.h"

namespace snibox {

inline constexpr std::size_t kRecordSubjectCapacity = 40;
inline constexpr std::size_t kRecordAuthorCapacity = 35;
inline constexpr std::size_t kRecordKeysCapacity = 70;

struct HeaderRecord {
    Cp437Text subject = Cp437View("My best piece of code");
    Cp437Text author = Cp437View("Quirlbach");
    Cp437Text keys;

    void clear() {
        subject.clear();
        author.clear();
        keys.clear();
    }
    friend bool operator==(const HeaderRecord&, const HeaderRecord&) = default;
};

}  // namespace snibox
