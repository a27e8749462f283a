// Codes arbitrary bytes (up to the 65535 a text can have) with the fast encoder and with the
// straightforward reference: where the stream is shorter than the text, the two must be the
// same byte for byte; where it is not, the fast one must say so.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "archive/lzhuf.h"
#include "archive/lzhuf_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto codec = std::make_unique<snibox::LzhufCodec>();
    static auto reference = std::make_unique<snibox::reference::LzhufReferenceEncoder>();
    const std::size_t length = std::min<std::size_t>(size, 65535);
    const std::vector<std::uint8_t> expected = reference->encode(data, length);
    std::vector<std::uint8_t> stream(length + 8);
    const std::uint16_t written = codec->encode(data, static_cast<std::uint16_t>(length), stream.data(), stream.size());
    if (expected.size() < length) {
        if (written != expected.size() || !std::equal(expected.begin(), expected.end(), stream.begin())) std::abort();
    } else if (written < length) {
        std::abort();
    }
    return 0;
}
