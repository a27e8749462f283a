// Makes seed inputs for the codec fuzzer from real archives: for every packed entry whose
// text is at least MIN_LENGTH bytes long, the decoder's input (the text length, two bytes
// little-endian, then the packed stream as stored) and the text itself (for the encoder).
//
//   make_fuzz_seeds OUT_DIR MIN_LENGTH ARCHIVE...
//
// Seeds are named after the archive and the entry number. Exit 0 done, 2 usage or
// input/output error.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/lzhuf.h"
#include "platform/binary_file.h"

namespace {

using snibox::BinaryFile;

void writeSeed(const std::string& path, const std::string& bytes) {
    BinaryFile out(path, BinaryFile::Mode::CreateTruncate);
    out.write(bytes.data(), bytes.size());
    out.close();
}

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The seeds of one archive; returns how many were written.
int seedsOf(const std::string& archive, const std::string& outDir, std::uint32_t minLength, snibox::LzhufCodec& codec) {
    BinaryFile file(archive, BinaryFile::Mode::Read);
    const snibox::ArchiveScan scan = snibox::scanArchive(file);
    if (scan.error) {
        std::fprintf(stderr, "%s: not read as an archive, left out\n", archive.c_str());
        return 0;
    }
    int written = 0;
    unsigned number = 0;
    for (const snibox::ScannedEntry& entry : scan.entries) {
        ++number;
        const std::uint32_t length = entry.header.unpackedSize();
        if (entry.header.isStored() || length < minLength || length > snibox::kEntryBufferSize) continue;
        const auto text = snibox::readEntryText(file, entry, codec).text;
        if (!text) continue;
        std::string stream(entry.header.packedSize(), '\0');
        stream.resize(file.readAt(entry.dataOffset, stream.data(), stream.size()));
        const std::string name = outDir + "/" + baseName(archive) + "-" + std::to_string(number);
        const char lengthBytes[2] = {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
        writeSeed(name + ".stream", std::string(lengthBytes, 2) + stream);
        writeSeed(name + ".text", *text);
        written += 2;
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUT_DIR MIN_LENGTH ARCHIVE...\n");
        return 2;
    }
    const std::string outDir = argv[1];
    auto codec = std::make_unique<snibox::LzhufCodec>();
    int written = 0;
    try {
        const auto minLength = static_cast<std::uint32_t>(std::stoul(argv[2]));
        for (int i = 3; i < argc; ++i) written += seedsOf(argv[i], outDir, minLength, *codec);
    } catch (const std::exception& e) {  // IoError, or a MIN_LENGTH that is no number
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::printf("%d seeds in %s\n", written, outDir.c_str());
    return 0;
}
