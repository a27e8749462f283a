#include "archive/lzhuf.h"

#include <array>
#include <cstring>

namespace snibox {

namespace {

constexpr unsigned T = 627;    // node count
constexpr unsigned R = T - 1;  // root
constexpr unsigned kSymbols = 314;
constexpr unsigned N = LzhufCodec::kRingSize;
constexpr unsigned F = LzhufCodec::kLookAhead;
constexpr unsigned NIL = N;

// The fixed prefix code of the upper six bits u of a match position: code lengths 3 to 8,
// codes left-aligned in eight bits.
struct PositionCodes {
    std::array<std::uint8_t, 64> length{};
    std::array<std::uint8_t, 64> code{};
    std::array<std::uint8_t, 256> group{};  // inverse: u of every byte starting with a code
    std::array<std::uint8_t, 256> bits{};   // and the length of that code
};

constexpr PositionCodes makePositionCodes() {
    PositionCodes t{};
    struct Band {
        unsigned first, last, length, code, step;
    };
    constexpr Band bands[] = {{0, 0, 3, 0x00, 0},   {1, 3, 4, 0x20, 0x10},  {4, 11, 5, 0x50, 8},
                              {12, 23, 6, 0x90, 4}, {24, 47, 7, 0xC0, 2}, {48, 63, 8, 0xF0, 1}};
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

static_assert(kPositionCodes.code[3] == 0x40 && kPositionCodes.code[11] == 0x88 &&
              kPositionCodes.code[23] == 0xBC && kPositionCodes.code[47] == 0xEE &&
              kPositionCodes.code[63] == 0xFF);

inline std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::uint32_t load32(const std::uint16_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::uint64_t loadBigEndian64(const std::uint8_t* p) {
    return __builtin_bswap64(load64(p));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Adaptive Huffman tree

void LzhufCodec::startHuffman() {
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
    frequency_[T] = 0xFFFF;
    parent_[R] = 0;
}

void LzhufCodec::rebuildHuffman() {
    // Gather the leaves at the bottom with halved frequencies.
    unsigned j = 0;
    for (unsigned i = 0; i < T; ++i) {
        if (child_[i] >= T) {
            frequency_[j] = static_cast<std::uint16_t>((frequency_[i] + 1u) / 2u);
            child_[j] = child_[i];
            ++j;
        }
    }
    // Pair them up again, each new node inserted after the last node of no greater frequency.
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
}

void LzhufCodec::updateHuffman(unsigned symbol) {
    if (frequency_[R] == kFrequencyLimit) rebuildHuffman();
    unsigned n = parent_[symbol + T];
    do {
        const unsigned k = ++frequency_[n];
        if (k > frequency_[n + 1]) {
            // Nodes n+1 .. l share the old frequency k-1; n changes places with the last one.
            unsigned l = n + 1;
            while (k > frequency_[l + 1]) ++l;
            frequency_[n] = frequency_[l];
            frequency_[l] = static_cast<std::uint16_t>(k);
            const unsigned i = child_[n];
            parent_[i] = static_cast<std::uint16_t>(l);
            if (i < T) parent_[i + 1] = static_cast<std::uint16_t>(l);
            const unsigned j = child_[l];
            child_[l] = static_cast<std::uint16_t>(i);
            parent_[j] = static_cast<std::uint16_t>(n);
            if (j < T) parent_[j + 1] = static_cast<std::uint16_t>(n);
            child_[n] = static_cast<std::uint16_t>(j);
            n = l;
        }
        n = parent_[n];
    } while (n != 0);
}

// ---------------------------------------------------------------------------------------------
// Match trees

LzhufCodec::Match LzhufCodec::insertNode(unsigned r) {
    Match match{0, 0};
    const std::uint8_t* key = &ring_[r];
    link_[r][0] = link_[r][1] = NIL;
    const unsigned root = N + 1 + key[0];
    unsigned p = link_[root][1];
    if (p == NIL) {
        link_[root][1] = static_cast<std::uint16_t>(r);
        up_[r] = static_cast<std::uint16_t>(root);
        return match;
    }
    // Bytes 1..8 of the new string, once for equality and once in an order that compares
    // like the bytes themselves.
    const std::uint64_t keyWord = load64(key + 1);
    const std::uint64_t keyOrder = __builtin_bswap64(keyWord);
    // Comparisons never look past ring position 4153: a string at position 4095 is compared
    // over 59 bytes only.
    const unsigned boundR = (r == N - 1) ? F - 1 : F;

    // The descent looks one level ahead: while the direction at p is being decided, the
    // links and leading bytes of both its children are already on their way. A NIL child
    // reads the spare slot link_[NIL] and the ring slack harmlessly.
    std::uint64_t pWord = load64(&ring_[p + 1]);
    std::uint32_t pLinks = load32(link_[p]);
    unsigned right;
    for (;;) {
        const unsigned left = pLinks & 0xFFFF;
        const unsigned rightChild = pLinks >> 16;
        const std::uint64_t leftWord = load64(&ring_[left + 1]);
        const std::uint64_t rightWord = load64(&ring_[rightChild + 1]);
        const std::uint32_t leftLinks = load32(link_[left]);
        const std::uint32_t rightLinks = load32(link_[rightChild]);

        unsigned i;
        if (pWord != keyWord) {
            // The usual case: the strings differ within their first nine bytes, well inside
            // the bound.
            i = 1 + (static_cast<unsigned>(__builtin_ctzll(keyWord ^ pWord)) >> 3);
            right = keyOrder > __builtin_bswap64(pWord);
        } else {
            const std::uint8_t* other = &ring_[p];
            const unsigned bound = (p == N - 1) ? F - 1 : boundR;
            i = 9;
            for (;;) {
                const std::uint64_t diff = load64(key + i) ^ load64(other + i);
                if (diff != 0) {
                    i += static_cast<unsigned>(__builtin_ctzll(diff)) >> 3;
                    break;
                }
                i += 8;
                if (i >= bound) break;
            }
            if (i >= bound) {
                i = bound;
                right = 1;
            } else {
                right = key[i] > other[i];
            }
            if (i >= F) {
                // Longer than anything found before: r replaces p below.
                match.position = ((r - p) & (N - 1)) - 1;
                match.length = i;
                break;
            }
        }
        // Longest match wins; among equally long ones the nearest.
        const unsigned position = ((r - p) & (N - 1)) - 1;
        const bool better = (i > kThreshold) &
                            ((i > match.length) | ((i == match.length) & (position < match.position)));
        match.length = better ? i : match.length;
        match.position = better ? position : match.position;

        const unsigned next = right ? rightChild : left;
        if (next == NIL) {
            link_[p][right] = static_cast<std::uint16_t>(r);
            up_[r] = static_cast<std::uint16_t>(p);
            return match;
        }
        p = next;
        pWord = right ? rightWord : leftWord;
        pLinks = right ? rightLinks : leftLinks;
    }
    // A full-length match: r takes the place of p, which leaves the tree.
    up_[r] = up_[p];
    link_[r][0] = link_[p][0];
    link_[r][1] = link_[p][1];
    up_[link_[p][0]] = static_cast<std::uint16_t>(r);
    up_[link_[p][1]] = static_cast<std::uint16_t>(r);
    const unsigned dad = up_[p];
    link_[dad][link_[dad][1] == p ? 1 : 0] = static_cast<std::uint16_t>(r);
    up_[p] = NIL;
    return match;
}

void LzhufCodec::removeNode(unsigned p) {
    const unsigned dad = up_[p];
    if (dad == NIL) return;
    unsigned q;
    if (link_[p][1] == NIL) {
        q = link_[p][0];
    } else if (link_[p][0] == NIL) {
        q = link_[p][1];
    } else {
        q = link_[p][0];
        if (link_[q][1] != NIL) {
            do q = link_[q][1]; while (link_[q][1] != NIL);
            link_[up_[q]][1] = link_[q][0];
            up_[link_[q][0]] = up_[q];
            link_[q][0] = link_[p][0];
            up_[link_[p][0]] = static_cast<std::uint16_t>(q);
        }
        link_[q][1] = link_[p][1];
        up_[link_[p][1]] = static_cast<std::uint16_t>(q);
    }
    up_[q] = static_cast<std::uint16_t>(dad);
    link_[dad][link_[dad][1] == p ? 1 : 0] = static_cast<std::uint16_t>(q);
    up_[p] = NIL;
}

// ---------------------------------------------------------------------------------------------
// Encoder

namespace {

// Most significant bit first; whole bytes leave as soon as they are complete, so fewer than
// eight bits are pending between codes. Bytes at or beyond the capacity are counted but not
// stored.
class BitWriter {
public:
    BitWriter(std::uint8_t* out, std::size_t capacity) : out_(out), capacity_(capacity) {}

    // Appends the low length bits of value (length <= 56).
    void put(std::uint64_t value, unsigned length) {
        pending_ = (pending_ << length) | value;
        count_ += length;
        while (count_ >= 8) {
            count_ -= 8;
            emit(static_cast<std::uint8_t>(pending_ >> count_));
        }
    }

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

std::uint16_t LzhufCodec::encode(const std::uint8_t* text, std::uint16_t length,
                                 std::uint8_t* packed, std::size_t packedCapacity) {
    longestCode_ = 0;
    if (length == 0) return 0;

    startHuffman();
    for (unsigned b = N + 1; b <= N + 256; ++b) link_[b][1] = NIL;
    for (unsigned i = 0; i < N; ++i) up_[i] = NIL;
    std::memset(ring_, ' ', sizeof ring_);

    BitWriter writer(packed, packedCapacity);
    unsigned longest = 0;

    auto putSymbol = [&](unsigned symbol) {
        // The path from the leaf up to the root, gathered leaf end first.
        unsigned n = parent_[symbol + T];
        std::uint64_t code = 0;
        unsigned depth = 0;
        do {
            code |= static_cast<std::uint64_t>(n & 1) << depth;
            ++depth;
            n = parent_[n];
        } while (n != R && depth < 48);
        if (n != R) {
            // A tree deeper than 48 levels: write the part nearer the root bit by bit first.
            std::uint8_t upper[T];
            unsigned count = 0;
            do {
                upper[count++] = static_cast<std::uint8_t>(n & 1);
                n = parent_[n];
            } while (n != R);
            for (unsigned k = count; k-- > 0;) writer.put(upper[k], 1);
            if (depth + count > longest) longest = depth + count;
        } else if (depth > longest) {
            longest = depth;
        }
        writer.put(code, depth);
        updateHuffman(symbol);
    };

    std::size_t in = 0;
    unsigned s = 0;
    unsigned r = kStartPosition;
    unsigned remaining = 0;
    while (remaining < F && in < length) ring_[r + remaining++] = text[in++];
    for (unsigned i = 1; i <= F; ++i) insertNode(r - i);
    Match match = insertNode(r);

    bool cut = false;
    do {
        unsigned coded = match.length < remaining ? match.length : remaining;
        if (coded <= kThreshold) {
            coded = 1;
            putSymbol(ring_[r]);
        } else {
            putSymbol(253 + coded);
            const unsigned u = match.position >> 6;
            const unsigned codeLength = kPositionCodes.length[u];
            writer.put((static_cast<unsigned>(kPositionCodes.code[u] >> (8 - codeLength)) << 6) |
                           (match.position & 63),
                       codeLength + 6);
        }
        if (writer.written() >= length || writer.written() >= packedCapacity) {
            cut = true;
            break;
        }
        unsigned i = 0;
        for (; i < coded && in < length; ++i) {
            removeNode(s);
            const std::uint8_t c = text[in++];
            ring_[s] = c;
            if (s < F - 1) ring_[s + N] = c;
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            match = insertNode(r);
        }
        for (; i < coded; ++i) {
            removeNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--remaining != 0) match = insertNode(r);
        }
    } while (remaining > 0);
    writer.flush();
    longestCode_ = longest;

    std::size_t result = writer.written();
    if (cut && result < length) result = length;
    return static_cast<std::uint16_t>(result > 0xFFFF ? 0xFFFF : result);
}

// ---------------------------------------------------------------------------------------------
// Decoder

void LzhufCodec::decode(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* text,
                        std::uint16_t length) {
    if (length == 0) return;
    startHuffman();

    // Bit reservoir: the next stream bits left-aligned in bits, count of them valid (bits
    // below those may already hold the following stream bits, or zeros).
    std::uint64_t bits = 0;
    unsigned count = 0;
    std::size_t pos = 0;
    auto refill = [&] {
        if (pos + 8 <= packedSize) {
            bits |= loadBigEndian64(packed + pos) >> count;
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

    // The ring is not kept: its contents are the last 4096 bytes written, preceded by the
    // blanks it starts with.
    std::size_t out = 0;
    while (out < length) {
        if (count < 32) refill();
        unsigned node = child_[R];
        while (node < T) {
            if (count == 0) refill();
            node = child_[node + static_cast<unsigned>(bits >> 63)];
            bits <<= 1;
            --count;
        }
        const unsigned symbol = node - T;
        updateHuffman(symbol);
        if (symbol < 256) {
            text[out++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        if (count < 14) refill();
        const unsigned lead = static_cast<unsigned>(bits >> 56);
        const unsigned taken = kPositionCodes.bits[lead] + 6u;
        const unsigned low = static_cast<unsigned>(bits >> (64 - taken)) & 63;
        bits <<= taken;
        count -= taken;
        const std::size_t distance = ((kPositionCodes.group[lead] << 6) | low) + 1u;
        std::size_t copy = symbol - 253;
        if (copy > length - out) copy = length - out;
        const std::size_t end = out + copy;
        if (out < distance) {
            const std::size_t blanks = distance - out < copy ? distance - out : copy;
            std::memset(text + out, ' ', blanks);
            out += blanks;
        }
        for (; out < end; ++out) text[out] = text[out - distance];
    }
}

}  // namespace snibox
