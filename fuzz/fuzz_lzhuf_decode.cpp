// Expands arbitrary bytes as an LZHUF stream to an arbitrary length (the first two bytes,
// little-endian), and codes the whole input as a text and back, with and without the match
// search. Streams and texts live in buffers of exactly their sizes, so that any access outside
// them is caught; the text must come back unchanged whenever a stream shorter than it results.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "archive/lzhuf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto codec = std::make_unique<snibox::LzhufCodec>();
    if (size >= 2) {
        const std::size_t length = data[0] | (data[1] << 8);
        const std::size_t streamSize = size - 2;
        auto stream = std::make_unique<std::uint8_t[]>(streamSize);
        std::copy(data + 2, data + size, stream.get());
        auto text = std::make_unique<std::uint8_t[]>(length);
        codec->decode(stream.get(), streamSize, text.get(), static_cast<std::uint16_t>(length));
    }

    const std::size_t length = std::min<std::size_t>(size, 64000);
    auto packed = std::make_unique<std::uint8_t[]>(length);
    auto back = std::make_unique<std::uint8_t[]>(length);
    for (const bool literals : {false, true}) {
        const auto textLength = static_cast<std::uint16_t>(length);
        const std::uint16_t packedSize = literals ? codec->encodeLiterals(data, textLength, packed.get(), length)
                                                  : codec->encode(data, textLength, packed.get(), length);
        if (packedSize < length) {
            codec->decode(packed.get(), packedSize, back.get(), textLength);
            if (!std::equal(data, data + length, back.get())) std::abort();
        }
    }
    return 0;
}
