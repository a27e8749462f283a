#pragma once
// The match search of the LZHUF encoder: binary search trees over the strings of the last
// 4036 text positions, one tree for every first byte. Every position goes into the tree of
// its first byte and leaves it 4037 positions later; the match of a position is the best
// one met on its way down. Which one that is depends on the shape of the trees, and so on
// every insertion and removal before, which is why every position goes in.
//
// Where matches have been rare for a while, most trees are not kept up to date: their
// insertions and removals wait in a list, and a tree catches up with them only when a
// position meets a string of the window that shares its first three bytes (an index of
// three-byte prefixes tells), the only case in which its descent can find a match. In
// incompressible data that is hardly ever, and the waiting work is never done at all. As soon
// as such positions are no longer few, every tree catches up and the search is eager again.
// The positions found are the same either way.
//
// Nodes are named by text position, so that a tree that has fallen behind still finds every
// string it has to compare, however long ago its position left the window. The strings are
// the text as the 4096-byte ring shows it: 60 blanks before it, and behind its end what the
// ring held there before.
#include <cstdint>

#include "archive/lzhuf.h"

namespace snibox {

class LzhufMatchFinder {
public:
    // A score is the match length times 4096 plus 4096 - distance: the longest match wins,
    // and among equally long ones the nearest. Nothing up to the threshold beats this one.
    static constexpr unsigned kNoMatchScore = (LzhufCodec::kThreshold << 12) | (LzhufCodec::kRingSize - 1);

    // Starts a run over text[0 .. length), with the 60 strings of blanks that come before
    // it in the trees.
    void start(const std::uint8_t* text, unsigned length);

    // Scores text positions first .. last - 1 into scores[0 .. last - first), in order and
    // following the last block searched; returns how many of them have a match.
    unsigned search(unsigned first, unsigned last, unsigned* scores);

private:
    static constexpr unsigned N = LzhufCodec::kRingSize;
    static constexpr unsigned F = LzhufCodec::kLookAhead;
    // A position leaves the trees this many positions after it went in.
    static constexpr unsigned kLifetime = N - F + 1;

    // Node names: NIL, the pseudo-nodes whose right links are the roots of the trees, a slot
    // for the writes a removal does not need, the 60 strings of blanks, then the text.
    static constexpr unsigned kNil = 0;
    static constexpr unsigned kScratch = 257;
    static constexpr unsigned kTextNode = 258 + F;  // text position 0
    static constexpr unsigned kNodes = kTextNode + 65536;
    static constexpr unsigned treeOf(unsigned firstByte) { return 1 + firstByte; }

    struct Descent;
    bool startDescent(Descent& d, unsigned r);
    template <bool kScoresAll>
    bool descend(Descent& d);
    template <bool kScoresAll>
    void finishDescent(Descent& d);
    template <bool kScoresAll>
    unsigned insertNode(unsigned r);
    template <bool kScoresAll>
    void insertPair(unsigned r, unsigned q, unsigned& rBest, unsigned& qBest);
    void replaceNode(unsigned p, unsigned r);
    void removeNode(unsigned p);
    unsigned compareLong(unsigned r, unsigned p) const;
    static unsigned leavingBefore(unsigned k);

    template <bool kScoresAll>
    void searchEagerly(unsigned first, unsigned last, unsigned* scores);
    void searchLazily(unsigned first, unsigned last, unsigned* scores);
    void turnLazy(unsigned k);
    void turnEager(unsigned k);
    void catchUp(unsigned firstByte, unsigned removalsUpTo, unsigned insertionsBefore);
    void listMember(unsigned firstByte, unsigned node);
    bool sharesPrefix(unsigned node) const;
    void indexPrefix(unsigned node);

    unsigned length_ = 0;
    bool removedAhead_ = false;  // the removal that belongs before the next position is done
    bool lazy_ = false;
    unsigned fewBlocks_ = 0;  // blocks in a row with few matches, up to the last one
    unsigned lazyFrom_ = 0;   // the first text position of the lazy search

    std::uint8_t bytes_[kNodes + 128];  // the string of node n starts at bytes_[n]
    std::uint32_t link_[kNodes][2];     // left and right child
    std::uint32_t up_[kNodes];          // parent; NIL for a node in no tree

    // While the search is lazy: every tree's members in the order they went in, the oldest
    // still in it first, and the first whose insertion waits (NIL if none).
    std::uint32_t nextMember_[kNodes];
    std::uint32_t oldestMember_[256];
    std::uint32_t newestMember_[256];
    std::uint32_t firstWaiting_[256];

    // While the search is lazy: the positions of the window chained by a hash of their first
    // three bytes, newest first.
    static constexpr unsigned kPrefixBits = 12;
    std::uint32_t prefixHead_[1u << kPrefixBits];
    std::uint32_t prefixNext_[N];
};

}  // namespace snibox
