// Opens an archive made of arbitrary bytes and walks all of its entries: no read outside
// a buffer, no crash, whatever the file holds. The archive and what saving writes live in
// memory, so that an input costs no file on disk and no flush.
#include <cstdint>
#include <memory>

#include "archive/open_archive.h"
#include "platform/binary_file.h"
#include "scratch_directory.h"

namespace {

struct QuietEvents : snibox::ArchiveEvents {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only the name of the working file is in here: nothing is edited, so it is never made.
    static const snibox::fuzz::ScratchDirectory scratch("snibox-fuzz-archive");
    static auto buffers = std::make_unique<snibox::EntryBuffers>();
    snibox::BinaryFile archive = snibox::BinaryFile::inMemory("F.SWG");
    archive.write(data, size);
    QuietEvents events;
    auto state = std::make_unique<snibox::ArchiveState>(*buffers, events);
    state->setArchivePath(archive.path());
    state->setWorkingFilePath(scratch.file("~neu~.$$$"));
    if (snibox::openArchive(*state, 0).ok()) {
        // What loading and saving tell is no matter here, only that they come back.
        for (const auto& record : state->entryIndex) (void)snibox::goToEntry(*state, record.number);
        (void)snibox::goToEntry(*state, snibox::EntrySelector::PreviousUndeleted, true);
        (void)snibox::goToEntry(*state, snibox::EntrySelector::NextMarked);
        // Saving copies every entry through; a damaged one must fail cleanly, as an outcome.
        snibox::BinaryFile saved = snibox::BinaryFile::inMemory("F.$$$");
        (void)snibox::writeArchiveTo(*state, saved);
        (void)snibox::closeArchive(*state);
    }
    return 0;
}
