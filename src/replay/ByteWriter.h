#pragma once
// Little-endian fixed-width values and LEB128 varints (signed ones zigzag-coded) appended to a
// byte vector: the coding of the replay files.
#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace rd {

class ByteWriter {
public:
    std::vector<uint8_t> bytes;

    template <class T>
    void Fixed(T value) {
        auto u = std::bit_cast<std::make_unsigned_t<std::conditional_t<
            std::is_floating_point_v<T>, std::conditional_t<sizeof(T) == 8, int64_t, int32_t>, T>>>(value);
        for (size_t i = 0; i < sizeof(T); ++i) bytes.push_back(uint8_t(u >> (8 * i)));
    }
    void Varint(uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(uint8_t(v) | 0x80);
            v >>= 7;
        }
        bytes.push_back(uint8_t(v));
    }
    void Signed(int64_t delta) { Varint((uint64_t(delta) << 1) ^ uint64_t(delta >> 63)); }
    void PutFixedAt(size_t at, uint32_t value) {
        for (size_t i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
    }
};

}  // namespace rd
