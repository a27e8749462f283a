// LZHUF codec: known streams, round trips up to a full entry buffer, the cut-off for texts that
// do not shrink, the match bound at the end of the ring, trees deeper than 16 levels, damaged
// streams, and the real collection, whose every stream the encoder must reproduce byte for byte.
#include "archive/lzhuf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "archive/crc16.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBufferSize = 64000;
constexpr std::size_t kGuardSize = 64;
constexpr std::uint8_t kGuardByte = 0xA5;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes packet(std::string_view name) { return bytesOf(testing::readFileBytes(testing::sharedFixture(name))); }

Bytes randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random() >> 24);
    return bytes;
}

// Several packets one after the other, cut to size.
Bytes pascalText(std::size_t size) {
    Bytes text;
    for (const char* name : {"swag-packets/SORTING/0001.PAS",
                             "swag-packets/SOUND/0057.PAS",
                             "swag-packets/MOUSE/0005.PAS",
                             "swag-packets/WIN-OS2/0011.PAS"}) {
        const Bytes more = packet(name);
        text.insert(text.end(), more.begin(), more.end());
    }
    text.resize(size);
    return text;
}

struct Encoded {
    std::uint16_t size;  // as the encoder reports it
    Bytes stream;        // what it wrote: the first min(size, capacity) bytes
};

// Encodes into a buffer of the given capacity followed by guard bytes, which must stay as
// they were.
Encoded encodeGuarded(LzhufCodec& codec, const Bytes& text, std::size_t capacity = kBufferSize) {
    Bytes buffer(capacity + kGuardSize, kGuardByte);
    const std::uint16_t size =
        codec.encode(text.data(), static_cast<std::uint16_t>(text.size()), buffer.data(), capacity);
    EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(capacity),
                            buffer.end(),
                            [](std::uint8_t b) { return b == kGuardByte; }))
        << "written beyond the capacity of " << capacity;
    buffer.resize(std::min<std::size_t>(size, capacity));
    return {size, buffer};
}

// Decodes from and into buffers of exactly the sizes given, so that the sanitizers see any
// access outside them.
Bytes decodeExact(LzhufCodec& codec, const Bytes& stream, std::size_t length) {
    auto packed = std::make_unique<std::uint8_t[]>(stream.size());
    std::copy(stream.begin(), stream.end(), packed.get());
    auto text = std::make_unique<std::uint8_t[]>(length);
    codec.decode(packed.get(), stream.size(), text.get(), static_cast<std::uint16_t>(length));
    return Bytes(text.get(), text.get() + length);
}

class Lzhuf : public ::testing::Test {
protected:
    std::unique_ptr<LzhufCodec> codec = std::make_unique<LzhufCodec>();
};

