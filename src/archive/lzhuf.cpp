#include "archive/lzhuf.h"

#include "archive/lzhuf_match_finder.h"

#include <array>
#include <bit>
#include <cstring>

namespace snibox {

namespace {

// Word-wise string comparison finds the first differing byte in the lowest bits.
static_assert(std::endian::native == std::endian::little);

constexpr unsigned kSymbols = 314;
constexpr unsigned T = 2 * kSymbols - 1;  // node count
constexpr unsigned R = T - 1;             // root
constexpr unsigned N = LzhufCodec::kRingSize;

// The fixed prefix code of the upper six bits u of a match position: code lengths 3 to 8,
// codes left-aligned in eight bits, and for every byte that starts with a code the u it
// stands for and the length of that code.
struct PositionCodes {
    std::array<std::uint8_t, 64> length{};
    std::array<std::uint8_t, 64> code{};
    std::array<std::uint8_t, 256> group{};
    std::array<std::uint8_t, 256> bits{};
};

constexpr PositionCodes makePositionCodes() {
    PositionCodes t{};
    struct Band {
        unsigned first, last, length, code, step;
    };
    constexpr Band bands[] = {{0, 0, 3, 0x00, 0},
                              {1, 3, 4, 0x20, 0x10},
                              {4, 11, 5, 0x50, 8},
                              {12, 23, 6, 0x90, 4},
                              {24, 47, 7, 0xC0, 2},
                              {48, 63, 8, 0xF0, 1}};
    for (const Band& band : bands) {
        for (unsigned u = band.first; u <= band.last; ++u) {
            t.length[u] = static_cast<std::uint8_t>(band.length);
            t.code[u] = static_cast<std::uint8_t>(band.code + (u - band.first) * band.step);
        }
    }
    for (unsigned u = 0; u < 64; ++u) {
        const unsigned span = 1u << (8 - t.length[u]);
        for (unsigned b = t.code[u]; b < t.code[u] + span; ++b) {
            t.group[b] = static_cast<std::uint8_t>(u);
            t.bits[b] = t.length[u];
        }
    }
    return t;
}

constexpr PositionCodes kPositionCodes = makePositionCodes();

static_assert(kPositionCodes.code[3] == 0x40 && kPositionCodes.code[11] == 0x88 && kPositionCodes.code[23] == 0xBC &&
              kPositionCodes.code[47] == 0xEE && kPositionCodes.code[63] == 0xFF && kPositionCodes.group[0x1F] == 0 &&
              kPositionCodes.bits[0xEF] == 7);

inline std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Most significant bit first. Whole bytes leave as soon as they are complete, so that fewer
// than eight bits are pending between codes. Bytes at or beyond the capacity are counted but
// not stored.
class BitWriter {
public:
    BitWriter(std::uint8_t* out, std::size_t capacity) : out_(out), capacity_(capacity) {}

    // Appends the low length bits of value (length at most 56).
    void put(std::uint64_t value, unsigned length) {
        pending_ = (pending_ << length) | value;
        count_ += length;
        while (count_ >= 8) {
            count_ -= 8;
            emit(static_cast<std::uint8_t>(pending_ >> count_));
        }
    }

    // Writes the bits still pending, filled up with zeros to a whole byte.
    void flush() {
        if (count_ > 0) {
            emit(static_cast<std::uint8_t>(pending_ << (8 - count_)));
            count_ = 0;
        }
    }

    std::size_t written() const { return written_; }

private:
    void emit(std::uint8_t byte) {
        if (written_ < capacity_) out_[written_] = byte;
        ++written_;
    }

