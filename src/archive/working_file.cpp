/*
 * Keeps texts in an append-only file whose name no other run is using, and hands out 32-bit
 * offsets for reading them back. The file is made on the first append or by create. path_, file_
 * and ours_ are separate on purpose: close drops the handle but keeps the claim, so that a later
 * create or remove can still delete the file.
 */
#include "archive/working_file.h"

#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

namespace {

// "dir/~neu~.$$$" with number 2 -> "dir/~neu~2.$$$"; the extension is what follows the
// last dot of the name.
std::string numberedName(const std::string& base, int number, const std::string& extension) {
    const std::size_t slash = base.find_last_of('/');
    const std::size_t dot = base.find_last_of('.');
    // A dot counts only after the last slash: in "a.b/file" the number goes to the end of the
    // name, not into the directory.
    const std::size_t stemEnd =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : base.size();
    return base.substr(0, stemEnd) + (number > 0 ? std::to_string(number) : "") +
           (extension.empty() ? base.substr(stemEnd) : extension);
}

}  // namespace

std::string journalPathFor(const std::string& workingFilePath) {
    return numberedName(workingFilePath, 0, kJournalExtension);
}

// While a file is open or still claimed, only the base name changes; path_ must go on naming the
// file to be deleted.
void WorkingFile::setPath(std::string path) {
    basePath_ = path;
    if (!file_ && !ours_) path_ = std::move(path);
}

void WorkingFile::create() {
    if (file_) return;
    // This run's own file of a closed archive starts anew; another run's stays.
    if (ours_) deleteIfExists(path_);
    ours_ = false;
    for (int number = 0;; ++number) {
        const std::string candidate = numberedName(basePath_, number, "");
        if (number > 9999) throw IoError(candidate, IoProblem::TooLarge);
        // A journal alone also blocks its name, since it may belong to a run that ended without
        // cleaning up.
        if (fileExists(candidate) || fileExists(journalPathFor(candidate))) continue;
        try {
            BinaryFile made(candidate, BinaryFile::Mode::CreateExclusive);
            made.close();
        } catch (const IoError&) {
            // Taken between the look and the making by another run: the next number. A
            // directory that refuses everything refuses the first name too.
            if (fileExists(candidate)) continue;
            throw;
        }
        path_ = candidate;
        break;
    }
    // Claimed before it is reopened, so that remove can delete the file even if opening it throws.
    ours_ = true;
    file_.emplace(path_, BinaryFile::Mode::ReadWrite);
    length_ = 0;
}

std::uint32_t WorkingFile::append(const std::uint8_t* data, std::size_t length) {
    create();
    // Offsets are 32 bits wide, so the file may not grow past UINT32_MAX; the sum is formed in 64
    // bits and cannot wrap at that limit.
    if (length_ + length > UINT32_MAX) throw IoError(path_, IoProblem::TooLarge);
    const auto offset = static_cast<std::uint32_t>(length_);
    file_->writeAt(length_, data, length);
    length_ += length;
    return offset;
}

void WorkingFile::flush() {
    if (file_) file_->sync();
}

std::size_t WorkingFile::read(std::uint32_t offset, std::uint8_t* data, std::size_t length) const {
    if (!file_) throw IoError(path_, IoProblem::NotOpen);
    return file_->readAt(offset, data, length);
}

void WorkingFile::adopt(const std::string& path) {
    // Opened first: if this throws, the current file and its claim are untouched.
    BinaryFile taken(path, BinaryFile::Mode::ReadWrite);
    file_.reset();
    if (ours_) deleteIfExists(path_);
    path_ = path;
    length_ = taken.size();
    file_.emplace(std::move(taken));
    ours_ = true;
}

void WorkingFile::close() {
    if (file_) {
        file_->close();
        file_.reset();
    }
}

void WorkingFile::remove() {
    file_.reset();
    if (ours_) deleteIfExists(path_);
    ours_ = false;
    path_ = basePath_;
}

}  // namespace snibox
