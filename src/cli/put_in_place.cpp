/*
 * Commits a finished SafeReplace and sorts its failures into those before and those after the new
 * file took its name. Both public commits run through one helper, which lets the first kind out as
 * IoError and turns the second into a warning. What the replacement could not keep is reported
 * after that, in either case.
 */
#include "cli/put_in_place.h"
#include "cli/english_reason.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "cli/swg_commands.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox::cli {

namespace {

void committing(SafeReplace& file, const std::function<void()>& commit) {
    try {
        commit();
    } catch (const IoError& e) {
        // The exception alone does not tell how far the commit got; committed() does. Rethrowing
        // leaves the warnings below unsaid.
        if (!file.committed()) throw;
        reportDirectoryNotFlushed(file.targetPath(), reasonText(e));
    }
    reportReplaceWarnings(file.warnings());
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

void reportReplaceWarnings(const std::vector<ReplaceWarning>& warnings) {
    for (const ReplaceWarning& w : warnings) {
        // Any kind other than OwnerNotKept is told as a lost backup.
        const char* what = w.kind == ReplaceWarning::Kind::OwnerNotKept ? "owner not kept" : "backup not kept";
        // swg speaks English: the system's own words where there is an error number.
        const std::string why =
            w.reason.errorNumber() != 0 ? std::strerror(w.reason.errorNumber()) : w.reason.systemText();
        std::fprintf(stderr, "swg: %s: %s (%s)\n", w.reason.fileName().c_str(), what, why.c_str());
    }
}

int refuseLinkedUnlessForced(const std::string& path, bool force) {
    // With --force the links are not even looked up.
    if (force || !hasOtherHardLinks(path)) return 0;
    return fail(path + " has other hard links, which would keep the old content (--force writes it anyway)");
}

void reportDirectoryNotFlushed(const std::string& path, const std::string& reason) {
    std::fprintf(
        stderr,
        "swg: %s: written, but its directory could not be flushed (%s); the new name may not survive a crash\n",
        path.c_str(),
        reason.c_str());
}

}  // namespace snibox::cli