    std::uint8_t* out_;
    std::size_t capacity_;
    std::size_t written_ = 0;
    std::uint64_t pending_ = 0;
    unsigned count_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Adaptive Huffman tree

void LzhufCodec::startHuffman() {
    static_assert(T == kNodeCount && R == kRoot && kSymbols == kSymbolCount);
    for (unsigned s = 0; s < kSymbols; ++s) {
        frequency_[s] = 1;
        child_[s] = static_cast<std::uint16_t>(s + T);
        parent_[s + T] = static_cast<std::uint16_t>(s);
    }
    for (unsigned i = 0, j = kSymbols; j <= R; i += 2, ++j) {
        frequency_[j] = static_cast<std::uint16_t>(frequency_[i] + frequency_[i + 1]);
        child_[j] = static_cast<std::uint16_t>(i);
        parent_[i] = parent_[i + 1] = static_cast<std::uint16_t>(j);
    }
    parent_[R] = 0;
    indexFrequencies();
}

// Sets lastWithFrequency_ from the frequencies, for every frequency up to the root's.
void LzhufCodec::indexFrequencies() {
    unsigned f = 0;
    for (unsigned i = 0; i < T; ++i) {
        while (f < frequency_[i]) lastWithFrequency_[f++] = static_cast<std::uint16_t>(i - 1);
    }
    lastWithFrequency_[f] = static_cast<std::uint16_t>(R);
}

void LzhufCodec::startEncoderHuffman() {
    startHuffman();
    nodeCode_[R] = 0;
    setCodesBelow(R);
}

void LzhufCodec::rebuildHuffman() {
    // Gather the leaves at the bottom, halving their frequencies.
    unsigned leaves = 0;
    for (unsigned i = 0; i < T; ++i) {
        if (child_[i] >= T) {
            frequency_[leaves] = static_cast<std::uint16_t>((frequency_[i] + 1u) / 2u);
            child_[leaves] = child_[i];
            ++leaves;
        }
    }
    // Pair them up again, each new node placed after the last node of no greater frequency.
    for (unsigned i = 0, j = kSymbols; j < T; i += 2, ++j) {
        const unsigned f = frequency_[i] + frequency_[i + 1];
        unsigned k = j - 1;
        while (f < frequency_[k]) --k;
        ++k;
        std::memmove(&frequency_[k + 1], &frequency_[k], (j - k) * sizeof frequency_[0]);
        frequency_[k] = static_cast<std::uint16_t>(f);
        std::memmove(&child_[k + 1], &child_[k], (j - k) * sizeof child_[0]);
        child_[k] = static_cast<std::uint16_t>(i);
    }
    for (unsigned i = 0; i < T; ++i) {
        const unsigned k = child_[i];
        parent_[k] = static_cast<std::uint16_t>(i);
        if (k < T) parent_[k + 1] = static_cast<std::uint16_t>(i);
    }
    indexFrequencies();
}

// Counts one more occurrence of a symbol, climbing from its leaf to the root and moving nodes
// whose frequencies overtake their neighbours'. leaf is the node that holds the symbol's leaf,
// depth levels below the root. As long as no node has to move, the climb counts the levels
// down instead of testing the parent links for the root, so that the end of the loop is
// known long before the last parent link has been read.
template <bool kDecoding>
[[gnu::always_inline]] inline void LzhufCodec::updateHuffman(unsigned symbol, unsigned leaf, unsigned depth) {
    if (frequency_[R] == kFrequencyLimit) {
        rebuildHuffman();
        if constexpr (kDecoding) {
            buildDecodeTable();
        } else {
            setCodesBelow(R);
        }
        lastWithFrequency_[frequency_[R] + 1] = static_cast<std::uint16_t>(R);
        climb<kDecoding>(parent_[symbol + T]);
        return;
    }
    // The root is about to reach a frequency that no node has had yet.
    lastWithFrequency_[frequency_[R] + 1] = static_cast<std::uint16_t>(R);
    unsigned n = leaf;
    for (unsigned levels = depth;; --levels) {
        const unsigned last = countOne(n);
        if (last != n) {
            n = parent_[moveUp<kDecoding>(n, last)];
            if (n != 0) climb<kDecoding>(n);
            return;
        }
        if (levels == 0) return;
        n = parent_[n];
    }
}

// The rest of the climb, from node n up to the root, once a node has moved.
template <bool kDecoding>
void LzhufCodec::climb(unsigned n) {
    do {
        const unsigned last = countOne(n);
        if (last != n) n = moveUp<kDecoding>(n, last);
        n = parent_[n];
    } while (n != 0);
}

// Adds one to the frequency of node n and returns the last node that shared its old
// frequency: n itself when none after it did, else the node it must change places with.
// Either way that place holds the new frequency afterwards and the old frequency's nodes
// end one place earlier, so that the index changes in one place.
[[gnu::always_inline]] inline unsigned LzhufCodec::countOne(unsigned n) {
    const unsigned f = frequency_[n];
    const unsigned last = lastWithFrequency_[f];
    lastWithFrequency_[f] = static_cast<std::uint16_t>(last - 1);
    frequency_[n] = static_cast<std::uint16_t>(f + 1);
    return last;
}

// Node n, whose frequency has just grown by one, has overtaken the nodes n+1 .. l, which
// shared its old frequency; it changes places with the last of them. Returns its new place.
template <bool kDecoding>
unsigned LzhufCodec::moveUp(unsigned n, unsigned l) {
    unsigned markN = 0;
    unsigned markL = 0;
    if constexpr (kDecoding) {
        markN = pathMark_[n];
        markL = pathMark_[l];
        if (markN != 0) clearPathMarksBelow(n);
        if (markL != 0) clearPathMarksBelow(l);
    }
    frequency_[l] = frequency_[n];
    frequency_[n] = static_cast<std::uint16_t>(frequency_[n] - 1);
    // A child value below T names a pair of nodes, both of which get the new parent; a leaf
    // gets it once (written twice).
    const unsigned i = child_[n];
    const unsigned j = child_[l];
    parent_[i] = static_cast<std::uint16_t>(l);
    parent_[i + (i < T)] = static_cast<std::uint16_t>(l);
    parent_[j] = static_cast<std::uint16_t>(n);
    parent_[j + (j < T)] = static_cast<std::uint16_t>(n);
    child_[l] = static_cast<std::uint16_t>(i);
    child_[n] = static_cast<std::uint16_t>(j);
    if constexpr (kDecoding) {
        if (markN != 0) fillDecodeTable(n, markN >> 11, markN & 0x7FF);
        if (markL != 0) fillDecodeTable(l, markL >> 11, markL & 0x7FF);
    } else {
        if (j < T) setCodesBelow(n);
        if (i < T) setCodesBelow(l);
    }
    return l;
}

// Derives the codes of all nodes below node from its own.
void LzhufCodec::setCodesBelow(unsigned node) {
    const unsigned children = child_[node];
    if (children >= T) return;
    const std::uint32_t code = nodeCode_[node];
    const unsigned length = code >> kCodeBits;
    std::uint32_t left = kLongCode;
    std::uint32_t right = kLongCode;
    if (length < kCodeBits) {
        left = ((length + 1) << kCodeBits) | ((code & ((1u << kCodeBits) - 1)) << 1);
        right = left | 1;
    }
    nodeCode_[children] = left;
    nodeCode_[children + 1] = right;
    setCodesBelow(children);
    setCodesBelow(children + 1);
}

void LzhufCodec::buildDecodeTable() {
    std::memset(pathMark_, 0, sizeof pathMark_);
    fillDecodeTable(R, 0, 0);
}

// Fills the entries of the paths that lead through node, which lies depth levels down at the
// end of the bits prefix, and marks the nodes these paths pass through.
void LzhufCodec::fillDecodeTable(unsigned node, unsigned depth, unsigned prefix) {
    const unsigned children = child_[node];
    if (children >= T) {
        // A leaf ends its paths early.
        pathMark_[node] = 0;
        const auto entry = static_cast<std::uint16_t>(node | (depth << 10));
        const unsigned shift = kTableBits - depth;
        for (unsigned k = prefix << shift; k < (prefix + 1) << shift; ++k) decodeTable_[k] = entry;
        return;
    }
    if (depth > 0) pathMark_[node] = static_cast<std::uint16_t>((depth << 11) | prefix);
    if (depth + 1 == kTableBits) {
        decodeTable_[std::size_t{prefix} * 2] = static_cast<std::uint16_t>(children | (kTableBits << 10));
        decodeTable_[prefix * 2 + 1] = static_cast<std::uint16_t>((children + 1) | (kTableBits << 10));
        return;
    }
    fillDecodeTable(children, depth + 1, prefix * 2);
    fillDecodeTable(children + 1, depth + 1, prefix * 2 + 1);
}

// Takes the marks off the marked nodes below node before its children change.
void LzhufCodec::clearPathMarksBelow(unsigned node) {
    const unsigned children = child_[node];
    if (children >= T) return;
    for (unsigned c = children; c <= children + 1; ++c) {
        if (pathMark_[c] != 0) {
            pathMark_[c] = 0;
            clearPathMarksBelow(c);
        }
    }
}

// Writes the code of a symbol, the path from the root down to its leaf, and counts the
// symbol; returns the length of the code.
template <class Writer>
[[gnu::always_inline]] inline unsigned LzhufCodec::writeSymbol(Writer& writer, unsigned symbol) {
    const unsigned node = parent_[symbol + T];
    const std::uint32_t code = nodeCode_[node];
    unsigned length = code >> kCodeBits;
    if (code != kLongCode) {
        writer.put(code & ((1u << kCodeBits) - 1), length);
    } else {
        // Gathered leaf end first, written root end first, however long the path is.
        std::uint8_t bitsUp[kNodeCount];
        length = 0;
        for (unsigned n = node; n != R; n = parent_[n]) bitsUp[length++] = static_cast<std::uint8_t>(n & 1);
        for (unsigned k = length; k-- > 0;) writer.put(bitsUp[k], 1);
    }
    updateHuffman<false>(symbol, node, length);
    return length;
}

// ---------------------------------------------------------------------------------------------
// Encoder

LzhufCodec::LzhufCodec() = default;

LzhufCodec::~LzhufCodec() = default;

LzhufCodec::Match LzhufCodec::matchFromScore(unsigned score) {
    const unsigned length = score >> 12;
    if (length <= kThreshold) return {0, 0};
    return {length, (N - 1) - (score & (N - 1))};
}

std::uint16_t LzhufCodec::result(std::size_t written, bool cut, std::uint16_t length) {
    if (cut && written < length) written = length;
    return static_cast<std::uint16_t>(written > 0xFFFF ? 0xFFFF : written);
}

std::uint16_t LzhufCodec::encode(const std::uint8_t* text, std::uint16_t length, std::uint8_t* packed,
                                 std::size_t packedCapacity) {
    longestCode_ = 0;
    if (length == 0) return 0;

    // (Its tables are set up by each run, so they need no zeros first.)
    if (!finder_) finder_.reset(new LzhufMatchFinder);
    startEncoderHuffman();
    finder_->start(text, length);

    BitWriter writer(packed, packedCapacity);
    unsigned longest = 0;

    // The search runs a block of positions ahead of the coder; a block's scores are used by
    // the coder before the next block is searched.
    bool cut = false;
    unsigned next = 0;  // the next text position to code
    for (unsigned first = 0; first < length && !cut; first += kSearchBlock) {
        const unsigned last = first + kSearchBlock < length ? first + kSearchBlock : length;
        finder_->search(first, last, score_);
        while (next < last) {
            const Match match = matchFromScore(score_[next - first]);
            const unsigned remaining = length - next;
            unsigned coded = match.length < remaining ? match.length : remaining;
            const bool literal = coded <= kThreshold;
            if (literal) coded = 1;
            const unsigned codeLength = writeSymbol(writer, literal ? text[next] : 253 + coded);
            if (codeLength > longest) longest = codeLength;
            if (!literal) {
                const unsigned u = match.position >> 6;
                const unsigned bits = kPositionCodes.length[u];
                writer.put((static_cast<unsigned>(kPositionCodes.code[u] >> (8 - bits)) << 6) | (match.position & 63),
                           bits + 6);
            }
            if (writer.written() >= length || writer.written() >= packedCapacity) {
                cut = true;
                break;
            }
            next += coded;
        }
    }
    writer.flush();
    longestCode_ = longest;
    return result(writer.written(), cut, length);
}

std::uint16_t LzhufCodec::encodeLiterals(const std::uint8_t* text, std::uint16_t length, std::uint8_t* packed,
                                         std::size_t packedCapacity) {
    longestCode_ = 0;
    if (length == 0) return 0;
    startEncoderHuffman();
    BitWriter writer(packed, packedCapacity);
    unsigned longest = 0;
    bool cut = false;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned codeLength = writeSymbol(writer, text[i]);
        if (codeLength > longest) longest = codeLength;
        if (writer.written() >= length || writer.written() >= packedCapacity) {
            cut = true;
            break;
        }
    }
    writer.flush();
    longestCode_ = longest;
    return result(writer.written(), cut, length);
}

// ---------------------------------------------------------------------------------------------
// Decoder

void LzhufCodec::decode(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* text, std::uint16_t length) {
    if (length == 0) return;
    startHuffman();
    buildDecodeTable();

    // Bit reservoir: the next stream bits left-aligned in bits, count of them valid. The bits
    // below those hold either zeros or the stream bits that follow, so that a refill may add
    // them again.
    std::uint64_t bits = 0;
    unsigned count = 0;
    std::size_t pos = 0;
    auto refill = [&] {
        if (pos + 8 <= packedSize) {
            bits |= __builtin_bswap64(load64(packed + pos)) >> count;
            pos += (63 - count) >> 3;
            count |= 56;
        } else {
            while (count <= 56) {
                const std::uint64_t byte = pos < packedSize ? packed[pos++] : 0;
                bits |= byte << (56 - count);
                count += 8;
            }
        }
    };

    // No ring is kept: it would hold the last 4096 bytes written, after the blanks it starts
    // with.
    std::size_t out = 0;
    while (out < length) {
        if (count < 32) refill();
        const unsigned entry = decodeTable_[bits >> (64 - kTableBits)];
        const unsigned used = entry >> 10;
        bits <<= used;
        count -= used;
        unsigned at = entry & 0x3FF;
        unsigned depth = used;
        unsigned node = child_[at];
        while (node < T) {
            if (count == 0) refill();
            at = node + static_cast<unsigned>(bits >> 63);
            node = child_[at];
            bits <<= 1;
            --count;
            ++depth;
        }
        const unsigned symbol = node - T;
        updateHuffman<true>(symbol, at, depth);
        if (symbol < 256) {
            text[out++] = static_cast<std::uint8_t>(symbol);
            continue;
        }

        if (count < 14) refill();
        const auto lead = static_cast<unsigned>(bits >> 56);
        const unsigned taken = kPositionCodes.bits[lead] + 6u;
        const unsigned low = static_cast<unsigned>(bits >> (64 - taken)) & 63;
        bits <<= taken;
        count -= taken;
        const std::size_t distance = ((unsigned{kPositionCodes.group[lead]} << 6) | low) + 1u;
        std::size_t copy = symbol - 253;
        if (copy > length - out) copy = length - out;
        const std::size_t end = out + copy;
        if (distance >= 8 && out >= distance && end + 8 <= length) {
            // Eight bytes at a time: every word read has been written completely before, and
            // the last word may run past the copy into space that is written later anyway.
            for (; out < end; out += 8) std::memcpy(text + out, text + out - distance, 8);
            out = end;
            continue;
        }
        if (out < distance) {
            const std::size_t blanks = distance - out < copy ? distance - out : copy;
            std::memset(text + out, ' ', blanks);
            out += blanks;
        }
        for (; out < end; ++out) text[out] = text[out - distance];
    }
}

}  // namespace snibox
