// The fast encoder against the straightforward one: the same stream, byte for byte, for
// texts of every kind the match search treats differently (noise that makes it lazy, text
// that makes it eager, mixes that make it switch, runs of blanks, the window's edges).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "archive/lzhuf.h"
#include "archive/lzhuf_reference.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes pascalText(std::size_t size) {
    Bytes text;
    for (const char* name :
         {"swag-packets/FAQ/0002.PAS", "swag-packets/SORTING/0001.PAS", "swag-packets/SOUND/0057.PAS"}) {
        const std::string more = testing::readFileBytes(testing::sharedFixture(name));
        text.insert(text.end(), more.begin(), more.end());
    }
    while (text.size() < size) text.insert(text.end(), text.begin(), text.end());
    text.resize(size);
    return text;
}

Bytes noise(std::size_t size, unsigned seed, unsigned mask = 0xFF) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>((random() >> 24) & mask);
    return bytes;
}

// Stretches of noise and of text by turns, of the given lengths.
Bytes mix(const std::vector<std::size_t>& stretches, unsigned seed) {
    const Bytes text = pascalText(65535);
    Bytes out;
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const Bytes piece = k % 2 == 0 ? noise(stretches[k], seed + static_cast<unsigned>(k))
                                       : Bytes(text.begin() + static_cast<long>(out.size() % 1000),
                                               text.begin() + static_cast<long>(out.size() % 1000 + stretches[k]));
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

struct Case {
    std::string name;
    Bytes text;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const std::size_t length : {1u, 2u, 3u, 59u, 60u, 61u, 4035u, 4036u, 4037u, 4096u, 4097u, 30000u, 65535u}) {
        all.push_back({"pascal text of " + std::to_string(length), pascalText(length)});
        all.push_back({"noise of " + std::to_string(length), noise(length, length)});
    }
    all.push_back({"seven-bit noise", noise(65535, 7, 0x7F)});
    all.push_back({"four-letter noise", noise(65535, 4, 0x03)});
    all.push_back({"blanks", Bytes(65535, ' ')});
    all.push_back({"blanks then noise", [] {
                       Bytes b(5000, ' ');
                       const Bytes n = noise(5000, 1);
                       b.insert(b.end(), n.begin(), n.end());
                       return b;
                   }()});
    all.push_back({"one byte repeated", Bytes(65535, 'A')});
    all.push_back({"noise and text by turns", mix({1280, 4000, 3000, 4000, 8000, 4000, 20000, 300}, 11)});
    all.push_back({"short noise between text", mix({100, 2000, 200, 2000, 300, 2000, 400, 2000}, 12)});
    all.push_back({"noise with far repeats", [] {
                       Bytes b = noise(65535, 3, 0x7F);
                       const Bytes phrase(b.begin() + 100, b.begin() + 200);
                       std::copy(phrase.begin(), phrase.end(), b.begin() + 1100);
                       std::copy(phrase.begin(), phrase.end(), b.begin() + 30100);
                       std::copy(phrase.begin(), phrase.end(), b.begin() + 65000);
                       return b;
                   }()});
    return all;
}

// Where the stream comes out shorter than the text, both encoders write the same bytes;
// where it does not, the fast one stops at the text's length and says so.
void expectSameStream(LzhufCodec& codec, const Bytes& text, const std::string& name) {
    auto reference = std::make_unique<reference::LzhufReferenceEncoder>();
    const Bytes expected = reference->encode(text.data(), text.size());
    Bytes stream(text.size() + 8);
    const std::uint16_t size =
        codec.encode(text.data(), static_cast<std::uint16_t>(text.size()), stream.data(), stream.size());
    if (expected.size() < text.size()) {
        ASSERT_EQ(size, expected.size()) << name;
        stream.resize(size);
        EXPECT_TRUE(stream == expected) << name << ": the streams differ from byte "
                                        << (std::mismatch(stream.begin(), stream.end(), expected.begin()).first -
                                            stream.begin());
    } else {
        EXPECT_GE(size, text.size()) << name;
    }
}

TEST(LzhufReference, FastEncoderWritesTheStreamOfTheStraightforwardOne) {
    auto codec = std::make_unique<LzhufCodec>();  // one codec for all: nothing may carry over
    for (const Case& c : cases()) expectSameStream(*codec, c.text, c.name);
}

