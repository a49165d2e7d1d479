#pragma once
// Dresses a character model. Each body part of the rig (a child named after its TypeBone
// enumerator, anywhere under the model) gets, per skin, one skinned piece with crack blend
// shapes and a BoneSkin material (vertex colours give the regions; "_Fill" shows the cracks),
// plus an x-ray shell and bone on the x-ray layer. A part's shape comes from its capsule
// collider. The ten skins hang under PlayerSkinRender objects switched by a PlayerSkin on the
// model; the save's IDSkinSelected is shown from the start. Each PlayerBone's _renders gets the
// x-ray bone first (always active, so the camera and effects can follow it), then the part's
// piece of every skin. The meshes are shared by every character dressed at the same sizes, for the
// whole run; the pieces of the skins not worn keep no arrays until they are shown.
#include <array>

#include "base/GameTypes.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "ui/art/SkinLook.h"

namespace rd {

class GameObject;
class Transform;
struct CharacterData;

namespace CharacterVisuals {
/// Drawn only by the x-ray camera.
constexpr int kXRayLayer = 9;
constexpr int kPartCount = int(TypeBone::Leg_Right_2) + 1;

/// Where a part's pieces sit in the part's own space (the rig's rest pose, facing +z).
struct PartShape {
    Vector3 origin{0.0f};         ///< the capsule's centre
    Quaternion skin{1, 0, 0, 0};  ///< the skin piece's frame: +y up the limb (trunk: up), +z forward
    Quaternion bone{1, 0, 0, 0};  ///< the x-ray pieces' frame: +y along the capsule
    float length = 0.2f;          ///< between the capsule's cap centres
    float radius = 0.06f;
};
using PartShapes = std::array<PartShape, kPartCount>;

/// The parts' shapes from the rig's data: the capsules its colliders get, without building them.
PartShapes ShapesOf(const CharacterData& data);
/// The shape of a capsule (centre, axis 0 x / 1 y / 2 z, height with caps, radius) of `bone`.
PartShape ShapeOfCapsule(TypeBone bone, const Vector3& center, int direction, float height, float radius);

/// A skin's piece of a part at that shape, made once and kept for the run (keyed by
/// the look's colours too, so a recoloured skin gets its own).
MeshPtr SharedPiece(const art::SkinLook& look, TypeBone bone, const PartShape& shape);
/// Its lower-detail version, kept the same way.
MeshPtr SharedLowDetailPiece(const art::SkinLook& look, TypeBone bone, const PartShape& shape);
/// A piece shown fewer pixels tall than this (its bounds' projected height) is drawn at low
/// detail; it always casts its shadow at low detail.
constexpr float kLowDetailBelowPixels = 96.0f;
/// A dense piece (the head and its hat) switches earlier: its full mesh shows only while its
/// triangles would cover about this many pixels each of the piece's projected disc. A software
/// rasteriser shades whole 4x4 blocks, so triangles of a pixel or two cost several times their size.
constexpr float kPixelsPerFullTriangle = 3.0f;
/// The height in pixels below which a piece whose full mesh has `fullTriangles` is drawn at low
/// detail: kLowDetailBelowPixels, or more for a dense piece.
float LowDetailBelowPixels(int fullTriangles);

/// Hangs a skin's pieces (BoneSkin material, crack shapes) under `parts` in TypeBone order, on
/// `layer`: for a model without a rig, e.g. a puppet that follows recorded bone transforms. A
/// null part gets nothing. Returns the pieces' objects (null where a part was null).
std::array<GameObject*, kPartCount> Dress(const std::array<Transform*, kPartCount>& parts,
                                          const PartShapes& shapes, const art::SkinLook& look, int layer);

/// `looks`: the ten skins' designs, as data/skins.json gives them (GameData::skinLooks).
void Build(GameObject& model, const art::SkinLooks& looks = art::DefaultLooks());
}  // namespace CharacterVisuals

}  // namespace rd
