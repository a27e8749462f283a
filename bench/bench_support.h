/*
 * Finds benchmark input by scanning the fixture directory anew on each call, and ties a temporary
 * working directory to an object's lifetime. The current directory belongs to the whole process,
 * so nested scratch objects must end in reverse order.
 */
#pragma once
// Shared by the benchmarks: the collection's largest archive, and a scratch directory
// that is the current one while it lives.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace snibox::bench {

// The largest archive of the shared collection.
inline std::filesystem::path largestArchive() {
    std::filesystem::path best;
    std::uintmax_t bestSize = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(SNIBOX_FIXTURES_DIR) + "/swag-collection")) {
        // The strict comparison passes over empty files and, on equal sizes, keeps the one the
        // unordered listing gave first.
        if (e.path().extension() == ".SWG" && e.file_size() > bestSize) {
            bestSize = e.file_size();
            best = e.path();
        }
    }
    if (best.empty()) throw std::runtime_error("no archive in the collection");
    return best;
}

class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        // mkdtemp replaces the X characters in place, so pattern then holds the real name.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        // Steps out before deleting; the error_code overloads keep filesystem errors from throwing
        // out of the destructor.
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace snibox::bench