std::uint32_t little32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The reference itself is the algorithm that made the collection's streams, with the two
// habits of the program that made them: a ring of blanks from the start, and strings at its
// last position compared over 59 bytes. Four archives whose entries meet both.
TEST(LzhufReference, ReferenceWritesTheStoredStreams) {
    auto codec = std::make_unique<LzhufCodec>();
    auto reference = std::make_unique<reference::LzhufReferenceEncoder>();
    std::size_t checked = 0;
    for (const char* name : {"EGAVGA.SWG", "MATH.SWG", "DOS.SWG", "ARCHIVES.SWG"}) {
        const std::string file = testing::readFileBytes(testing::sharedFixture(std::string("swag-collection/") + name));
        const auto* data = reinterpret_cast<const std::uint8_t*>(file.data());
        for (std::size_t at = 0; at + 15 < file.size() && data[at] > 176;) {
            const std::uint8_t* header = data + at;
            const unsigned headerSize = header[0];
            const std::uint32_t packedSize = little32(header + 7);
            const std::uint32_t textSize = little32(header + 11);
            const std::uint8_t* packed = header + headerSize + 2;
            ASSERT_LE(at + headerSize + 2 + packedSize, file.size()) << name;
            if (header[5] == '1') {
                Bytes text(textSize);
                codec->decode(packed, packedSize, text.data(), static_cast<std::uint16_t>(textSize));
                EXPECT_TRUE(reference->encode(text.data(), text.size()) == Bytes(packed, packed + packedSize))
                    << name << " at " << at;
                ++checked;
            }
            at += headerSize + 2 + packedSize;
        }
    }
    EXPECT_GT(checked, 300u);
}

// Any bytes are a stream to the decoder: the fast one must expand every one of them to the
// text of the straightforward one, whatever state the tree reaches on the way (deep trees,
// rebuilds, matches reaching back before the text's start, a stream that ends too early).
TEST(LzhufReference, FastDecoderExpandsAnyStreamToTheTextOfTheStraightforwardOne) {
    auto codec = std::make_unique<LzhufCodec>();
    auto reference = std::make_unique<reference::LzhufReferenceDecoder>();
    struct Stream {
        std::string name;
        Bytes bytes;
        std::size_t length;  // of the text asked for
    };
    std::vector<Stream> streams;
    for (const std::size_t size : {0u, 1u, 9u, 300u, 8000u})
        for (const std::size_t length : {1u, 61u, 4097u, 65535u})
            streams.push_back({std::to_string(size) + " noise bytes to " + std::to_string(length),
                               noise(size, static_cast<unsigned>(size * 7 + length)),
                               length});
    const auto packed = [&](const Bytes& text, bool literals) {
        Bytes stream(text.size() + 8);
        const auto length = static_cast<std::uint16_t>(text.size());
        stream.resize(literals ? codec->encodeLiterals(text.data(), length, stream.data(), stream.size())
                               : codec->encode(text.data(), length, stream.data(), stream.size()));
        return stream;
    };
    // Whole streams that rebuild the tree (literals of noise) or grow it deep (few symbols),
    // and the same damaged in places.
    for (const auto& [name, text, literals] : {std::tuple{"pascal text", pascalText(65535), false},
                                               std::tuple{"literals of noise", noise(65535, 5), true},
                                               std::tuple{"literals of four letters", noise(65535, 6, 0x03), true}}) {
        const Bytes whole = packed(text, literals);
        streams.push_back({std::string(name) + ", whole", whole, text.size()});
        Bytes damaged = whole;
        for (std::size_t at = 17; at < damaged.size(); at += damaged.size() / 5 + 1) damaged[at] ^= 0x5A;
        streams.push_back({std::string(name) + ", damaged", damaged, text.size()});
        streams.push_back({std::string(name) + ", cut short", Bytes(whole.begin(), whole.begin() + 999), text.size()});
    }
    for (const Stream& s : streams) {
        const Bytes expected = reference->decode(s.bytes.data(), s.bytes.size(), s.length);
        Bytes text(s.length);
        codec->decode(s.bytes.data(), s.bytes.size(), text.data(), static_cast<std::uint16_t>(s.length));
        EXPECT_TRUE(text == expected) << s.name << ": the texts differ from byte "
                                      << (std::mismatch(text.begin(), text.end(), expected.begin()).first -
                                          text.begin());
    }
}

}  // namespace
}  // namespace snibox
