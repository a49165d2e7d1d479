#pragma once
// Integer arithmetic that clamps at the type's limits instead of wrapping: money and level
// counters never turn negative (or jump) through overflow.
#include <cstdint>
#include <limits>

namespace rd::Saturating {

template <class T>
constexpr T Add(T a, T b) {
    T out;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return out;
}

template <class T>
constexpr T Sub(T a, T b) {
    T out;
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return out;
}

template <class T>
constexpr T Mul(T a, T b) {
    T out;
    if (__builtin_mul_overflow(a, b, &out))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return out;
}

/// Truncating division; a divisor of 0 gives 0 and MIN / -1 gives MAX.
template <class T>
constexpr T Div(T a, T b) {
    if (b == 0) return 0;
    if (b == -1 && a == std::numeric_limits<T>::min()) return std::numeric_limits<T>::max();
    return a / b;
}

/// A 64-bit value clamped into 32 bits.
constexpr int32_t ToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

}  // namespace rd::Saturating
