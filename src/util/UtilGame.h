#pragma once
// Small game-specific helpers shared by the screens, the leaderboard and bone breaking.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace rd {

class GameObject;

class UtilGame {
public:
    /// 257 given names: 141 boys' then 116 girls'; "Rowan" once in each half, every other name once.
    static const std::array<std::string_view, 257> NAMES;

    /// Money suffixes by threshold, ascending.
    static constexpr std::array<std::pair<int32_t, std::string_view>, 4> abbrevations{{
        {1, ""},
        {1000, "K"},
        {1000000, "M"},
        {1000000000, "B"},
    }};

    /// The short money text: the largest threshold not above `val` picks the suffix; the quotient
    /// (single-precision division) is rounded to one decimal, ties to even, and written in the
    /// shortest form ("1.5K", "1K", "1000K", "2.5B"). "0" for 0 and below. Decimal point '.'.
    static std::string ConvertMoneyToText(int64_t val);

    /// A pronounceable name: one capitalised consonant-vowel pair for `len` <= 2, otherwise
    /// 1 + ceil((len - 2) / 2) pairs. Drawn from a generator seeded with the clock on each call.
    static std::string GenerateName(int32_t len);

    /// True in `valueCheck` percent of calls (engine random generator): never for 0, always for 100.
    static bool GetRandom(int32_t valueCheck);

    /// What CheckTouchUI reads. The program's rendering set-up (AttachRendering) connects them to
    /// Input and UIEventSystem; unset, there is no touch.
    struct TouchHooks {
        std::function<int()> touchCount;             ///< current screen touches
        std::function<int(int index)> fingerId;      ///< finger id of touch `index`, in input order
        std::function<bool(int fingerId)> isOverUI;  ///< that finger is over an interface element
    };
    static inline TouchHooks touchHooks;

    /// True when a current touch is over the interface; touches are tested in input order and the
    /// first hit ends the scan.
    static bool CheckTouchUI();

    /// True when the bit of the object's layer is set in `layerMask`. The test is signed
    /// ((mask & bit) > 0), so an object on layer 31 is never inside any mask.
    static bool IsInLayerMask(const GameObject& obj, int32_t layerMask);
};

}  // namespace rd