TEST_F(Lzhuf, KnownStreams) {
    struct Case {
        const char* name;
        Bytes text;
        Bytes stream;
    };
    const Case cases[] = {
        // Longer than the text: the caller stores such an entry uncompressed.
        {"abc", bytesOf("abc"), {0xF6, 0xFB, 0xBD, 0xE0}},
        {"76 letters a", Bytes(76, 'a'), {0xF6, 0xFB, 0x40, 0x13, 0x00, 0x00}},
        // The blank-filled ring lets even the first blanks form a match.
        {"3 blanks", Bytes(3, ' '), {0x8C, 0x1D, 0x80}},
        {"400 blanks",
         Bytes(400, ' '),
         {0xC5, 0x1D, 0xE2, 0x80, 0x70, 0x80, 0x31, 0x00, 0x2F, 0x00, 0x60, 0x00, 0xB1, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const Encoded encoded = encodeGuarded(*codec, c.text);
        EXPECT_EQ(encoded.size, c.stream.size()) << c.name;
        EXPECT_EQ(encoded.stream, c.stream) << c.name;
        EXPECT_EQ(decodeExact(*codec, c.stream, c.text.size()), c.text) << c.name;
    }
}

TEST_F(Lzhuf, EmptyTextCodesToNothing) {
    const Bytes text = bytesOf("x");
    Bytes buffer(kGuardSize, kGuardByte);
    EXPECT_EQ(codec->encode(text.data(), 0, buffer.data(), buffer.size()), 0u);
    EXPECT_EQ(buffer, Bytes(kGuardSize, kGuardByte));
    codec->decode(text.data(), text.size(), buffer.data(), 0);
    EXPECT_EQ(buffer, Bytes(kGuardSize, kGuardByte));
}

TEST_F(Lzhuf, RoundTripsUpToAFullBuffer) {
    struct Case {
        const char* name;
        Bytes text;
        bool shrinks;
    };
    Bytes periodic(kBufferSize);
    for (std::size_t i = 0; i < periodic.size(); ++i) periodic[i] = static_cast<std::uint8_t>("Begin end;\r\n"[i % 12]);
    Bytes halfRandom = pascalText(kBufferSize / 2);
    const Bytes noise = randomBytes(kBufferSize / 2, 7);
    halfRandom.insert(halfRandom.end(), noise.begin(), noise.end());
    const Case cases[] = {
        {"one byte", bytesOf("x"), false},
        {"one blank", bytesOf(" "), false},
        {"look-ahead and one", Bytes(61, 'q'), true},
        {"MOUSE/0005", packet("swag-packets/MOUSE/0005.PAS"), true},
        {"SOUND/0057 with a NUL", packet("swag-packets/SOUND/0057.PAS"), true},
        {"FAQ/0002", packet("swag-packets/FAQ/0002.PAS"), true},
        {"WIN-OS2/0011", packet("swag-packets/WIN-OS2/0011.PAS"), true},
        {"packets, 64000 bytes", pascalText(kBufferSize), true},
        {"64000 blanks", Bytes(kBufferSize, ' '), true},
        {"64000 zero bytes", Bytes(kBufferSize, 0x00), true},
        {"64000 bytes 0xFF", Bytes(kBufferSize, 0xFF), true},
        {"period of 12", periodic, true},
        {"text, then noise", halfRandom, true},
    };
    for (const Case& c : cases) {
        const Encoded encoded = encodeGuarded(*codec, c.text);
        if (c.shrinks) {
            ASSERT_LT(encoded.size, c.text.size()) << c.name;
            EXPECT_EQ(decodeExact(*codec, encoded.stream, c.text.size()), c.text) << c.name;
        } else {
            EXPECT_GE(encoded.size, c.text.size()) << c.name;
        }
    }
}

TEST_F(Lzhuf, TextThatDoesNotShrinkStopsAtItsLength) {
    for (const std::size_t length : {kBufferSize, std::size_t{60000}}) {
        const Bytes noise = randomBytes(length, 1);
        const Encoded cut = encodeGuarded(*codec, noise);
        // Stopped right after the symbol that reached the length: a symbol and its position
        // take less than five bytes.
        EXPECT_GE(cut.size, length);
        EXPECT_LE(cut.size, length + 5);
        // What was written is the start of the stream.
        const Bytes start = decodeExact(*codec, cut.stream, length - 4000);
        EXPECT_TRUE(std::equal(start.begin(), start.end(), noise.begin())) << length;
    }

    // A buffer too small for a stream that would shrink: cut off the same way.
    const Bytes text = pascalText(kBufferSize);
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{1}, std::size_t{1000}}) {
        EXPECT_GE(encodeGuarded(*codec, text, capacity).size, text.size()) << capacity;
    }
}

// Ring position 4095 is the 60th byte of a text. The blanks after 59 letters stand there, as
// does the first byte of a string that is repeated later; either way the match is cut at 59
// bytes. The text with one more byte then codes the 59-byte match followed by one more
// symbol, so its stream starts with the stream of the shorter text (save the shorter one's
// last, partly filled byte).
TEST_F(Lzhuf, MatchesInvolvingTheLastRingPositionStopAt59Bytes) {
    Bytes letters;
    for (int i = 0; i < 59; ++i) letters.push_back(static_cast<std::uint8_t>('A' + i));
    Bytes repeated;  // 70 different bytes, none a blank or a letter
    for (int i = 0; i < 70; ++i) repeated.push_back(static_cast<std::uint8_t>(0x80 + i));
    Bytes blanksAtEnd = letters;
    blanksAtEnd.insert(blanksAtEnd.end(), 60, ' ');
    Bytes stringAtEnd = letters;
    stringAtEnd.insert(stringAtEnd.end(), repeated.begin(), repeated.end());
    stringAtEnd.insert(stringAtEnd.end(), repeated.begin(), repeated.begin() + 60);

    for (const Bytes& longer : {blanksAtEnd, stringAtEnd}) {
        const Bytes shorter(longer.begin(), longer.end() - 1);
        const Bytes shortStream = encodeGuarded(*codec, shorter).stream;
        const Bytes longStream = encodeGuarded(*codec, longer).stream;
        ASSERT_GE(longStream.size(), shortStream.size());
        EXPECT_TRUE(std::equal(shortStream.begin(), shortStream.end() - 1, longStream.begin()));
        EXPECT_EQ(decodeExact(*codec, shortStream, shorter.size()), shorter);
        EXPECT_EQ(decodeExact(*codec, longStream, longer.size()), longer);
    }
}

