#pragma once
// The one scratch directory of a fuzzer run: made under the temporary directory ($TMPDIR,
// which ./test.sh points into build/fuzz) and removed with everything in it when the run
// ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace snibox::fuzz {

class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) ::abort();
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace snibox::fuzz
