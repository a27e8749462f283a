#include "archive/lzhuf_match_finder.h"

#include <bit>
#include <cstring>

namespace snibox {

namespace {

// Word-wise string comparison finds the first differing byte in the lowest bits.
static_assert(std::endian::native == std::endian::little);

// At most this many positions of a block with a match make the matches few.
constexpr unsigned kFewMatchesLimit = 8;

// After this many blocks in a row with few matches (as many positions as the window holds) the
// search turns lazy. Turning lazy costs a pass over the window, and when text follows, every
// tree catches up after all: a shorter stretch of noise between texts would not repay that.
constexpr unsigned kFewBlocksBeforeLazy = 16;

inline std::uint64_t load64(const void* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::uint32_t load32(const void* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline unsigned lowestSetBit(std::uint64_t v) { return static_cast<unsigned>(std::countr_zero(v)); }

// A descent goes left or right at random, and the values of both children are loaded before
// the direction is known: the ones of the right child replace those of the left when right is
// set. Conditional moves keep this off the branch predictor, and off the chain of the descent
// too, which the compilers would otherwise lengthen by loading only the chosen values.
inline void pickRightChild(unsigned right, unsigned& node, unsigned rightNode, std::uint64_t& word,
                           std::uint64_t rightWord, std::uint64_t& links, std::uint64_t rightLinks) {
#if defined(__x86_64__)
    asm("testl %[right], %[right]\n\t"
        "cmovnel %[rightNode], %[node]\n\t"
        "cmovneq %[rightWord], %[word]\n\t"
        "cmovneq %[rightLinks], %[links]"
        : [node] "+r"(node), [word] "+r"(word), [links] "+r"(links)
        : [right] "r"(right), [rightNode] "r"(rightNode), [rightWord] "r"(rightWord), [rightLinks] "r"(rightLinks)
        : "cc");
#else
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(right);
    node ^= (node ^ rightNode) & static_cast<unsigned>(mask);
    word ^= (word ^ rightWord) & mask;
    links ^= (links ^ rightLinks) & mask;
#endif
}

// value = replacement if condition is non-zero, by a conditional move: the compilers turn
// plain selections of values as good as random into branches now and then.
inline void setIf(unsigned condition, unsigned& value, unsigned replacement) {
#if defined(__x86_64__)
    asm("testl %[condition], %[condition]\n\t"
        "cmovnel %[replacement], %[value]"
        : [value] "+r"(value)
        : [condition] "r"(condition), [replacement] "r"(replacement)
        : "cc");
#else
    const unsigned mask = 0u - (condition != 0);
    value ^= (value ^ replacement) & mask;
#endif
}

inline unsigned choose(unsigned condition, unsigned ifSet, unsigned ifClear) {
    setIf(condition, ifClear, ifSet);
    return ifClear;
}

inline unsigned prefixHash(std::uint32_t prefix) { return (prefix * 0x9E3779B1u) >> 20; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Setting up

void LzhufMatchFinder::start(const std::uint8_t* text, unsigned length) {
    static_assert(kPrefixBits == 12 && kTextNode > kScratch);
    length_ = length;
    removedAhead_ = false;
    lazy_ = false;
    fewBlocks_ = 0;
    std::memset(bytes_, ' ', kTextNode);
    std::memcpy(bytes_ + kTextNode, text, length);
    // Behind the end of the text the ring still holds what was there before: the text of
    // 4096 positions earlier, or the blanks it started with. Comparisons read up to 68 bytes
    // past the start of a string.
    for (unsigned j = length; j < length + 96; ++j) bytes_[kTextNode + j] = j >= N ? bytes_[kTextNode + j - N] : ' ';

    link_[kNil][0] = link_[kNil][1] = kNil;
    for (unsigned b = 0; b < 256; ++b) link_[treeOf(b)][1] = kNil;
    for (unsigned i = 1; i <= F; ++i) insertNode<true>(kTextNode - i);
}

// ---------------------------------------------------------------------------------------------
// The trees

// Compares the strings of nodes r and p, whose bytes 0..8 are known to agree. The result is
// their common length, cut at the bound, times two, plus 1 when r belongs on the right of p.
// A string at the last position of the ring is compared over 59 bytes only. Kept out of
// line: inlined, it takes registers that the usual case of the descent needs.
[[gnu::noinline]] unsigned LzhufMatchFinder::compareLong(unsigned r, unsigned p) const {
    constexpr unsigned kRingEndOffset = LzhufCodec::kStartPosition + 1 - kTextNode;
    const auto atRingEnd = [](unsigned n) { return ((n + kRingEndOffset) & (N - 1)) == 0; };
    const unsigned bound = atRingEnd(p) || atRingEnd(r) ? F - 1 : F;
    const std::uint8_t* key = &bytes_[r];
    const std::uint8_t* other = &bytes_[p];
    unsigned i = 9;
    for (;;) {
        const std::uint64_t diff = load64(key + i) ^ load64(other + i);
        if (diff != 0) {
            i += lowestSetBit(diff) >> 3;
            break;
        }
        i += 8;
        if (i >= bound) break;
    }
    if (i >= bound) return bound * 2 + 1;
    return i * 2 + (key[i] > other[i] ? 1 : 0);
}

// A descent of a new string into the tree of its first byte, one level at a time, so that the
// descents of two strings in different trees can run side by side.
struct LzhufMatchFinder::Descent {
    const std::uint8_t* key;
    std::uint64_t keyWord;   // bytes 1..8 of the new string, for equality
    std::uint64_t keyOrder;  // the same in an order that compares like the bytes themselves
    std::uint64_t pWord;     // bytes 1..8 of the string of p
    std::uint64_t pLinks;    // both links of p
    unsigned r;
    unsigned p;
    unsigned best;
};

// Starts the descent of node r; false when its tree was empty and r is now its root.
[[gnu::always_inline]] inline bool LzhufMatchFinder::startDescent(Descent& d, unsigned r) {
    const std::uint8_t* key = &bytes_[r];
    link_[r][0] = link_[r][1] = kNil;
    const unsigned root = treeOf(key[0]);
    const unsigned p = link_[root][1];
    // (An empty tree reads the slots of NIL, harmlessly.)
    d.key = key;
    d.keyWord = load64(key + 1);
    d.keyOrder = __builtin_bswap64(d.keyWord);
    d.r = r;
    d.p = p;
    d.pWord = load64(&bytes_[p + 1]);
    d.pLinks = load64(link_[p]);
    d.best = kNoMatchScore;
    if (p == kNil) {
        link_[root][1] = r;
        up_[r] = root;
        return false;
    }
    return true;
}

// Compares the new string with the one of p and goes one level down; true when r has found
// its place. Without kScoresAll, strings that differ within their first three bytes are not
// scored: their score cannot be a match. The descent looks one level ahead: while the
// direction at p is being decided, the links and leading bytes of both its children are
// already on their way (a NIL child reads the slots of NIL, harmlessly).
template <bool kScoresAll>
[[gnu::always_inline]] inline bool LzhufMatchFinder::descend(Descent& d) {
    // (Indices as wide as pointers, so that they go into the addresses as they are.)
    const std::size_t leftChild = d.pLinks & 0xFFFFFFFFu;
    const std::size_t rightChild = d.pLinks >> 32;
    std::uint64_t leftWord = load64(&bytes_[leftChild + 1]);
    const std::uint64_t rightWord = load64(&bytes_[rightChild + 1]);
    std::uint64_t leftLinks = load64(link_[leftChild]);
    const std::uint64_t rightLinks = load64(link_[rightChild]);

    const unsigned p = d.p;
    unsigned right;
    if (!kScoresAll && ((d.keyWord ^ d.pWord) & 0xFFFF) != 0) [[likely]] {
        right = d.keyOrder > __builtin_bswap64(d.pWord);
    } else {
        unsigned i;
        if (d.pWord != d.keyWord) {
            // The usual case: the strings differ within their first nine bytes, well inside
            // the bound.
            i = 1 + (lowestSetBit(d.keyWord ^ d.pWord) >> 3);
            right = d.keyOrder > __builtin_bswap64(d.pWord);
        } else {
            const unsigned compared = compareLong(d.r, p);
            i = compared >> 1;
            right = compared & 1;
            if (i >= F) {
                // As long as a match can be: r takes the place of p, which leaves the tree.
                d.best = (i << 12) | ((p - d.r) & (N - 1));
                replaceNode(p, d.r);
                return true;
            }
        }
        const unsigned score = (i << 12) | ((p - d.r) & (N - 1));
        d.best = score > d.best ? score : d.best;
    }

    unsigned next = static_cast<unsigned>(leftChild);
    pickRightChild(right, next, static_cast<unsigned>(rightChild), leftWord, rightWord, leftLinks, rightLinks);
    if (next == kNil) {
        link_[p][right] = d.r;
        up_[d.r] = p;
        return true;
    }
    d.p = next;
    d.pWord = leftWord;
    d.pLinks = leftLinks;
    return false;
}

template <bool kScoresAll>
[[gnu::always_inline]] inline void LzhufMatchFinder::finishDescent(Descent& d) {
    while (!descend<kScoresAll>(d)) {}
}

// Inserts node r into the tree of its first byte and returns the best score met on the way.
template <bool kScoresAll>
[[gnu::always_inline]] inline unsigned LzhufMatchFinder::insertNode(unsigned r) {
    Descent d;
    if (startDescent(d, r)) finishDescent<kScoresAll>(d);
    return d.best;
}

// Inserts nodes r and q, whose first bytes differ, into their trees side by side: neither
// descent reads what the other writes.
template <bool kScoresAll>
[[gnu::always_inline]] inline void LzhufMatchFinder::insertPair(unsigned r, unsigned q, unsigned& rBest,
                                                                unsigned& qBest) {
    Descent a;
    Descent b;
    const bool aGoes = startDescent(a, r);
    const bool bGoes = startDescent(b, q);
    if (aGoes && bGoes) {
        for (;;) {
            if (descend<kScoresAll>(a)) {
                finishDescent<kScoresAll>(b);
                break;
            }
            if (descend<kScoresAll>(b)) {
                finishDescent<kScoresAll>(a);
                break;
            }
        }
    } else if (aGoes) {
        finishDescent<kScoresAll>(a);
    } else if (bGoes) {
        finishDescent<kScoresAll>(b);
    }
    rBest = a.best;
    qBest = b.best;
}

// Node r takes the place of p in its tree.
void LzhufMatchFinder::replaceNode(unsigned p, unsigned r) {
    up_[r] = up_[p];
    link_[r][0] = link_[p][0];
    link_[r][1] = link_[p][1];
    up_[link_[p][0]] = r;
    up_[link_[p][1]] = r;
    const unsigned dad = up_[p];
    link_[dad][link_[dad][1] == p ? 1 : 0] = r;
    up_[p] = kNil;
}

// Takes node p out of its tree, if it is in one. Which of its cases applies (no child, one,
// or two, and how far down the left subtree the rightmost node lies) is as good as random,
// so all of them run the same steps: writes that a case does not need go to the scratch
// slots, and the walk down the right spine of the left subtree chooses with conditional
// moves for its first steps.
[[gnu::always_inline]] inline void LzhufMatchFinder::removeNode(unsigned p) {
    const unsigned dad = up_[p];
    if (dad == kNil) return;
    const unsigned left = link_[p][0];
    const unsigned right = link_[p][1];
    const unsigned two = (left != kNil) & (right != kNil);
    // The rightmost node of the left subtree (from NIL, whose links are NIL, it stays NIL).
    unsigned q = left;
    for (unsigned step = 0; step < 2; ++step) {
        const unsigned next = link_[q][1];
        setIf(next != kNil, q, next);
    }
    while (link_[q][1] != kNil) q = link_[q][1];
    // With two children q takes p's place, first leaving its own if it lies below left.
    const unsigned deep = two & (q != left);
    const unsigned qUp = up_[q];
    const unsigned qLeft = link_[q][0];
    link_[choose(deep, qUp, kScratch)][1] = qLeft;
    up_[choose(deep, qLeft, kScratch)] = qUp;
    link_[choose(deep, q, kScratch)][0] = left;
    up_[choose(deep, left, kScratch)] = q;
    link_[choose(two, q, kScratch)][1] = right;
    up_[choose(two, right, kScratch)] = q;
    const unsigned heir = choose(two, q, choose(right == kNil, left, right));
    up_[heir] = dad;
    link_[dad][link_[dad][1] == p ? 1 : 0] = heir;
    up_[p] = kNil;
}

// The node that leaves the trees before text position k goes in, or NIL.
inline unsigned LzhufMatchFinder::leavingBefore(unsigned k) {
    return k + F >= kLifetime ? kTextNode + k - kLifetime : kNil;
}

// ---------------------------------------------------------------------------------------------
// Searching

unsigned LzhufMatchFinder::search(unsigned first, unsigned last, unsigned* scores) {
    if (lazy_) {
        searchLazily(first, last, scores);
    } else if (fewBlocks_ > 0) {
        searchEagerly<false>(first, last, scores);
    } else {
        searchEagerly<true>(first, last, scores);
    }
    unsigned matches = 0;
    for (unsigned k = 0; k < last - first; ++k) matches += scores[k] > kNoMatchScore;
    fewBlocks_ = matches <= kFewMatchesLimit ? fewBlocks_ + 1 : 0;
    if (!lazy_ && fewBlocks_ >= kFewBlocksBeforeLazy && last < length_) turnLazy(last);
    return matches;
}

// Every tree up to date. The removal that belongs before the next position is done before
// this position goes in whenever it touches another tree, which changes nothing, but lets
// the two run side by side. Then, if the next position starts with another byte than this
// one, both go in side by side too: neither tree is the other's. After a block with few
// matches the descents leave out the scores that cannot be a match (kScoresAll clear).
template <bool kScoresAll>
void LzhufMatchFinder::searchEagerly(unsigned first, unsigned last, unsigned* scores) {
    for (unsigned k = first; k < last;) {
        const unsigned r = kTextNode + k;
        if (!removedAhead_) {
            const unsigned leaving = leavingBefore(k);
            if (leaving != kNil) removeNode(leaving);
        }
        const unsigned leaving = leavingBefore(k + 1);
        removedAhead_ = k + 1 < length_ && bytes_[leaving] != bytes_[r];
        if (removedAhead_ && leaving != kNil) removeNode(leaving);
        if (removedAhead_ && k + 1 < last && bytes_[r + 1] != bytes_[r]) {
            insertPair<kScoresAll>(r, r + 1, scores[k - first], scores[k + 1 - first]);
            removedAhead_ = false;
            k += 2;
            continue;
        }
        scores[k - first] = insertNode<kScoresAll>(r);
        ++k;
    }
}

// Trees that meet no shared prefix fall behind: a position goes into its tree only when the
// window holds a string with its first three bytes, after the tree has caught up. When such
// positions are no longer few, the search turns eager again at once.
void LzhufMatchFinder::searchLazily(unsigned first, unsigned last, unsigned* scores) {
    unsigned shared = 0;
    for (unsigned k = first; k < last; ++k) {
        const unsigned r = kTextNode + k;
        const bool shares = sharesPrefix(r);
        if (shares && ++shared > kFewMatchesLimit) {
            turnEager(k);
            searchEagerly<true>(k, last, scores + (k - first));
            return;
        }
        const unsigned firstByte = bytes_[r];
        listMember(firstByte, r);
        if (firstWaiting_[firstByte] == kNil) firstWaiting_[firstByte] = r;
        unsigned best = kNoMatchScore;
        if (shares) {
            catchUp(firstByte, k, r);
            best = insertNode<true>(r);
            firstWaiting_[firstByte] = kNil;
        }
        indexPrefix(r);
        scores[k - first] = best;
    }
}

// The search turns lazy before text position k: the members of every tree are listed, and
// the window indexed by prefix. Every tree is up to date.
void LzhufMatchFinder::turnLazy(unsigned k) {
    for (unsigned b = 0; b < 256; ++b) oldestMember_[b] = newestMember_[b] = firstWaiting_[b] = kNil;
    std::memset(prefixHead_, 0, sizeof prefixHead_);
    const unsigned oldest = leavingBefore(k);
    for (unsigned n = oldest != kNil ? oldest : kTextNode - F; n < kTextNode + k; ++n) {
        if (up_[n] != kNil) listMember(bytes_[n], n);
        indexPrefix(n);
    }
    removedAhead_ = false;
    lazy_ = true;
    lazyFrom_ = k;
}

// The search turns eager before text position k: every tree does what waits, in the order of
// the text and side by side as in the eager search. A tree that has caught up in part skips
// what it has done: its removals before its oldest member, and its insertions before the
// first that waits.
void LzhufMatchFinder::turnEager(unsigned k) {
    const auto removeIfWaiting = [this](unsigned node) {
        if (node == kNil) return;
        const unsigned oldest = oldestMember_[bytes_[node]];
        if (oldest != kNil && node >= oldest) removeNode(node);
    };
    const auto waits = [this](unsigned node) {
        const unsigned waiting = firstWaiting_[bytes_[node]];
        return waiting != kNil && node >= waiting;
    };
    bool removedAhead = false;
    for (unsigned t = lazyFrom_; t < k;) {
        const unsigned r = kTextNode + t;
        if (!removedAhead) removeIfWaiting(leavingBefore(t));
        const unsigned leaving = leavingBefore(t + 1);
        removedAhead = t + 1 < k && bytes_[leaving] != bytes_[r];
        if (removedAhead) removeIfWaiting(leaving);
        const bool rWaits = waits(r);
        if (removedAhead && bytes_[r + 1] != bytes_[r] && rWaits && waits(r + 1)) {
            unsigned unused;
            insertPair<false>(r, r + 1, unused, unused);
            removedAhead = false;
            t += 2;
            continue;
        }
        if (rWaits) insertNode<false>(r);
        ++t;
    }
    removedAhead_ = false;
    lazy_ = false;
}

// The tree of firstByte does what waits: the removals that belong before the text positions up
// to removalsUpTo, and the insertions of the nodes before insertionsBefore, in their order.
// None of these insertions can meet a match.
void LzhufMatchFinder::catchUp(unsigned firstByte, unsigned removalsUpTo, unsigned insertionsBefore) {
    const unsigned removalLimit = kTextNode + removalsUpTo;
    for (;;) {
        const unsigned oldest = oldestMember_[firstByte];
        const unsigned waiting = firstWaiting_[firstByte];
        // The oldest member leaves before position oldest + kLifetime goes in.
        const bool removal = oldest != kNil && oldest != waiting && oldest + kLifetime <= removalLimit;
        const bool insertion = waiting != kNil && waiting < insertionsBefore;
        if (removal && (!insertion || oldest + kLifetime <= waiting)) {
            removeNode(oldest);
            oldestMember_[firstByte] = nextMember_[oldest];
        } else if (insertion) {
            insertNode<false>(waiting);
            firstWaiting_[firstByte] = nextMember_[waiting];
        } else {
            return;
        }
    }
}

void LzhufMatchFinder::listMember(unsigned firstByte, unsigned node) {
    if (oldestMember_[firstByte] == kNil) {
        oldestMember_[firstByte] = node;
    } else {
        nextMember_[newestMember_[firstByte]] = node;
    }
    newestMember_[firstByte] = node;
    nextMember_[node] = kNil;
}

// Whether a string of the window before node r starts with the same three bytes.
bool LzhufMatchFinder::sharesPrefix(unsigned r) const {
    const std::uint32_t prefix = load32(&bytes_[r]) & 0xFFFFFF;
    const unsigned oldest = r >= kTextNode - F + kLifetime - 1 ? r + 1 - kLifetime : kTextNode - F;
    unsigned n = prefixHead_[prefixHash(prefix)];
    // Newest first, so the walk ends at the first node outside the window.
    while (n >= oldest && n < r) {
        if ((load32(&bytes_[n]) & 0xFFFFFF) == prefix) return true;
        const unsigned next = prefixNext_[n & (N - 1)];
        if (next >= n) return false;
        n = next;
    }
    return false;
}

void LzhufMatchFinder::indexPrefix(unsigned node) {
    const unsigned h = prefixHash(load32(&bytes_[node]) & 0xFFFFFF);
    prefixNext_[node & (N - 1)] = prefixHead_[h];
    prefixHead_[h] = node;
}

}  // namespace snibox
