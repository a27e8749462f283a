#include "platform/rescue_file.h"

#include <cerrno>

#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

namespace {

// The bytes at the end of a rescue name that stay when it must be shortened: the stem's
// last word ("-gerettet"), the number and the extension.
std::size_t rescueEnding(std::string_view stem, std::size_t numberAndExtension) {
    constexpr std::size_t kLongestWord = 24;
    const auto dash = stem.rfind('-');
    const bool hasWord = dash != std::string_view::npos && stem.size() - dash <= kLongestWord;
    const std::size_t word = hasWord ? stem.size() - dash : 0;
    return word + numberAndExtension;
}

}  // namespace

std::string writeRescueFile(const std::vector<std::string>& directories, std::string_view stem,
                            std::string_view extension, const std::function<void(SafeReplace&)>& write) {
    constexpr int kNamesPerDirectory = 50;
    for (const std::string& directory : directories) {
        if (directory.empty()) continue;
        for (int n = 1; n <= kNamesPerDirectory; ++n) {
            const std::string number = n > 1 ? "-" + std::to_string(n) : std::string();
            std::string name = addBackslash(directory);
            name.append(stem).append(number).append(extension);
            try {
                // A long archive name would not leave room for the rescue ending.
                name = fitNameToDirectory(name, rescueEnding(stem, number.size() + extension.size()));
                if (fileExists(name)) continue;
                SafeReplace output(name);
                write(output);
                try {
                    output.commitNew();
                } catch (const IoError&) {
                    if (!output.committed()) throw;  // only the directory flush failed
                }
                return name;
            } catch (const IoError& e) {
                if (e.errorNumber() == EEXIST) continue;
                break;  // this directory does not take it
            }
        }
    }
    return {};
}

}  // namespace snibox
