/*
 * Gives tests a directory of their own, reads and writes whole files in it, and builds the paths
 * of fixtures. A directory may become the process's current one; the destructor then goes back to
 * the former one before it deletes anything. The file helpers throw when a file cannot be opened,
 * so a test stops there.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace snibox::testing {

TempDir::TempDir(bool makeCurrent) {
    // mkdtemp overwrites the six X in place, so it needs a writable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "snibox-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (makeCurrent) {
        previousCurrent_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        madeCurrent_ = true;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (madeCurrent_) std::filesystem::current_path(previousCurrent_, ignored);
    // Tests may leave read-only directories behind; give the owner write access back first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator();
         it.increment(ignored)) {
        // The rights are added before the increment, which is what descends into the directory and
        // has to be able to read it.
        if (it->is_directory(ignored))
            std::filesystem::permissions(
                it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // Stream buffer iterators skip no white space, so the bytes come back unchanged; an empty file
    // gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string sharedFixture(std::string_view relative) {
    return std::string(SNIBOX_FIXTURES_DIR) + "/" + std::string(relative);
}

std::string projectFixture(std::string_view relative) {
    return std::string(SNIBOX_TEST_FIXTURES_DIR) + "/" + std::string(relative);
}

}  // namespace snibox::testing
