#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it
// when the object goes; optionally made the process's current directory for its lifetime.
#include <filesystem>
#include <string>
#include <string_view>

namespace snibox::testing {

class TempDir {
public:
    explicit TempDir(bool makeCurrent = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previousCurrent_;
    bool madeCurrent_ = false;
};

// Whole-file helpers for tests.
std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, std::string_view bytes);

// Paths of the shared fixtures (the real collection) and of the project's own fixtures.
std::string sharedFixture(std::string_view relative);
std::string projectFixture(std::string_view relative);

}  // namespace snibox::testing
