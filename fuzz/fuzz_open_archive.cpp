// Opens an archive made of arbitrary bytes and walks all of its entries: no read outside
// a buffer, no crash, whatever the file holds.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "archive/open_archive.h"
#include "scratch_directory.h"

namespace {

struct QuietEvents : snibox::ArchiveEvents {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const snibox::fuzz::ScratchDirectory scratch("snibox-fuzz-archive");
    static auto buffers = std::make_unique<snibox::EntryBuffers>();
    const std::string path = scratch.file("F.SWG");
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    QuietEvents events;
    auto state = std::make_unique<snibox::ArchiveState>(*buffers, events);
    state->setArchivePath(path);
    state->setWorkingFilePath(scratch.file("~neu~.$$$"));
    if (snibox::openArchive(*state, 0)) {
        for (const auto& record : state->entryIndex) snibox::goToEntry(*state, record.number);
        snibox::goToEntry(*state, snibox::EntrySelector::PreviousUndeleted, true);
        snibox::goToEntry(*state, snibox::EntrySelector::NextMarked);
        // Saving copies every entry through; a damaged one must fail cleanly.
        state->markChanged();
        snibox::closeArchive(*state);
    }
    return 0;
}
