/*
 * Decodes fixed-width and variable-length numbers from front to back over bytes it does not own,
 * which must outlive the reader. Every read goes through one position, and a failure moves it to
 * the end so that later reads fail too. AtEnd is therefore also true after a failure; check
 * `failed` with it.
 */
#pragma once
// Reads what ByteWriter writes. Reading past the end sets `failed` and yields zeros from then
// on, so a decoder checks once after a group of reads.
#include <bit>
#include <cstdint>
#include <span>
#include <type_traits>

namespace rd {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> b) : m_bytes(b) {}
    bool failed = false;

    template <class T>
    T Fixed() {
        using U =
            std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                    std::conditional_t<sizeof(T) == 8, int64_t, int32_t>, T>>;
        if (m_at + sizeof(T) > m_bytes.size()) return Fail<T>();
        U u = 0;
        // Lowest byte first, whatever the machine's own order: 34 12 in hex reads as 0x1234.
        for (size_t i = 0; i < sizeof(T); ++i) u |= U(U(m_bytes[m_at++]) << (8 * i));
        return std::bit_cast<T>(u);
    }
    // Seven bits a byte, lowest group first, the top bit meaning more follow. AC 02 in hex gives
    // 44 + (2 << 7) = 300. A tenth byte that still asks for more is a failure.
    uint64_t Varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_at >= m_bytes.size()) return Fail<uint64_t>();
            uint8_t b = m_bytes[m_at++];
            v |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail<uint64_t>();
    }
    int64_t Signed() {
        uint64_t z = Varint();
        // Undoes zigzag coding, where the lowest bit carries the sign: 0, 1, 2, 3 become 0, -1, 1,
        // -2.
        return int64_t(z >> 1) ^ -int64_t(z & 1);
    }
    uint8_t Byte() { return Fixed<uint8_t>(); }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    template <class T>
    T Fail() {
        failed = true;
        m_at = m_bytes.size();
        return T{};
    }
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

}  // namespace rd
