/*
 * Stores data under a free name by trying numbered names in one directory after another, each
 * through a SafeReplace that is committed without replacing anything.
 */
#include "platform/rescue_file.h"

#include <cerrno>

#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

std::string writeRescueFile(const std::vector<std::string>& directories, std::string_view stem,
                            std::string_view extension, const std::function<void(SafeReplace&)>& write) {
    constexpr int kNamesPerDirectory = 50;
    for (const std::string& directory : directories) {
        if (directory.empty()) continue;
        for (int n = 1; n <= kNamesPerDirectory; ++n) {
            std::string name = addBackslash(directory);
            name.append(stem);
            if (n > 1) name.append(1, '-').append(std::to_string(n));
            name.append(extension);
            try {
                if (fileExists(name)) continue;
                SafeReplace output(name);
                // May run once per attempt, so write must be able to produce the whole content
                // again.
                write(output);
                try {
                    output.commitNew();
                } catch (const IoError&) {
                    // Once committed, the file has its final name, so its path is still returned.
                    if (!output.committed()) throw;  // only the directory flush failed
                }
                return name;
            } catch (const IoError& e) {
                // Another process took the name after the check above; the next number may be
                // free.
                if (e.errorNumber() == EEXIST) continue;
                break;  // this directory does not take it
            }
        }
    }
    return {};
}

}  // namespace snibox
