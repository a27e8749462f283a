// Encode and decode speed of the LZHUF codec on a full 64000-byte entry buffer: a Pascal text
// made of packets from the shared fixtures, and a block of random bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/lzhuf.h"

namespace {

constexpr std::size_t kBufferSize = 64000;

std::vector<std::uint8_t> readFixture(const std::string& relative) {
    const std::string path = std::string(SNIBOX_FIXTURES_DIR) + "/" + relative;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FAQ/0002.PAS (63,998 bytes) topped up from another packet to exactly 64000 bytes.
std::vector<std::uint8_t> pascalText() {
    std::vector<std::uint8_t> text = readFixture("swag-packets/FAQ/0002.PAS");
    const std::vector<std::uint8_t> more = readFixture("swag-packets/MOUSE/0005.PAS");
    for (std::size_t i = 0; text.size() < kBufferSize; ++i) text.push_back(more[i % more.size()]);
    text.resize(kBufferSize);
    return text;
}

std::vector<std::uint8_t> randomBlock(std::size_t size = kBufferSize) {
    std::mt19937 random(20240611);
    std::vector<std::uint8_t> block(size);
    for (auto& byte : block) byte = static_cast<std::uint8_t>(random() >> 24);
    return block;
}

using EncodeFunction = std::uint16_t (snibox::LzhufCodec::*)(const std::uint8_t*, std::uint16_t, std::uint8_t*,
                                                             std::size_t);

// Bytes processed count the whole text; for random data the run actually stops about 1000
// bytes short of its end, where the output reaches the text's length.
void encodeCase(benchmark::State& state, const std::vector<std::uint8_t>& text,
                EncodeFunction encode = &snibox::LzhufCodec::encode) {
    auto codec = std::make_unique<snibox::LzhufCodec>();
    std::vector<std::uint8_t> packed(kBufferSize);
    std::uint16_t size = 0;
    for (auto _ : state) {
        size = ((*codec).*encode)(text.data(), static_cast<std::uint16_t>(text.size()), packed.data(), packed.size());
        benchmark::DoNotOptimize(packed.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["packed"] = size;
}

// The stream is made from a longer text when needed: an encoder run stops once its output
// reaches the input length, so only a text longer than 64000 bytes yields a whole stream for
// 64000 bytes of random data.
void decodeCase(benchmark::State& state, const std::vector<std::uint8_t>& source) {
    auto codec = std::make_unique<snibox::LzhufCodec>();
    std::vector<std::uint8_t> packed(source.size() + 16);
    const std::uint16_t size =
        codec->encode(source.data(), static_cast<std::uint16_t>(source.size()), packed.data(), packed.size());
    std::vector<std::uint8_t> out(kBufferSize);
    codec->decode(packed.data(), size, out.data(), static_cast<std::uint16_t>(out.size()));
    if (!std::equal(out.begin(), out.end(), source.begin())) {
        state.SkipWithError("stream does not decode to the text");
        return;
    }
    for (auto _ : state) {
        codec->decode(packed.data(), size, out.data(), static_cast<std::uint16_t>(out.size()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
    state.counters["packed"] = size;
}

void BM_EncodePascal(benchmark::State& state) { encodeCase(state, pascalText()); }
void BM_DecodePascal(benchmark::State& state) { decodeCase(state, pascalText()); }
void BM_EncodeRandom(benchmark::State& state) { encodeCase(state, randomBlock()); }
void BM_DecodeRandom(benchmark::State& state) { decodeCase(state, randomBlock(0xFFFF)); }
// The adaptive Huffman side of BM_EncodeRandom alone: the same symbols, nearly all literals,
// without the match search.
void BM_EncodeLiteralsRandom(benchmark::State& state) {
    encodeCase(state, randomBlock(), &snibox::LzhufCodec::encodeLiterals);
}

BENCHMARK(BM_EncodePascal);
BENCHMARK(BM_DecodePascal);
BENCHMARK(BM_EncodeRandom);
BENCHMARK(BM_DecodeRandom);
BENCHMARK(BM_EncodeLiteralsRandom);

}  // namespace
