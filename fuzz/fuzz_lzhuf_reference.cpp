// Codes arbitrary bytes (up to the 65535 a text can have) with the fast encoder and with the
// straightforward reference: where the stream is shorter than the text, the two must be the
// same byte for byte and expand to the text again; where it is not, the fast one must say
// so. The literal-only coding must give the text back too. Streams and texts live in buffers
// of exactly their sizes, so that any access outside them is caught.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "archive/lzhuf.h"
#include "archive/lzhuf_reference.h"

namespace {

void expectTextBack(snibox::LzhufCodec& codec, const std::uint8_t* text, std::size_t length, const std::uint8_t* stream,
                    std::size_t streamSize) {
    auto packed = std::make_unique<std::uint8_t[]>(streamSize);
    std::copy(stream, stream + streamSize, packed.get());
    auto back = std::make_unique<std::uint8_t[]>(length);
    codec.decode(packed.get(), streamSize, back.get(), static_cast<std::uint16_t>(length));
    if (!std::equal(text, text + length, back.get())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto codec = std::make_unique<snibox::LzhufCodec>();
    static auto reference = std::make_unique<snibox::reference::LzhufReferenceEncoder>();
    const std::size_t length = std::min<std::size_t>(size, 65535);
    const auto textLength = static_cast<std::uint16_t>(length);
    auto stream = std::make_unique<std::uint8_t[]>(length);

    const std::vector<std::uint8_t> expected = reference->encode(data, length);
    const std::uint16_t written = codec->encode(data, textLength, stream.get(), length);
    if (expected.size() < length) {
        if (written != expected.size() || !std::equal(expected.begin(), expected.end(), stream.get())) std::abort();
        expectTextBack(*codec, data, length, stream.get(), written);
    } else if (written < length) {
        std::abort();
    }

    const std::uint16_t literals = codec->encodeLiterals(data, textLength, stream.get(), length);
    if (literals < length) expectTextBack(*codec, data, length, stream.get(), literals);
    return 0;
}
