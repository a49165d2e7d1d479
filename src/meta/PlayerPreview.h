#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class PlayerSkin;

/// The preview character that stands in the level for offers (its skins come later).
class PlayerPreview : public Behaviour {
public:
    PlayerSkin* _playerSkin = nullptr;
};

}  // namespace rd
