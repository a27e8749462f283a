#pragma once
// CRC-16 in its ARC form (polynomial 0x8005 processed reflected as 0xA001, initial value 0,
// no final XOR). Every entry header carries it over the entry's unpacked text.
#include <array>
#include <cstddef>
#include <cstdint>

namespace snibox {

namespace detail {

constexpr std::array<std::uint16_t, 256> makeCrc16Table() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

inline constexpr std::array<std::uint16_t, 256> kCrc16Table = makeCrc16Table();

}  // namespace detail

// Continues a CRC over further bytes: Crc16(a + b) == crc16Update(Crc16(a), b).
std::uint16_t crc16Update(std::uint16_t crc, const std::uint8_t* data, std::size_t length);

// The CRC of a whole byte area; 0 for an empty one.
inline std::uint16_t Crc16(const std::uint8_t* data, std::size_t length) { return crc16Update(0, data, length); }

}  // namespace snibox
