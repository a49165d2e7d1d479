#pragma once
// Builds a character model from data/characters.json: an object "Model" under the character
// with the RagdollControl, the Animator and the footstep hook, and one child object per body
// part named after its TypeBone ("Pelvic" is the root, "Ribs" under it, ...), each with a
// capsule, a rigid body (continuous collision, never sleeping) and a joint to its parent part.
#include <memory>

namespace rd {

class GameObject;
class RagdollControl;
struct AnimatorController;
struct CharacterData;

namespace CharacterRig {

/// `withBones`: each part also gets its PlayerBone (the walking character's rig). The skin is
/// left to CharacterVisuals::Build.
RagdollControl* BuildModel(GameObject& character, const CharacterData& data, bool withBones);

/// Idle, Walk (a "FootStep" event at each foot contact), Cheer_0 … Cheer_3 (a wave, a fist
/// pump, a jump, a dance); parameters
/// "Speed" (float), "Cheer" (int), "CheerTrigger" (trigger).
std::shared_ptr<const AnimatorController> HumanoidController();
/// Idle and the squash of "Jump" (trigger).
std::shared_ptr<const AnimatorController> MattressController();

}  // namespace CharacterRig
}  // namespace rd
