#pragma once
#include "base/GameTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace rd {

class Animator;
class PlayerSkin;

/// The preview character of the shop and the best deal: shows a tapped skin, and presents an
/// offered one with one of four cheers.
class PlayerPreview : public Behaviour {
public:
    Ref<Animator> _animator;
    Ref<PlayerSkin> _playerSkin;

    void OnEnable() override;
    void OnDisable() override;
    void OnChangeSkinPreview(int id);
    /// Random "Cheer" 0 … 3, the "CheerTrigger", then the skin.
    void ShowSkin(TypeSkin typeSkin);
};

}  // namespace rd
