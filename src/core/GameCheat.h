#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

/// Two development shortcuts; nothing in the game calls them.
class GameCheat : public Behaviour {
public:
    void OnCheatWin();
    void OnCheatLose();
};

}  // namespace rd
