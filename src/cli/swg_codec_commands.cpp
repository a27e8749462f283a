// codec, crc and bench: the raw codec from the command line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "archive/crc16.h"
#include "archive/lzhuf.h"
#include "archive/swag_format.h"
#include "cli/put_in_place.h"
#include "cli/swg_commands.h"
#include "platform/binary_file.h"
#include "platform/safe_replace.h"

namespace snibox::cli {

namespace {

// Runs the codec and the CRC on plain files, with no archive around them. Encode and decode read
// one file into memory, pass it through an LzhufCodec and write the result with writeWhole; encode
// writes the bare stream, so decode has to be given the length of the text. The crc command reads
// block by block instead of holding the file. The benchmark writes no file: it times both
// directions on shared buffers, decoding what its encode runs left there.
std::vector<std::uint8_t> readWhole(const std::string& path, std::size_t limit) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    // A file longer than limit is cut here, not refused; a caller that must not lose bytes checks
    // the size first, as encode does.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), limit)));
    bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    return bytes;
}

std::uint64_t fileSize(const std::string& path) { return BinaryFile(path, BinaryFile::Mode::Read).size(); }

void writeWhole(const std::string& path, const std::uint8_t* data, std::size_t size) {
    SafeReplace output(path);
    output.file().write(data, size);
    putInPlace(output);
}

// Runs the job repeatedly for at least half a second; the median rate in MB/s (10^6 bytes).
template <typename Job>
double medianRate(std::size_t bytes, Job job) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> seconds;
    const auto start = Clock::now();
    // At least five runs, however slow: a 300 ms job takes about 1.5 s, while a 1 ms job goes on
    // until the 500 ms are over.
    while (seconds.size() < 5 || Clock::now() - start < std::chrono::milliseconds(500)) {
        const auto before = Clock::now();
        job();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - before).count());
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    // 64000 bytes in 0.002 s give 32 MB/s; a median of 0 from a coarse clock gives 0.0 instead of
    // a division by zero.
    return median > 0 ? static_cast<double>(bytes) / median / 1e6 : 0.0;
}

}  // namespace

int codecCommand(const Arguments& args) {
    auto codec = std::make_unique<LzhufCodec>();
    if (args.size() == 3 && args[0] == "encode") {
        // Checked before reading, since readWhole would cut the file; it also keeps the size
        // within the 16-bit length passed to the codec.
        if (fileSize(args[1]) > kEntryBufferSize) return fail(args[1] + ": more than 64000 bytes");
        const auto text = readWhole(args[1], kEntryBufferSize);
        std::vector<std::uint8_t> packed(kEntryBufferSize);
        const std::uint16_t length =
            codec->encode(text.data(), static_cast<std::uint16_t>(text.size()), packed.data(), packed.size());
        // The stream stops where it would no longer be shorter than the text; what
        // was written up to there is the stream.
        writeWhole(args[2], packed.data(), std::min<std::size_t>(length, packed.size()));
        return kExitDone;
    }
    if (args.size() == 4 && args[0] == "decode") {
        const std::string& lengthText = args[3];
        // The digit and length tests come before stoul, so it cannot throw: 99999 is parsed and
        // refused as too large, 000001 is refused for its six characters.
        if (lengthText.empty() || lengthText.find_first_not_of("0123456789") != std::string::npos ||
            lengthText.size() > 5 || std::stoul(lengthText) > kEntryBufferSize)
            return fail("LENGTH must be a number from 0 to 64000");
        const auto length = static_cast<std::uint16_t>(std::stoul(lengthText));
        const auto packed = readWhole(args[1], kEntryBufferSize);
        std::vector<std::uint8_t> text(kEntryBufferSize);
        // LENGTH 0 leaves the codec out and writes an empty file.
        if (length > 0) codec->decode(packed.data(), packed.size(), text.data(), length);
        writeWhole(args[2], text.data(), length);
        return kExitDone;
    }
    return fail("codec needs 'encode IN OUT' or 'decode IN OUT LENGTH'");
}

int crcCommand(const Arguments& args) {
    if (args.size() != 1) return fail("crc needs one FILE");
    BinaryFile file(args[0], BinaryFile::Mode::Read);
    std::vector<std::uint8_t> buffer(1 << 16);
    std::uint16_t crc = 0;
    std::uint64_t offset = 0;
    // A read of 0 bytes ends the loop. The CRC is carried from block to block, and an empty file
    // prints 0000.
    while (const std::size_t got = file.readAt(offset, buffer.data(), buffer.size())) {
        crc = crc16Update(crc, buffer.data(), got);
        offset += got;
    }
    std::printf("%04X\n", crc);
    return kExitDone;
}

int benchCommand(const Arguments& args) {
    if (args.empty()) return fail("bench needs at least one FILE");
    auto codec = std::make_unique<LzhufCodec>();
    std::vector<std::uint8_t> packed(kEntryBufferSize), text(kEntryBufferSize);
    for (const auto& path : args) {
        const auto input = readWhole(path, kEntryBufferSize);
        const auto length = static_cast<std::uint16_t>(input.size());
        if (length == 0) {
            std::printf("%s: empty\n", path.c_str());
            continue;
        }
        // Set by the encode runs and read by the decode runs, so encoding has to be timed first.
        std::uint16_t packedLength = 0;
        const double encodeRate = medianRate(
            input.size(), [&] { packedLength = codec->encode(input.data(), length, packed.data(), packed.size()); });
        const double decodeRate = medianRate(input.size(), [&] {
            codec->decode(packed.data(), std::min<std::size_t>(packedLength, packed.size()), text.data(), length);
        });
        std::printf("%s: encode %.1f MB/s, decode %.1f MB/s\n", path.c_str(), encodeRate, decodeRate);
    }
    return kExitDone;
}

}  // namespace snibox::cli
