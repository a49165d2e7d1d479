#pragma once
// Dresses a character model. Each body part of the rig (a child named after its TypeBone
// enumerator, anywhere under the model) gets, per skin, one skinned piece with crack blend
// shapes and a BoneSkin material (vertex colours give the regions; "_Fill" shows the cracks),
// plus an x-ray shell and bone on the x-ray layer. A part's shape comes from its capsule, box or
// sphere collider when it has one, else from a standard figure about the pelvis. The ten skins
// hang under PlayerSkinRender objects switched by a PlayerSkin on the model; the save's
// IDSkinSelected is shown from the start. Each PlayerBone's _renders gets the x-ray bone first
// (always active, so the camera and effects can follow it), then the part's piece of every skin.
namespace rd {

class GameObject;

namespace CharacterVisuals {
/// Drawn only by the x-ray camera.
constexpr int kXRayLayer = 9;

void Build(GameObject& model);
}  // namespace CharacterVisuals

}  // namespace rd
