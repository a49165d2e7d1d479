#pragma once
// Layer names and bit masks. Layers are 0..31; a mask has bit n set for layer n. Names start
// with the usual defaults (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI"); game start-up registers its own (SetLayerName).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rd {

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    /// Layer index of a name, or -1.
    static int NameToLayer(std::string_view name);
    /// Name of a layer, or "" when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    /// Names a layer; an empty name clears it. Out-of-range layers are ignored.
    static void SetLayerName(int layer, std::string name);
    /// Mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... S>
    static uint32_t GetMask(const S&... names) {
        return GetMask({std::string_view(names)...});
    }
    /// Back to the default names.
    static void ResetNames();
};

}  // namespace rd
