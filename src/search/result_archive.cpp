#include "search/result_archive.h"

#include <algorithm>
#include <vector>

#include "archive/archive_reader.h"
#include "platform/binary_file.h"
#include "platform/io_error.h"
#include "platform/safe_replace.h"
#include "platform/write_permission.h"
#include "search/archive_image.h"
#include "search/search_request.h"

namespace snibox {

namespace {
std::uint32_t packedSizeOf(const std::uint8_t* header) {
    const std::uint8_t* p = header + hdr::kPackedSize;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

ResultArchive::ResultArchive(std::unique_ptr<SafeReplace> output, const ArchiveDescription& description,
                             std::size_t held)
    : output_(std::move(output)), description_(description), held_(held) {}

ResultArchive::~ResultArchive() = default;

const std::string& ResultArchive::path() const { return output_->targetPath(); }

std::unique_ptr<ResultArchive> ResultArchive::createNew(const std::string& path, Cp437View searchText) {
    const ArchiveDescription description = ArchiveDescription::make(kBannerSearchResult, searchTitle(searchText), 0);
    return std::unique_ptr<ResultArchive>(new ResultArchive(std::make_unique<SafeReplace>(path), description, 0));
}

std::unique_ptr<ResultArchive> ResultArchive::extend(const std::string& path, ExtendProblem& problem) {
    problem = ExtendProblem::None;
    // A file the user may not change is not replaced behind his back.
    requireWritePermission(path);
    // Neither a pipe nor a device is opened.
    if (std::string why = notRegularFileText(path); !why.empty()) throw IoError(path, std::move(why));
    const BinaryFile file(path, BinaryFile::Mode::Read);
    // The entries are walked from the front, and the walk must end at the description
    // that closes the file: last bytes that merely read like a description, behind a walk
    // that fails or ends elsewhere, could be the end of a text.
    if (findArchiveEnd(file).error) {
        problem = ExtendProblem::NotSwag;
        return nullptr;
    }
    const ArchiveBytes archive = readArchiveBytes(file);
    if (archive.error) {
        problem = ExtendProblem::NotSwag;
        return nullptr;
    }
    ArchiveDescription description;
    const auto cut = static_cast<std::size_t>(archive.descriptionOffset);
    std::copy_n(archive.bytes.begin() + static_cast<std::ptrdiff_t>(cut), kDescriptionSize, description.bytes.begin());
    auto output = std::make_unique<SafeReplace>(path);
    output->file().write(archive.bytes.data(), cut);
    // The entries already there count towards the most an archive may hold.
    return std::unique_ptr<ResultArchive>(new ResultArchive(std::move(output), description, archive.entryCount));
}

void ResultArchive::add(const ScannedArchive& archive) {
    if (archive.found.empty()) return;
    // Whole entries only, as many as there is room for: each block is its stored header
    // (size byte + 2 bytes) and the packed data.
    const std::size_t room = kMaxEntries - std::min<std::size_t>(kMaxEntries, held_ + foundCount_);
    const std::size_t taken = std::min(room, archive.found.size());
    std::size_t length = 0;
    for (std::size_t k = 0; k < taken; ++k) {
        const std::uint8_t* block = archive.blocks.data() + length;
        length += std::size_t{block[hdr::kSize]} + 2 + packedSizeOf(block);
    }
    if (taken > 0) output_->file().write(archive.blocks.data(), length);
    foundCount_ += static_cast<std::uint32_t>(taken);
    leftOut_ += static_cast<std::uint32_t>(archive.found.size() - taken);
}

void ResultArchive::finish() {
    // The entries the file holds, which add() keeps within 16 bits.
    description_.setEntryCount(static_cast<std::uint16_t>(std::min<std::size_t>(held_ + foundCount_, kMaxEntries)));
    output_->file().write(description_.bytes.data(), description_.bytes.size());
    if (onlyAFreeName_)
        output_->commitNew();
    else
        output_->commit(backupPath_);
}

void ResultArchive::keepOldAs(std::string backupPath) { backupPath_ = std::move(backupPath); }

void ResultArchive::takeOnlyAFreeName() { onlyAFreeName_ = true; }

bool ResultArchive::committed() const { return output_->committed(); }

const std::vector<ReplaceWarning>& ResultArchive::warnings() const { return output_->warnings(); }

}  // namespace snibox
