// Opens an archive made of arbitrary bytes and walks all of its entries: no read outside
// a buffer, no crash, whatever the file holds. The archive and what saving writes live in
// memory, so that an input costs no file on disk and no flush.
#include <cstdint>
#include <memory>

#include "archive/open_archive.h"
#include "platform/binary_file.h"
#include "platform/io_error.h"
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
    if (snibox::openArchive(*state, 0)) {
        for (const auto& record : state->entryIndex) snibox::goToEntry(*state, record.number);
        snibox::goToEntry(*state, snibox::EntrySelector::PreviousUndeleted, true);
        snibox::goToEntry(*state, snibox::EntrySelector::NextMarked);
        // Saving copies every entry through; a damaged one must fail cleanly.
        snibox::BinaryFile saved = snibox::BinaryFile::inMemory("F.$$$");
        try {
            snibox::writeArchiveTo(*state, saved);
        } catch (const snibox::IoError&) {}
        snibox::closeArchive(*state);
    }
    return 0;
}
