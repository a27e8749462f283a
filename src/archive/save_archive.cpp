// Saving: the archive is written anew beside the old one, flushed to disk, and only then
// put in its place; the old file stays as the ".bak" backup.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive/entry_packing.h"
#include "archive/open_archive.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

namespace {

// Copies count bytes from one file to the end of another, in pieces of the packed buffer.
void copyBytes(const BinaryFile& from, std::uint64_t offset, std::uint64_t count, BinaryFile& to,
               std::vector<std::uint8_t>& buffer) {
    while (count > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
        from.readExactlyAt(offset, buffer.data(), piece);
        to.write(buffer.data(), piece);
        offset += piece;
        count -= piece;
    }
}

void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void writeEntry(ArchiveState& state, EntryRecord& record, BinaryFile& output) {
    EntryHeader& h = record.header;
    std::uint8_t stored[kHeaderRecordSize];
    if (record.inWorkingFile) {
        const std::uint32_t length = h.unpackedSize();
        if (length > kEntryBufferSize)
            throw IoError(state.workingFile.path(), "Eintrag " + std::to_string(record.number) + " ist zu groß");
        std::uint8_t* text = state.buffers.text.data();
        if (state.workingFile.read(record.dataOffset, text, length) != length)
            throw IoError(state.workingFile.path(), "Unerwartetes Dateiende");
        const std::uint8_t* data = packEntryText(state.codec, h, text, length, state.buffers.packed.data());
        output.write(stored, h.toStored(stored));
        output.write(data, h.packedSize());
        return;
    }
    if (!state.archiveFile) throw IoError(state.archivePath, "Archiv ist nicht geöffnet");
    output.write(stored, h.toStored(stored));
    copyBytes(*state.archiveFile, record.dataOffset, h.packedSize(), output, state.buffers.packed);
}

bool saveArchive(ArchiveState& state) {
    if (!state.archiveChanged) {
        state.archiveFile.reset();
        return true;
    }
    state.events->showHint(hcSavingArchive);
    const PathParts parts = splitPath(state.archivePath);
    const std::string outputPath = parts.directory + parts.name + ".$$$";
    const std::string backupPath = parts.directory + parts.name + ".bak";

    try {
        BinaryFile output(outputPath, BinaryFile::Mode::CreateTruncate);
        try {
            for (auto& record : state.entryIndex) {
                if (hasFlag(record, efDeleted)) continue;
                if (hasFlag(record, efExtracted)) setFlag(record, efExtractedEarlier);
                clearFlag(record, efExtracted | efEdited | efAdded);
                writeEntry(state, record, output);
            }
            const auto count = static_cast<std::uint16_t>(state.entryIndex.size());
            const ArchiveDescription description = ArchiveDescription::make(kBannerModified, state.archiveSubject, count);
            output.write(description.bytes.data(), description.bytes.size());
            output.sync();
            output.close();
        } catch (const IoError&) {
            output = BinaryFile();
            ::unlink(outputPath.c_str());
            throw;
        }
    } catch (const IoError& e) {
        state.lastSaveError = e.what();
        return false;
    }
    state.archiveFile.reset();

    // The old archive becomes the backup as a second name of the same file, and the new
    // one then replaces the archive's name in one step: at no moment is the archive
    // missing under its name.
    if (!deleteIfExists(backupPath)) return false;
    if (::link(state.archivePath.c_str(), backupPath.c_str()) != 0) {
        // File systems without hard links: fall back to two renames, undoing the first
        // when the second fails.
        if (std::rename(state.archivePath.c_str(), backupPath.c_str()) != 0) return false;
        if (std::rename(outputPath.c_str(), state.archivePath.c_str()) != 0) {
            std::rename(backupPath.c_str(), state.archivePath.c_str());
            return false;
        }
    } else if (std::rename(outputPath.c_str(), state.archivePath.c_str()) != 0) {
        ::unlink(backupPath.c_str());
        return false;
    }
    syncDirectory(parts.directory);

    state.archiveChanged = false;
    state.workingFile.close();
    checkDiskSpace(state);
    return true;
}

}  // namespace snibox
