#include "cli/english_reason.h"
#include "cli/put_in_place.h"

#include <cstdio>
#include <functional>

#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox::cli {

namespace {

void committing(SafeReplace& file, const std::function<void()>& commit) {
    try {
        commit();
    } catch (const IoError& e) {
        if (!file.committed()) throw;
        reportDirectoryNotFlushed(file.targetPath(), reasonText(e));
    }
}

}  // namespace

void putInPlace(SafeReplace& file, const std::string& backupPath) {
    committing(file, [&] { file.commit(backupPath); });
}

void putInPlaceAsNew(SafeReplace& file) {
    committing(file, [&] { file.commitNew(); });
}

std::string backupPathFor(const std::string& path) {
    const PathParts parts = splitPath(path);
    return parts.directory + parts.name + ".bak";
}

void reportDirectoryNotFlushed(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "swg: %s: written, but its directory could not be flushed (%s); the new name may not survive a crash\n",
                 path.c_str(), reason.c_str());
}

}  // namespace snibox::cli
