#pragma once
// A directory of the program's own for the scratch files of one operation: made fresh by
// mkdtemp under $TMPDIR (or /tmp when that is unset or empty), readable and writable by
// the owner only, and removed with everything in it when the object goes. Nothing of
// another instance, and nothing a stranger planted, can be in it.
#include <string>
#include <string_view>

namespace snibox {

class PrivateDirectory {
public:
    // The directory's name starts with the prefix. Throws IoError when it cannot be made.
    explicit PrivateDirectory(std::string_view prefix);
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    // The full path, without a trailing "/".
    const std::string& path() const { return path_; }
    // The path of a file in it.
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// Where private directories are made: $TMPDIR when set and not empty, else /tmp.
std::string temporaryDirectoryRoot();

}  // namespace snibox
