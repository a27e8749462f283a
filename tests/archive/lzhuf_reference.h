#pragma once
// The LZHUF encoder and decoder in their straightforward form, as the reference for the fast
// ones: one ring of 4096 bytes, binary search trees over its strings that every position
// enters and leaves in turn, the adaptive Huffman tree rebuilt whenever the root's count
// reaches 0x8000 and walked a bit at a time. Nothing here is fast or clever; it exists so
// that the streams of LzhufCodec::encode and the texts of LzhufCodec::decode can be checked
// against it byte for byte.
#include <cstdint>
#include <cstring>
#include <vector>

namespace snibox::reference {

// The adaptive Huffman tree, counted and rebuilt as both directions of the codec do:
// nodes ordered by frequency, son_ >= T a leaf, rebuilt when the root reaches 0x8000.
struct ReferenceHuffmanTree {
    static constexpr unsigned kSymbols = 256 - 2 + 60;
    static constexpr unsigned T = kSymbols * 2 - 1;
    static constexpr unsigned R = T - 1;
    static constexpr unsigned kMaxFrequency = 0x8000;

    void start() {
        for (unsigned i = 0; i < kSymbols; ++i) {
            frequency_[i] = 1;
            son_[i] = i + T;
            up_[i + T] = i;
        }
        unsigned i = 0;
        for (unsigned j = kSymbols; j <= R; ++j, i += 2) {
            frequency_[j] = frequency_[i] + frequency_[i + 1];
            son_[j] = i;
            up_[i] = up_[i + 1] = j;
        }
        frequency_[T] = 0xFFFF;
        up_[R] = 0;
    }

    void rebuild() {
        unsigned j = 0;
        for (unsigned i = 0; i < T; ++i) {
            if (son_[i] >= T) {
                frequency_[j] = (frequency_[i] + 1) / 2;
                son_[j] = son_[i];
                ++j;
            }
        }
        j = kSymbols;
        for (unsigned i = 0; j < T; i += 2, ++j) {
            const unsigned f = frequency_[j] = frequency_[i] + frequency_[i + 1];
            unsigned k = j - 1;
            while (f < frequency_[k]) --k;
            ++k;
            const std::size_t moved = j - k;
            std::memmove(&frequency_[k + 1], &frequency_[k], moved * sizeof frequency_[0]);
            frequency_[k] = f;
            std::memmove(&son_[k + 1], &son_[k], moved * sizeof son_[0]);
            son_[k] = i;
        }
        for (unsigned i = 0; i < T; ++i) {
            const unsigned k = son_[i];
            if (k >= T)
                up_[k] = i;
            else
                up_[k] = up_[k + 1] = i;
        }
    }

    void update(unsigned c) {
        if (frequency_[R] == kMaxFrequency) rebuild();
        c = up_[c + T];
        do {
            const unsigned k = ++frequency_[c];
            unsigned l = c + 1;
            if (k > frequency_[l]) {
                while (k > frequency_[++l]) {}
                --l;
                frequency_[c] = frequency_[l];
                frequency_[l] = k;
                const unsigned i = son_[c];
                up_[i] = l;
                if (i < T) up_[i + 1] = l;
                const unsigned j = son_[l];
                son_[l] = i;
                up_[j] = c;
                if (j < T) up_[j + 1] = c;
                son_[c] = j;
                c = l;
            }
        } while ((c = up_[c]) != 0);
    }

