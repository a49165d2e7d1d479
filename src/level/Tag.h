#pragma once

namespace rd {

/// Tag names given to scene objects and compared at run time.
struct Tag {
    static constexpr const char* Player = "Player";
    static constexpr const char* StartGround = "StartGround";
    static constexpr const char* EndGround = "EndGround";
    static constexpr const char* FinalPlane = "FinalPlane";
    static constexpr const char* FinishEnteredTrigger = "FinishEnteredTrigger";
    static constexpr const char* DoorBonus = "DoorBonus";
    static constexpr const char* WheelBonusItem = "WheelBonusItem";
    static constexpr const char* HideObject = "HideObject";
    static constexpr const char* Bouncer = "Bouncer";
};

}  // namespace rd
