#pragma once
// LZHUF: LZSS over a 4096-byte ring, with binary search trees for finding matches, combined
// with adaptive Huffman coding of literals and match lengths and a fixed prefix code for the
// upper six bits of match positions. One codec object codes one whole entry text at a time
// between two memory buffers. Every table it needs is set up afresh at the start of each run.
// The tables of the match search (about 1.2 MB) are taken from the heap by the first encode
// and kept for the next ones; an object that only decodes stays small (about 75 KB). One
// object serves one run at a time; separate objects are independent.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace snibox {

class LzhufMatchFinder;

class LzhufCodec {
public:
    LzhufCodec();
    ~LzhufCodec();
    LzhufCodec(const LzhufCodec&) = delete;
    LzhufCodec& operator=(const LzhufCodec&) = delete;

    // Compresses length bytes of text into packed and returns the number of bytes of the
    // stream, which carries no length of its own. Coding stops as soon as the output has
    // reached the input length: the result is then not smaller than length, and the caller
    // stores the text unchanged instead. Nothing is ever written at or beyond
    // packed[packedCapacity]; a stream that does not fit is cut off the same way and also
    // reported with a result of at least length. A length of 0 returns 0 and writes nothing.
    std::uint16_t encode(const std::uint8_t* text, std::uint16_t length, std::uint8_t* packed,
                         std::size_t packedCapacity);

    // Expands the stream in packed[0 .. packedSize) until exactly length bytes stand in text.
    // Bytes beyond packedSize read as 0. The stream carries no check: damaged input gives wrong
    // text, but never a read outside packed or a write outside text[0 .. length).
    void decode(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* text, std::uint16_t length);

    // Codes every byte as a literal, without looking for matches, by the rules of encode
    // otherwise; decode expands the stream back to the text. It reaches symbol statistics
    // that the match search hardly ever produces, such as trees deeper than 16 levels.
    std::uint16_t encodeLiterals(const std::uint8_t* text, std::uint16_t length, std::uint8_t* packed,
                                 std::size_t packedCapacity);

    // The length in bits of the longest symbol code written by the last encode or
    // encodeLiterals.
    unsigned longestCode() const { return longestCode_; }

    static constexpr unsigned kRingSize = 4096;
    static constexpr unsigned kLookAhead = 60;  // longest match
    static constexpr unsigned kThreshold = 2;   // longest string coded as literals
    static constexpr unsigned kStartPosition = kRingSize - kLookAhead;

private:
    static constexpr unsigned kSymbolCount = 256 - kThreshold + kLookAhead;  // 314
    static constexpr unsigned kNodeCount = 2 * kSymbolCount - 1;             // 627
    static constexpr unsigned kRoot = kNodeCount - 1;                        // 626
    static constexpr unsigned kFrequencyLimit = 0x8000;

    struct Match {
        unsigned length;
        unsigned position;  // distance - 1
    };

    // Adaptive Huffman tree.
    void startHuffman();
    void startEncoderHuffman();
    void rebuildHuffman();
    template <bool kDecoding>
    void updateHuffman(unsigned symbol, unsigned leaf, unsigned depth);
    template <bool kDecoding>
    void climb(unsigned n);
    unsigned countOne(unsigned n);
    template <bool kDecoding>
    unsigned moveUp(unsigned n, unsigned l);
    void indexFrequencies();
    void setCodesBelow(unsigned node);
    void buildDecodeTable();
    void fillDecodeTable(unsigned node, unsigned depth, unsigned prefix);
    void clearPathMarksBelow(unsigned node);
    template <class Writer>
    unsigned writeSymbol(Writer& writer, unsigned symbol);

    static Match matchFromScore(unsigned score);

    static std::uint16_t result(std::size_t written, bool cut, std::uint16_t length);

    // The tree: nodes ordered by non-decreasing frequency; child_[n] >= 627 denotes the leaf
    // of symbol child_[n] - 627, a smaller value the pair of nodes child_[n], child_[n] + 1;
    // parent_[s + 627] is the node holding the leaf of symbol s. lastWithFrequency_[f] is the
    // last node whose frequency is at most f, for every f up to the root's frequency, so that
    // a node that overtakes its equals finds its new place at once.
    std::uint16_t frequency_[kNodeCount];
    std::uint16_t lastWithFrequency_[kFrequencyLimit + 1];
    std::uint16_t child_[kNodeCount];
    std::uint16_t parent_[kNodeCount + kSymbolCount];

    // Encoder: the code of every node, the bits of the path to it from the root, as the
    // length times 2^16 plus the bits. Moving a node changes only the codes below it. A code
    // longer than 16 bits is marked kLongCode and then gathered from the parent links.
    static constexpr unsigned kCodeBits = 16;
    static constexpr std::uint32_t kLongCode = 31u << kCodeBits;
    std::uint32_t nodeCode_[kNodeCount];

    // Decoder shortcut through the top of the tree: for every value of the next kTableBits
    // stream bits, the node reached by following them down from the root (or the leaf's node
    // met on the way) in the low ten bits, and the number of bits used above them.
    // pathMark_[n] is non-zero exactly for the nodes that these paths pass through without
    // ending there: the node's depth times 2048 plus the bits that lead to it. When the
    // children of a marked node change, the entries below it are filled in afresh. The top
    // of a text's tree changes so often that a deeper table costs more in filling than it
    // saves in steps: over the collection, five bits decode about a tenth faster than eight.
    static constexpr unsigned kTableBits = 5;
    std::uint16_t decodeTable_[1u << kTableBits];
    std::uint16_t pathMark_[kNodeCount];

    // The match search, made by the first encode.
    std::unique_ptr<LzhufMatchFinder> finder_;

    // The match scores of a block of text positions, searched ahead of the coder.
    static constexpr unsigned kSearchBlock = 256;
    unsigned score_[kSearchBlock];
    unsigned longestCode_ = 0;
};

}  // namespace snibox
