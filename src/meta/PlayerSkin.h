#pragma once
#include "base/GameTypes.h"
#include "platform/core/Behaviour.h"
#include "util/PlayerSkinDictionary.h"

namespace rd {

/// Shows the worn skin (the save's IDSkinSelected) among the ten skin models of a character and
/// follows every OnChangeSkin; previews show another skin until the next change.
class PlayerSkin : public Behaviour {
public:
    PlayerSkinDictionary _skinConfig;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { OnChangeSkin(); }
    void OnChangeSkin();
    void OnChangeSkinPreview(int id) { ShowSkin(TypeSkin(id)); }
    /// Hides every skin, then shows `typeSkin`; a skin missing from the dictionary is logged.
    void ShowSkin(TypeSkin typeSkin);
};

}  // namespace rd
