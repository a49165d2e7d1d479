/*
 * Starts a bonus level from its one button without checking the game state, and plays the click
 * even when there is no game master.
 */
#include "ui/PanelHomeBonus.h"

#include "audio/SoundManager.h"
#include "core/GameMaster.h"

namespace rd {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace

void PanelHomeBonus::StartGame_OnClick() {
    if (GameMaster* master = GameMaster::I()) master->StartGame();
    Click();
}

}  // namespace rd
