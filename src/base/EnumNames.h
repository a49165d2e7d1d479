#pragma once
// Names of enumerators, for parsing and messages. C++ has no reflection, so an enumeration that
// needs names specialises EnumNames<T> with a table of its declared values:
//   template <> struct EnumNames<TypeLevel> {
//       static constexpr EnumEntry<TypeLevel> entries[] = {{TypeLevel::Normal, "Normal"}, {TypeLevel::Bonus,
//       "Bonus"}};
//   };
#include <string>
#include <string_view>
#include <type_traits>

namespace rd {

template <class T>
struct EnumEntry {
    T value;
    std::string_view name;
};

/// No names unless specialised.
template <class T>
struct EnumNames;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::entries;
};

/// The declared name of `value`, or its decimal number when no enumerator has that value.
template <NamedEnum T>
std::string EnumName(T value) {
    for (const EnumEntry<T>& e : EnumNames<T>::entries)
        if (e.value == value) return std::string(e.name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)));
}

/// The enumerator declared with exactly this name (case-sensitive). False, with `out` untouched,
/// when there is none; digits are never a name.
template <NamedEnum T>
bool EnumFromName(std::string_view name, T& out) {
    for (const EnumEntry<T>& e : EnumNames<T>::entries) {
        if (e.name == name) {
            out = e.value;
            return true;
        }
    }
    return false;
}

}  // namespace rd
