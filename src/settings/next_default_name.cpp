#include "settings/next_default_name.h"

#include "platform/file_helpers.h"

namespace snibox {

namespace {

bool sourceExists(const std::string& exportDir, const std::string& name) {
    return findIgnoringCase(addBackslash(exportDir) + name + ".pas").has_value();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Counts name up while its file exists. False when the name is shorter than 2
// characters or the carry reached the first character: the count has run out there.
// Any character that is not a digit counts as "above 9" and becomes "0" before it is
// increased, so that counting never produces "/" or "." in a name.
bool countUp(std::string& name, const std::string& exportDir) {
    if (name.size() < 2) return false;
    while (sourceExists(exportDir, name)) {
        std::size_t k = name.size();
        const auto increment = [&name](std::size_t position) {
            char& c = name[position - 1];
            if (!isDigit(c)) c = '0';
            ++c;
        };
        increment(k);
        while (name[k - 1] == ':' && k > 1) {
            name[k - 1] = '0';
            --k;
            increment(k);
        }
        if (k < 2) return false;
    }
    return true;
}

}  // namespace

std::string nextDefaultName(std::string_view base, const std::string& exportDir) {
    std::string name(base);
    if (countUp(name, exportDir)) return name;
    name = kFallbackExpandName;
    if (countUp(name, exportDir)) return name;
    return std::string(kFallbackExpandName);
}

}  // namespace snibox
