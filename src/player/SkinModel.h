#pragma once
// The meshes of the character's skins, built from shapes in code and coloured by vertex colours
// (art::SkinLook). Each piece is in its part's frame: origin at the middle of the part's capsule,
// +y toward the proximal end (for the skull, ribs and pelvis: up), +z forward, about 2 units tall
// in all. No scene objects: a rig, a puppet or a test can use them alike.
#include "base/GameTypes.h"
#include "platform/render/Mesh.h"
#include "ui/art/SkinLook.h"

namespace rd::SkinModel {

/// The part's piece of a skin; `length` is the distance between the capsule's cap centres and
/// `radius` its radius. Carries three crack blend shapes.
MeshPtr Piece(const art::SkinLook& look, TypeBone bone, float length, float radius);
/// The same piece with fewer segments round its curves (the same shapes and colours), for when it
/// shows small; `full` is Piece's mesh of it, whose cracks it gets in the same places.
MeshPtr LowDetailPiece(const Mesh& full, const art::SkinLook& look, TypeBone bone, float length,
                       float radius);
/// What the x-ray camera shows inside the body: the bone.
MeshPtr XRayBone(TypeBone bone, float length, float radius);
/// The faint body outline around the x-ray bone.
MeshPtr XRayShell(TypeBone bone, float length, float radius);

}  // namespace rd::SkinModel
