// Opens an archive made of arbitrary bytes and walks all of its entries: no read outside
// a buffer, no crash, whatever the file holds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "archive/open_archive.h"

namespace {

struct QuietEvents : snibox::ArchiveEvents {};

std::string scratchDirectory() {
    char pattern[] = "/tmp/snibox-fuzz-archive-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string directory = scratchDirectory();
    static auto buffers = std::make_unique<snibox::EntryBuffers>();
    const std::string path = directory + "/F.SWG";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    QuietEvents events;
    auto state = std::make_unique<snibox::ArchiveState>(*buffers, events);
    state->archivePath = path;
    state->workingFile.setPath(directory + "/~neu~.$$$");
    if (snibox::openArchive(*state, 0)) {
        for (const auto& record : state->entryIndex) snibox::goToEntry(*state, record.number);
        snibox::goToEntry(*state, snibox::EntrySelector::PreviousUndeleted, true);
        snibox::goToEntry(*state, snibox::EntrySelector::NextMarked);
        // Saving copies every entry through; a damaged one must fail cleanly.
        state->archiveChanged = true;
        snibox::closeArchive(*state);
    }
    return 0;
}
