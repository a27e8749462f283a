/*
 * Folds bytes into a running CRC-16, one table lookup per byte; compile-time checks of three table
 * entries pin polynomial and bit order.
 */
#include "archive/crc16.h"

namespace snibox {

static_assert(detail::kCrc16Table[1] == 0xC0C1 && detail::kCrc16Table[2] == 0xC181 && detail::kCrc16Table[3] == 0x0140);

std::uint16_t crc16Update(std::uint16_t crc, const std::uint8_t* data, std::size_t length) {
    unsigned value = crc;
    for (std::size_t i = 0; i < length; ++i) value = (value >> 8) ^ detail::kCrc16Table[(value ^ data[i]) & 0xFF];
    return static_cast<std::uint16_t>(value);
}

}  // namespace snibox