// Nine literals whose counts grow like the Fibonacci numbers, each larger than the weight of
// the tree two levels below it: the tree stacks them into a chain above the other 305 symbols
// (count 1 each), and the unused literals coded at the end sit 18 levels down.
TEST_F(Lzhuf, CodesLongerThan16BitsAreWrittenWhole) {
    constexpr double kUnused = 314 - 9;
    std::vector<double> counts = {300, 320};
    std::vector<double> weightUpTo = {kUnused + 300, kUnused + 620};
    while (counts.size() < 9) {
        const double next = std::max(counts.back(), weightUpTo[weightUpTo.size() - 2]) + 20;
        counts.push_back(next);
        weightUpTo.push_back(weightUpTo.back() + next);
    }
    // Spread evenly: each next byte is the one furthest behind its share.
    const double total = weightUpTo.back() - kUnused;
    std::vector<double> due(counts.size(), 0.0);
    Bytes text;
    while (static_cast<double>(text.size()) < total) {
        const auto k = static_cast<std::size_t>(std::min_element(due.begin(), due.end()) - due.begin());
        text.push_back(static_cast<std::uint8_t>('A' + k));
        due[k] += 1.0 / counts[k];
    }
    for (std::uint8_t rare = 0x80; rare < 0x88; ++rare) text.push_back(rare);

    Bytes stream(kBufferSize);
    const std::uint16_t size =
        codec->encodeLiterals(text.data(), static_cast<std::uint16_t>(text.size()), stream.data(), stream.size());
    EXPECT_GT(codec->longestCode(), 16u);
    ASSERT_LT(size, text.size());
    stream.resize(size);
    EXPECT_EQ(decodeExact(*codec, stream, text.size()), text);
}

// 94 different characters and no blank: the match search finds nothing.
TEST_F(Lzhuf, LiteralStreamEqualsTheStreamOfATextWithoutMatches) {
    Bytes text;
    for (int c = '!'; c <= '~'; ++c) text.push_back(static_cast<std::uint8_t>(c));
    Bytes literals(kBufferSize);
    const std::uint16_t size =
        codec->encodeLiterals(text.data(), static_cast<std::uint16_t>(text.size()), literals.data(), literals.size());
    literals.resize(size);
    EXPECT_EQ(encodeGuarded(*codec, text).stream, literals);
}

// Noise and text by turns: the search changes its ways between blocks with few matches and
// blocks with many, and must find the same either way, also where noise has a few repeats and
// where trees have not been touched for many thousand positions.
// The sizes and checksums are those of the streams of the straightforward search.
TEST_F(Lzhuf, TextsMixingNoiseAndMatchesKeepTheirStreams) {
    const auto joined = [](std::initializer_list<Bytes> parts) {
        Bytes text;
        for (const Bytes& part : parts) text.insert(text.end(), part.begin(), part.end());
        return text;
    };
    Bytes repeats = randomBytes(20000, 13);
    for (std::size_t at = 500; at + 12 < repeats.size(); at += 700)
        std::copy_n("unit Sorting", 12, repeats.begin() + static_cast<std::ptrdiff_t>(at));
    // Seven-bit noise up to the longest text, so that it still shrinks and the search runs to
    // its end: a string of 100 bytes comes back 1000 and 30000 positions later, and a few
    // strings start with blanks, like the ones the window starts with.
    Bytes sevenBits = randomBytes(65535, 14);
    for (auto& b : sevenBits) b &= 0x7F;
    const Bytes fragment(sevenBits.begin() + 3000, sevenBits.begin() + 3100);
    std::copy(fragment.begin(), fragment.end(), sevenBits.begin() + 4000);
    std::copy(fragment.begin(), fragment.end(), sevenBits.begin() + 33000);
    for (const std::ptrdiff_t at : {300, 2000, 9000}) std::copy_n("  ab", 4, sevenBits.begin() + at);
    struct Case {
        const char* name;
        Bytes text;
        std::uint16_t size;
        std::uint16_t crc;
    };
    const Case cases[] = {
        {"noise, then text", joined({randomBytes(6000, 11), pascalText(30000)}), 14876, 14648},
        {"text, noise, text", joined({pascalText(10000), randomBytes(5000, 12), pascalText(20000)}), 14876, 36359},
        {"noise with a few repeats", repeats, 19870, 18788},
        {"repeats, then text", joined({repeats, pascalText(40000)}), 31202, 24988},
        {"seven-bit noise to the end", sevenBits, 57581, 48391},
    };
    for (const Case& c : cases) {
        const Encoded encoded = encodeGuarded(*codec, c.text);
        EXPECT_EQ(encoded.size, c.size) << c.name;
        EXPECT_EQ(Crc16(encoded.stream.data(), encoded.stream.size()), c.crc) << c.name;
    }
}