    unsigned frequency_[T + 1];
    unsigned up_[T + kSymbols];
    unsigned son_[T];
};

class LzhufReferenceEncoder {
public:
    // The whole stream of text, however long it gets (no cut at the text's length).
    std::vector<std::uint8_t> encode(const std::uint8_t* text, std::size_t length) {
        out_.clear();
        pending_ = 0;
        pendingBits_ = 0;
        if (length == 0) return out_;
        // The ring starts as blanks throughout, its copy of the first bytes too.
        std::memset(ring_, ' ', sizeof ring_);
        tree_.start();
        startTrees();

        std::size_t next = 0;
        unsigned s = 0;
        unsigned r = N - F;
        unsigned ahead = 0;
        for (; ahead < F && next < length; ++ahead) ring_[r + ahead] = text[next++];
        for (unsigned i = 1; i <= F; ++i) insertNode(r - i);
        insertNode(r);
        do {
            if (matchLength_ > ahead) matchLength_ = ahead;
            if (matchLength_ <= kThreshold) {
                matchLength_ = 1;
                encodeSymbol(ring_[r]);
            } else {
                encodeSymbol(255 - kThreshold + matchLength_);
                encodePosition(matchPosition_);
            }
            const unsigned lastMatchLength = matchLength_;
            unsigned i = 0;
            for (; i < lastMatchLength && next < length; ++i) {
                const std::uint8_t c = text[next++];
                deleteNode(s);
                ring_[s] = c;
                if (s < F - 1) ring_[s + N] = c;
                s = (s + 1) & (N - 1);
                r = (r + 1) & (N - 1);
                insertNode(r);
            }
            while (i++ < lastMatchLength) {
                deleteNode(s);
                s = (s + 1) & (N - 1);
                r = (r + 1) & (N - 1);
                if (--ahead) insertNode(r);
            }
        } while (ahead > 0);
        if (pendingBits_) out_.push_back(static_cast<std::uint8_t>(pending_ << (8 - pendingBits_)));
        return out_;
    }

private:
    static constexpr unsigned N = 4096;
    static constexpr unsigned F = 60;
    static constexpr unsigned kThreshold = 2;
    static constexpr unsigned kNil = N;
    static constexpr unsigned kSymbols = 256 - kThreshold + F;
    static constexpr unsigned T = kSymbols * 2 - 1;
    static constexpr unsigned R = T - 1;

    // Match trees --------------------------------------------------------------------------

    void startTrees() {
        for (unsigned i = N + 1; i <= N + 256; ++i) right_[i] = kNil;
        for (unsigned i = 0; i < N; ++i) parent_[i] = kNil;
    }

    void insertNode(unsigned r) {
        int cmp = 1;
        const std::uint8_t* key = &ring_[r];
        unsigned p = N + 1 + key[0];
        right_[r] = left_[r] = kNil;
        matchLength_ = 0;
        for (;;) {
            if (cmp >= 0) {
                if (right_[p] != kNil) {
                    p = right_[p];
                } else {
                    right_[p] = r;
                    parent_[r] = p;
                    return;
                }
            } else {
                if (left_[p] != kNil) {
                    p = left_[p];
                } else {
                    left_[p] = r;
                    parent_[r] = p;
                    return;
                }
            }
            // A string at the ring's last position is compared over F - 1 bytes only.
            const unsigned bound = r == N - 1 || p == N - 1 ? F - 1 : F;
            unsigned i = 1;
            for (; i < bound; ++i)
                if ((cmp = key[i] - ring_[p + i]) != 0) break;
            if (i > kThreshold) {
                if (i > matchLength_) {
                    matchPosition_ = ((r - p) & (N - 1)) - 1;
                    if ((matchLength_ = i) >= F) break;
                }
                if (i == matchLength_) {
                    const unsigned c = ((r - p) & (N - 1)) - 1;
                    if (c < matchPosition_) matchPosition_ = c;
                }
            }
        }
        // A string equal to the new one over the whole look-ahead: the new one takes its place.
        parent_[r] = parent_[p];
        left_[r] = left_[p];
        right_[r] = right_[p];
        parent_[left_[p]] = r;
        parent_[right_[p]] = r;
        if (right_[parent_[p]] == p)
            right_[parent_[p]] = r;
        else
            left_[parent_[p]] = r;
        parent_[p] = kNil;
    }

    void deleteNode(unsigned p) {
        if (parent_[p] == kNil) return;
        unsigned q;
        if (right_[p] == kNil) {
            q = left_[p];
        } else if (left_[p] == kNil) {
            q = right_[p];
        } else {
            q = left_[p];
            if (right_[q] != kNil) {
                do q = right_[q];
                while (right_[q] != kNil);
                right_[parent_[q]] = left_[q];
                parent_[left_[q]] = parent_[q];
                left_[q] = left_[p];
                parent_[left_[p]] = q;
            }
            right_[q] = right_[p];
            parent_[right_[p]] = q;
        }
        parent_[q] = parent_[p];
        if (right_[parent_[p]] == p)
            right_[parent_[p]] = q;
        else
            left_[parent_[p]] = q;
        parent_[p] = kNil;
    }

    // Adaptive Huffman coding ---------------------------------------------------------------

