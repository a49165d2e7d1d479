#pragma once
#include <string>

#include "base/GameTypes.h"
#include "platform/ui/Image.h"

namespace rd {

/// One entry of the skin catalogue; entry i is the skin whose TypeSkin value is i.
struct SkinInfo {
    std::string Name;
    ::rd::TypeSkin TypeSkin = ::rd::TypeSkin::Builder;
    SpritePtr Icon;
    bool IsDefault = false;
    bool IsUnlockByGold = false;
    bool IsUnlockBySpin = false;
    bool IsUnlockByAds = false;
    int32_t GoldUnlock = 0;
    int32_t AdsUnlock = 0;
    int32_t SkinGroup = -1;  ///< 0 or 1; any other value is in neither offer group

    /// Owned in the save record (false when the record does not cover this skin).
    bool IsUnlocked() const;
    /// Owns it and saves at once.
    void Unlock() const;
};

}  // namespace rd
