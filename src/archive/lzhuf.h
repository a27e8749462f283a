#pragma once
// LZHUF: LZSS over a 4096-byte ring (matches found with binary search trees) combined with
// adaptive Huffman coding of literals and match lengths and a fixed prefix code for the
// upper six bits of match positions. One codec object codes one whole entry text at a time
// between two memory buffers; every table it needs is a fixed-size member, so nothing is
// allocated while coding. An object is not safe for concurrent use, but separate objects are
// independent.
#include <cstddef>
#include <cstdint>

namespace snibox {

class LzhufCodec {
public:
    // Compresses length bytes of text into packed and returns the number of bytes of the
    // stream. The stream has no length prefix of its own. Coding stops as soon as the output
    // has reached the input length: the result is then not smaller than length and the caller
    // stores the text unchanged instead. Nothing is ever written at or beyond
    // packed[packedCapacity]; a stream that would not fit is cut off the same way and also
    // reported with a result of at least length. A length of 0 returns 0 and writes nothing.
    std::uint16_t encode(const std::uint8_t* text, std::uint16_t length, std::uint8_t* packed,
                         std::size_t packedCapacity);

    // Expands the stream in packed[0 .. packedSize) until exactly length bytes stand in text.
    // Bytes beyond packedSize read as 0; the stream carries no check, so damaged input gives
    // wrong text but never a read outside packed or a write outside text[0 .. length).
    void decode(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* text,
                std::uint16_t length);

    // The length in bits of the longest symbol code written by the last encode; codes
    // longer than 16 bits occur when the adaptive tree grows that deep.
    unsigned longestCode() const { return longestCode_; }

    static constexpr unsigned kRingSize = 4096;
    static constexpr unsigned kLookAhead = 60;
    static constexpr unsigned kThreshold = 2;
    static constexpr unsigned kStartPosition = kRingSize - kLookAhead;

private:
    static constexpr unsigned kNil = kRingSize;
    static constexpr unsigned kSymbolCount = 256 - kThreshold + kLookAhead;  // 314
    static constexpr unsigned kNodeCount = 2 * kSymbolCount - 1;              // 627
    static constexpr unsigned kRoot = kNodeCount - 1;                         // 626
    static constexpr unsigned kFrequencyLimit = 0x8000;
    // The ring with its mirror of positions 0..58 behind position 4095, plus slack so that
    // comparisons may load whole machine words past the mirror.
    static constexpr unsigned kRingBytes = kRingSize + kLookAhead - 1;
    static constexpr unsigned kRingAllocated = kRingSize + 128;

    struct Match {
        unsigned length;
        unsigned position;  // distance - 1
    };

    void startHuffman();
    void rebuildHuffman();
    void updateHuffman(unsigned symbol);

    Match insertNode(unsigned r);
    void removeNode(unsigned p);

    // Adaptive Huffman tree: nodes ordered by non-decreasing frequency; frequency_[627] is a
    // sentinel; child_[n] >= kNodeCount denotes the leaf of symbol child_[n] - kNodeCount.
    std::uint16_t frequency_[kNodeCount + 1];
    std::uint16_t child_[kNodeCount];
    std::uint16_t parent_[kNodeCount + kSymbolCount];

    // Match trees: link_[n][0] is the left, link_[n][1] the right child of ring position n;
    // the right link of pseudo-node 4097 + b is the root of the tree of positions starting
    // with byte b.
    std::uint16_t link_[kRingSize + 1 + 256][2];
    std::uint16_t up_[kRingSize + 1];

    std::uint8_t ring_[kRingAllocated];
    unsigned longestCode_ = 0;
};

}  // namespace snibox
