#pragma once
// The archive the all-archives search writes: a new result, or an existing archive
// extended by the found entries. Either way the file is written complete beside its
// place, flushed and renamed into it, so a failure leaves the old state: no new result,
// or the extended archive as it was.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/swag_format.h"
#include "platform/safe_replace.h"
#include "search/archive_scan.h"

namespace snibox {

enum class ExtendProblem : std::uint8_t {
    None,
    NotSwag,  // the file does not end in a description whose banner reads "SWAG ARCHIVE PROJECT"
};

class ResultArchive {
public:
    // A new result at path: its description is the search title, the banner the one of
    // search results, the entry count the number of entries found.
    static std::unique_ptr<ResultArchive> createNew(const std::string& path, Cp437View searchText);
    // An existing archive at path that keeps its entries and its description; only the
    // description's entry count grows by the number of entries found. Nullptr (and the
    // problem) when the file is no archive of this kind; IoError when it cannot be read.
    static std::unique_ptr<ResultArchive> extend(const std::string& path, ExtendProblem& problem);

    ~ResultArchive();
    ResultArchive(const ResultArchive&) = delete;
    ResultArchive& operator=(const ResultArchive&) = delete;

    const std::string& path() const;
    // Appends the archive's found entries while the archive holds fewer than the most
    // entries an archive may have; the rest are counted as left out.
    void add(const ScannedArchive& archive);
    // The entries added, and the found entries there was no room for.
    std::uint32_t foundCount() const { return foundCount_; }
    std::uint32_t leftOutCount() const { return leftOut_; }
    const ArchiveDescription& description() const { return description_; }
    // Writes the description and puts the file in its place: over a file of that name,
    // unless one of these was asked for before.
    void finish();
    // The file finish() replaces stays as backupPath.
    void keepOldAs(std::string backupPath);
    // finish() takes the name only while no file has it (IoError with EEXIST otherwise).
    void takeOnlyAFreeName();
    // Whether finish() put the file in place; it throws IoError afterwards when only the
    // flush of the directory failed.
    bool committed() const;
    // What the file put in place could not keep of the one it replaced (its owner, say).
    const std::vector<ReplaceWarning>& warnings() const;

private:
    ResultArchive(std::unique_ptr<SafeReplace> output, const ArchiveDescription& description, std::size_t held);

    std::unique_ptr<SafeReplace> output_;
    ArchiveDescription description_;
    std::size_t held_;  // the entries the file had before (an extended archive)
    std::uint32_t foundCount_ = 0;
    std::uint32_t leftOut_ = 0;
    std::string backupPath_;
    bool onlyAFreeName_ = false;
};

}  // namespace snibox
