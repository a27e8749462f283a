#include "settings/path_list.h"

#include "settings/settings.h"

namespace snibox {

namespace {

// The form in which two names of one directory look alike: "/a//b/" is "/a/b". Case
// stays, for on Linux "/a/CaseDir" and "/a/casedir" are two directories.
std::string sameDirectoryForm(std::string_view path) {
    std::string form;
    form.reserve(path.size());
    for (const char c : path) {
        if (c == '/' && !form.empty() && form.back() == '/') continue;
        form.push_back(c);
    }
    if (form.size() > 1 && form.back() == '/') form.pop_back();
    return form;
}

// Whole entries are compared: "/lib" is not listed just because "/usr/lib;" is.
bool listed(std::string_view list, std::string_view directory) {
    const std::string wanted = sameDirectoryForm(directory);
    while (!list.empty()) {
        const auto end = list.find(';');
        if (sameDirectoryForm(list.substr(0, end)) == wanted) return true;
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