    // Bits go out first to last, high bit first; a code is written whole, however long.
    void put(unsigned bits, std::uint64_t code) {
        for (unsigned k = bits; k-- > 0;) {
            pending_ = static_cast<std::uint8_t>((std::uint64_t{pending_} << 1) | ((code >> k) & 1));
            if (++pendingBits_ == 8) {
                out_.push_back(pending_);
                pending_ = 0;
                pendingBits_ = 0;
            }
        }
    }

    void encodeSymbol(unsigned c) {
        std::vector<unsigned> path;  // leaf to root
        for (unsigned k = tree_.up_[c + T]; k != R; k = tree_.up_[k]) path.push_back(k & 1);
        for (auto bit = path.rbegin(); bit != path.rend(); ++bit) put(1, *bit);
        tree_.update(c);
    }

    // The upper six bits of a position in a canonical code of 3 to 8 bits, the lower six as
    // they are.
    void encodePosition(unsigned c) {
        static constexpr unsigned kGroups[][2] = {{3, 1}, {4, 3}, {5, 8}, {6, 12}, {7, 24}, {8, 16}};
        unsigned upper = c >> 6;
        unsigned code = 0;
        for (const auto& [bits, count] : kGroups) {
            if (upper < count) {
                code += upper << (8 - bits);
                put(bits, code >> (8 - bits));
                break;
            }
            upper -= count;
            code += count << (8 - bits);
        }
        put(6, c & 0x3F);
    }

    std::uint8_t ring_[N + F - 1];
    unsigned left_[N + 1];
    unsigned right_[N + 257];
    unsigned parent_[N + 1];
    unsigned matchPosition_ = 0;
    unsigned matchLength_ = 0;

    ReferenceHuffmanTree tree_;

    std::uint8_t pending_ = 0;
    unsigned pendingBits_ = 0;
    std::vector<std::uint8_t> out_;
};

// The decoder in its straightforward form: a ring of 4096 bytes that starts as blanks, the
// tree walked down one bit at a time, the stream's bits beyond its end read as zeros.
class LzhufReferenceDecoder {
public:
    std::vector<std::uint8_t> decode(const std::uint8_t* packed, std::size_t packedSize, std::size_t length) {
        std::vector<std::uint8_t> text;
        packed_ = packed;
        packedSize_ = packedSize;
        bit_ = 0;
        tree_.start();
        std::memset(ring_, ' ', sizeof ring_);
        unsigned r = N - F;
        const auto put = [&](std::uint8_t c) {
            text.push_back(c);
            ring_[r] = c;
            r = (r + 1) & (N - 1);
        };
        while (text.size() < length) {
            unsigned c = tree_.son_[R];
            while (c < T) c = tree_.son_[c + bit()];
            c -= T;
            tree_.update(c);
            if (c < 256) {
                put(static_cast<std::uint8_t>(c));
                continue;
            }
            const unsigned from = (r - position() - 1) & (N - 1);
            for (unsigned k = 0; k < c - 253 && text.size() < length; ++k) put(ring_[(from + k) & (N - 1)]);
        }
        return text;
    }

private:
    static constexpr unsigned N = 4096;
    static constexpr unsigned F = 60;
    static constexpr unsigned T = ReferenceHuffmanTree::T;
    static constexpr unsigned R = ReferenceHuffmanTree::R;

    unsigned bit() {
        const std::size_t byte = bit_ >> 3;
        const unsigned value = byte < packedSize_ ? (packed_[byte] >> (7 - (bit_ & 7))) & 1u : 0u;
        ++bit_;
        return value;
    }

    // The upper six bits in the canonical code of encodePosition: codes of 3 to 8 bits, the
    // first of each length following the last of the one before.
    unsigned position() {
        static constexpr unsigned kGroups[][2] = {{3, 1}, {4, 3}, {5, 8}, {6, 12}, {7, 24}, {8, 16}};
        unsigned code = 0, read = 0, first = 0, upper = 0;
        for (const auto& [bits, count] : kGroups) {
            for (; read < bits; ++read) code = (code << 1) | bit();
            if (code - first < count) {
                upper += code - first;
                break;
            }
            upper += count;
            first = (first + count) << 1;
        }
        unsigned low = 0;
        for (int k = 0; k < 6; ++k) low = (low << 1) | bit();
        return (upper << 6) | low;
    }

    ReferenceHuffmanTree tree_;
    std::uint8_t ring_[N];
    const std::uint8_t* packed_ = nullptr;
    std::size_t packedSize_ = 0;
    std::size_t bit_ = 0;
};

}  // namespace snibox::reference
