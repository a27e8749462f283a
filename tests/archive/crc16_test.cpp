// CRC-16 in its ARC form: known check values, and the incremental form agreeing with the
// whole-area one wherever the area is split.
#include "archive/crc16.h"

#include <gtest/gtest.h>

#include <string_view>

namespace snibox {
namespace {

const std::uint8_t* bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

TEST(Crc16, KnownValues) {
    struct Case {
        std::string_view text;
        std::uint16_t crc;
    };
    // 0xFF picks the last table entry.
    for (const Case& c : {Case{"", 0x0000}, Case{"123456789", 0xBB3D}, Case{"abc", 0x9738}, Case{"\xFF", 0x4040}}) {
        EXPECT_EQ(Crc16(bytes(c.text), c.text.size()), c.crc) << '"' << c.text << '"';
    }
}

TEST(Crc16, IncrementalFormContinuesAtAnySplit) {
    constexpr std::string_view text = "123456789";
    for (std::size_t split = 0; split <= text.size(); ++split) {
        const std::uint16_t head = Crc16(bytes(text), split);
        EXPECT_EQ(crc16Update(head, bytes(text) + split, text.size() - split), 0xBB3D) << split;
    }
}

}  // namespace
}  // namespace snibox
