#include "search/result_archive.h"

#include <unistd.h>

#include <vector>

#include "platform/binary_file.h"
#include "platform/io_error.h"
#include "platform/safe_replace.h"
#include "search/search_request.h"

namespace snibox {

ResultArchive::ResultArchive(std::unique_ptr<SafeReplace> output, const ArchiveDescription& description)
    : output_(std::move(output)), description_(description) {}

ResultArchive::~ResultArchive() = default;

const std::string& ResultArchive::path() const { return output_->targetPath(); }

std::unique_ptr<ResultArchive> ResultArchive::createNew(const std::string& path, std::string_view searchText) {
    const ArchiveDescription description = ArchiveDescription::make(kBannerSearchResult, searchTitle(searchText), 0);
    return std::unique_ptr<ResultArchive>(new ResultArchive(std::make_unique<SafeReplace>(path), description));
}

std::unique_ptr<ResultArchive> ResultArchive::extend(const std::string& path, ExtendProblem& problem) {
    problem = ExtendProblem::None;
    // A file the user may not change is not replaced behind his back.
    if (::access(path.c_str(), W_OK) != 0) throw IoError::fromErrno(path);
    std::vector<std::uint8_t> bytes;
    {
        BinaryFile file(path, BinaryFile::Mode::Read);
        bytes.resize(static_cast<std::size_t>(file.size()));
        file.readExactlyAt(0, bytes.data(), bytes.size());
    }
    ArchiveDescription description;
    if (bytes.size() < kDescriptionSize) {
        problem = ExtendProblem::NotSwag;
        return nullptr;
    }
    const std::size_t cut = bytes.size() - kDescriptionSize;
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(cut), bytes.end(), description.bytes.begin());
    if (!description.hasSwagBanner()) {
        problem = ExtendProblem::NotSwag;
        return nullptr;
    }
    auto output = std::make_unique<SafeReplace>(path);
    output->file().write(bytes.data(), cut);
    return std::unique_ptr<ResultArchive>(new ResultArchive(std::move(output), description));
}

void ResultArchive::add(const ScannedArchive& archive) {
    if (archive.found.empty()) return;
    output_->file().write(archive.blocks.data(), archive.blocks.size());
    foundCount_ += static_cast<std::uint32_t>(archive.found.size());
}

void ResultArchive::finish() {
    description_.setEntryCount(static_cast<std::uint16_t>(description_.entryCount() + foundCount_));
    output_->file().write(description_.bytes.data(), description_.bytes.size());
    if (onlyAFreeName_) output_->commitNew();
    else output_->commit(backupPath_);
}

void ResultArchive::keepOldAs(std::string backupPath) { backupPath_ = std::move(backupPath); }

void ResultArchive::takeOnlyAFreeName() { onlyAFreeName_ = true; }

bool ResultArchive::committed() const { return output_->committed(); }

}  // namespace snibox
