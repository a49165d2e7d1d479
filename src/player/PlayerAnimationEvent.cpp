/*
 * Plays the footstep sound, or nothing while there is no SoundManager.
 */
#include "player/PlayerAnimationEvent.h"

#include "audio/SoundManager.h"

namespace rd {

void PlayerAnimationEvent::FootStep() {
    if (SoundManager* sounds = SoundManager::I()) sounds->PlaySFX(TypeSound::SFX_Foot_Step);
}

}  // namespace rd
