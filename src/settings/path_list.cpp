/*
 * Adds a directory to a ";"-terminated list after three checks, and touches the list only once all
 * of them have passed.
 */
#include "settings/path_list.h"

#include "platform/text_case.h"
#include "settings/settings.h"

namespace snibox {

namespace {

// Whole entries are compared: "/lib" is not listed just because "/usr/lib;" is.
bool listed(std::string_view list, std::string_view directory) {
    while (!list.empty()) {
        const auto end = list.find(';');
        // For a last entry without ";" the end is npos, and substr then takes the whole rest.
        if (equalsIgnoringAsciiCase(list.substr(0, end), directory)) return true;
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

PathListAddition addToPathList(std::string& list, std::string_view directory) {
    if (directory.find(';') != std::string_view::npos) return PathListAddition::InvalidName;
    if (listed(list, directory)) return PathListAddition::AlreadyListed;
    // The 1 is the closing ";", so a list may fill the capacity exactly.
    if (list.size() + directory.size() + 1 > kPathCapacity) return PathListAddition::TooLong;
    list.append(directory);
    list.push_back(';');
    return PathListAddition::Added;
}

}  // namespace snibox
