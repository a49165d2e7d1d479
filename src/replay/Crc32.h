#pragma once
#include <cstdint>
#include <span>

namespace rd {

/// CRC-32 (IEEE 802.3, as zlib computes it) of `bytes`.
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace rd
