#pragma once
// The subject, author and search keys a new entry or a header change is given: one
// record for the whole run, so that the next new entry starts with what the last one
// left. Texts in code page 437.
#include <cstddef>
#include <string>

namespace snibox {

inline constexpr std::size_t kRecordSubjectCapacity = 40;
inline constexpr std::size_t kRecordAuthorCapacity = 35;
inline constexpr std::size_t kRecordKeysCapacity = 70;

struct HeaderRecord {
    std::string subject = "My best piece of code";
    std::string author = "Quirlbach";
    std::string keys;

    void clear() {
        subject.clear();
        author.clear();
        keys.clear();
    }
    bool operator==(const HeaderRecord&) const = default;
};

}  // namespace snibox
