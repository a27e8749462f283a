/*
 * Checks the storage under the editor's text: how a requested size is rounded, and that the text
 * stays the same while the gap moves and the buffer grows or shrinks. The bytes removed last stay
 * at the end of the gap and must survive a resize as well.
 */
#include "editor/gap_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace snibox {
namespace {

// Steps of 4096 up to 61440, then 65520 as the last size. A larger request also yields 65520, so a
// caller has to compare the result with what it asked for.
TEST(BufferSizePolicy, RoundsRequestsToSteps) {
    struct Case {
        std::size_t request;
        std::size_t size;
    };
    const Case cases[] = {
        {0, 4096},
        {1, 4096},
        {4096, 4096},
        {4097, 8192},
        {8192, 8192},
        {61439, 61440},
        {61440, 61440},
        {61441, 65520},
        {65520, 65520},
        {65521, 65520},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bufferSizeFor(c.request), c.size) << "request " << c.request;
    }
}

std::string contents(const GapBuffer& buffer) {
    std::string text;
    for (std::size_t p = 0; p < buffer.bufLen(); ++p) text.push_back(static_cast<char>(buffer.at(p)));
    return text;
}

TEST(GapBuffer, MovingTheGapKeepsTheText) {
    GapBuffer buffer;
    ASSERT_TRUE(buffer.resize(16, 0));
    buffer.setTextAtEnd(0);
    buffer.insert(reinterpret_cast<const std::uint8_t*>("abcdef"), 6);
    // The positions include both ends and jumps in either direction.
    for (std::size_t p : {0u, 3u, 6u, 2u, 5u}) {
        buffer.moveGap(p);
        EXPECT_EQ(buffer.curPtr(), p);
        EXPECT_EQ(contents(buffer), "abcdef");
        EXPECT_EQ(buffer.bufLen() + buffer.gapLen(), buffer.bufSize());
    }
}

TEST(GapBuffer, ResizingKeepsTheTextAfterTheGapAndTheGapsTail) {
    GapBuffer buffer;
    ASSERT_TRUE(buffer.resize(16, 0));
    buffer.setTextAtEnd(0);
    buffer.insert(reinterpret_cast<const std::uint8_t*>("abcdef"), 6);
    buffer.moveGap(3);
    // Two bytes removed after the gap become its tail.
    buffer.removeAfter(2);
    ASSERT_EQ(contents(buffer), "abcf");

    ASSERT_TRUE(buffer.resize(4096, 2));
    EXPECT_EQ(contents(buffer), "abcf");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.gapTail(2)), 2), "de");

    ASSERT_TRUE(buffer.resize(8, 2));
    EXPECT_EQ(contents(buffer), "abcf");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.gapTail(2)), 2), "de");

    // Smaller than text and tail: refused, nothing changed.
    EXPECT_FALSE(buffer.resize(5, 2));
    EXPECT_EQ(buffer.bufSize(), 8u);
    EXPECT_EQ(contents(buffer), "abcf");
}

}  // namespace
}  // namespace snibox