// Truncated and made-up streams, expanded to lengths unrelated to them: bytes beyond the end of
// the stream read as 0, which the same stream padded with zero bytes shows.
TEST_F(Lzhuf, DamagedStreamsStayInsideTheirBuffers) {
    const Bytes text = pascalText(kBufferSize);
    const Bytes valid = encodeGuarded(*codec, text).stream;
    const Bytes half(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(valid.size() / 2));
    std::vector<Bytes> streams = {half};
    for (const std::size_t size : {std::size_t{0},
                                   std::size_t{1},
                                   std::size_t{7},
                                   std::size_t{8},
                                   std::size_t{9},
                                   std::size_t{100},
                                   valid.size() - 1})
        streams.emplace_back(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(size));
    streams.push_back(randomBytes(13, 4));
    streams.push_back(randomBytes(5000, 5));
    streams.push_back(Bytes(1000, 0xFF));
    for (const Bytes& stream : streams) {
        Bytes padded = stream;
        padded.resize(stream.size() + 16, 0);
        for (const std::size_t length : {1ul, 59ul, 4097ul, 64000ul, 65535ul}) {
            EXPECT_EQ(decodeExact(*codec, stream, length), decodeExact(*codec, padded, length))
                << stream.size() << " bytes to " << length;
        }
    }
    // Half a stream still starts with the text.
    const Bytes start = decodeExact(*codec, half, 1000);
    EXPECT_TRUE(std::equal(start.begin(), start.end(), text.begin()));
}

std::uint32_t little32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct ArchiveCheck {
    std::size_t entries = 0;
    std::vector<std::string> failures;
};

// Every "-sw1-" entry of the archive: its stream expands to the text its CRC names, and
// encoding that text gives back exactly the stream. A "-sw0-" entry's text does not come
// out shorter.
ArchiveCheck checkArchive(const std::filesystem::path& path) {
    ArchiveCheck check;
    auto codec = std::make_unique<LzhufCodec>();
    Bytes text(kBufferSize);
    Bytes stream(kBufferSize);
    const std::string file = testing::readFileBytes(path.string());
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.data());
    std::size_t at = 0;
    while (at < file.size() && data[at] > 176) {
        const std::uint8_t* header = data + at;
        const unsigned headerSize = header[0];
        const std::string where = path.filename().string() + " at " + std::to_string(at);
        if (at + 15 > file.size() || at + headerSize + 2 > file.size()) {
            check.failures.push_back(where + ": header cut off");
            break;
        }
        const std::uint32_t packedSize = little32(header + 7);
        const std::uint32_t unpackedSize = little32(header + 11);
        const auto crc = static_cast<std::uint16_t>(header[headerSize] | (header[headerSize + 1] << 8));
        const std::uint8_t* packed = header + headerSize + 2;
        if (at + headerSize + 2 + packedSize > file.size() || unpackedSize > kBufferSize) {
            check.failures.push_back(where + ": sizes out of range");
            break;
        }
        const auto length = static_cast<std::uint16_t>(unpackedSize);
        if (header[5] == '0') {
            if (packedSize != unpackedSize || Crc16(packed, length) != crc)
                check.failures.push_back(where + ": stored text does not match its header");
            if (codec->encode(packed, length, stream.data(), stream.size()) < length)
                check.failures.push_back(where + ": stored text would shrink");
        } else {
            codec->decode(packed, packedSize, text.data(), length);
            if (Crc16(text.data(), length) != crc) check.failures.push_back(where + ": CRC differs");
            const std::uint16_t size = codec->encode(text.data(), length, stream.data(), stream.size());
            if (size != packedSize || !std::equal(packed, packed + packedSize, stream.data()))
                check.failures.push_back(where + ": encoded to " + std::to_string(size) + " other bytes instead of " +
                                         std::to_string(packedSize));
        }
        ++check.entries;
        at += headerSize + 2 + packedSize;
    }
    return check;
}

// Every "-sw1-" stream of the collection was made by this algorithm. The archives are checked
// side by side, each with a codec of its own.
TEST(LzhufCollection, StreamsAreReproducedByteForByte) {
    std::vector<std::filesystem::path> archives;
    for (const auto& entry : std::filesystem::directory_iterator(testing::sharedFixture("swag-collection")))
        if (entry.path().extension() == ".SWG") archives.push_back(entry.path());
    std::sort(archives.begin(), archives.end());
    ASSERT_EQ(archives.size(), 60u);

    std::vector<std::future<ArchiveCheck>> checks;
    for (const auto& path : archives) checks.push_back(std::async(std::launch::async, checkArchive, path));
    std::size_t entries = 0;
    for (auto& future : checks) {
        const ArchiveCheck check = future.get();
        entries += check.entries;
        for (const auto& failure : check.failures) ADD_FAILURE() << failure;
    }
    EXPECT_EQ(entries, 4194u);
}

}  // namespace
}  // namespace snibox
