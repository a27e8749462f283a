// Expands arbitrary bytes as an LZHUF stream to an arbitrary length (the first two bytes,
// little-endian), and the same with the straightforward reference decoder: the texts must
// be the same. Stream and text live in buffers of exactly their sizes, so that any access
// outside them is caught. (The encoder has its own target, fuzz_lzhuf_reference.)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "archive/lzhuf.h"
#include "archive/lzhuf_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto codec = std::make_unique<snibox::LzhufCodec>();
    static auto reference = std::make_unique<snibox::reference::LzhufReferenceDecoder>();
    if (size < 2) return 0;
    const std::size_t length = static_cast<std::size_t>(data[0] | (data[1] << 8));
    const std::size_t streamSize = size - 2;
    auto stream = std::make_unique<std::uint8_t[]>(streamSize);
    std::copy(data + 2, data + size, stream.get());
    auto text = std::make_unique<std::uint8_t[]>(length);
    codec->decode(stream.get(), streamSize, text.get(), static_cast<std::uint16_t>(length));
    const std::vector<std::uint8_t> expected = reference->decode(stream.get(), streamSize, length);
    if (!std::equal(expected.begin(), expected.end(), text.get())) std::abort();
    return 0;
}
