#include "player/CharacterVisuals.h"

#include <array>
#include <string>

#include "base/EnumNames.h"
#include "base/EnumText.h"
#include "meta/PlayerSkin.h"
#include "meta/PlayerSkinRender.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/PlayerBone.h"
#include "player/RagdollControl.h"

namespace rd::CharacterVisuals {
namespace {

constexpr int kBoneCount = int(TypeBone::Leg_Right_2) + 1;
constexpr int kSkinCount = int(TypeSkin::SpiderBlack) + 1;

// A body part as a segment from its proximal end `a` to its distal end `b` (model space about
// the pelvis, metres; the figure is about 2 units tall). The skull is a sphere (a == b).
struct Segment {
    Vector3 a, b;
    float radius;
};

const std::array<Segment, kBoneCount> kFigure = {{
    {{0, 0.80f, 0}, {0, 0.80f, 0}, 0.21f},               // Skull
    {{0, 0.50f, 0}, {0, 0.14f, 0}, 0.20f},               // Ribs
    {{0, 0.06f, 0}, {0, -0.10f, 0}, 0.17f},              // Pelvic
    {{-0.30f, 0.47f, 0}, {-0.34f, 0.20f, 0}, 0.07f},     // Hand_Left_1
    {{-0.34f, 0.20f, 0}, {-0.36f, -0.05f, 0}, 0.06f},    // Hand_Left_2
    {{0.30f, 0.47f, 0}, {0.34f, 0.20f, 0}, 0.07f},       // Hand_Right_1
    {{0.34f, 0.20f, 0}, {0.36f, -0.05f, 0}, 0.06f},      // Hand_Right_2
    {{-0.10f, -0.14f, 0}, {-0.11f, -0.52f, 0}, 0.09f},   // Leg_Left_1
    {{-0.11f, -0.52f, 0}, {-0.11f, -0.88f, 0}, 0.075f},  // Leg_Left_2
    {{0.10f, -0.14f, 0}, {0.11f, -0.52f, 0}, 0.09f},     // Leg_Right_1
    {{0.11f, -0.52f, 0}, {0.11f, -0.88f, 0}, 0.075f},    // Leg_Right_2
}};

enum class Accessory {
    HardHat,
    LongHair,
    Ninja,
    Tracksuit,
    Pigtails,
    Suit,
    SpiderMask,
    Thor,
    Sorcerer,
    SpiderBlack
};

struct Look {
    Color skin, hair, torso, sleeve, forearm, hand, pants, shin, shoe, trim;
    Accessory accessory;
};

// In TypeSkin order.
const std::array<Look, kSkinCount> kLooks = {{
    {Color::Hex(0xF2C29B), Color::Hex(0x4A3222), Color::Hex(0xFF8A1F), Color::Hex(0x3B6FB6),
     Color::Hex(0xF2C29B), Color::Hex(0xF2C29B), Color::Hex(0x2F4B7C), Color::Hex(0x2F4B7C),
     Color::Hex(0x6B4423), Color::Hex(0xFFE14D), Accessory::HardHat},
    {Color::Hex(0xF5CBA7), Color::Hex(0xF2B233), Color::Hex(0xE8559A), Color::Hex(0xF5CBA7),
     Color::Hex(0xF5CBA7), Color::Hex(0xF5CBA7), Color::Hex(0xD9407F), Color::Hex(0xF5CBA7),
     Color::Hex(0xC2185B), Color::Hex(0xFFFFFF), Accessory::LongHair},
    {Color::Hex(0xE0B48C), Color::Hex(0x1E1E24), Color::Hex(0x22232B), Color::Hex(0x22232B),
     Color::Hex(0x22232B), Color::Hex(0x22232B), Color::Hex(0x22232B), Color::Hex(0x22232B),
     Color::Hex(0x15151A), Color::Hex(0xD62828), Accessory::Ninja},
    {Color::Hex(0xF2C29B), Color::Hex(0x1C1F2B), Color::Hex(0xFF4D8D), Color::Hex(0xFF4D8D),
     Color::Hex(0xFF4D8D), Color::Hex(0x1C1F2B), Color::Hex(0xFF4D8D), Color::Hex(0xFF4D8D),
     Color::Hex(0x1C1F2B), Color::Hex(0xF4F4F4), Accessory::Tracksuit},
    {Color::Hex(0xFFD9C2), Color::Hex(0xE23A3A), Color::Hex(0x3EC1FF), Color::Hex(0x3EC1FF),
     Color::Hex(0xFFD9C2), Color::Hex(0xFFD9C2), Color::Hex(0x2C8FD8), Color::Hex(0xFAFAFA),
     Color::Hex(0x222222), Color::Hex(0xFF4D6D), Accessory::Pigtails},
    {Color::Hex(0xE8B68E), Color::Hex(0x7A4A2A), Color::Hex(0x2B2F3A), Color::Hex(0x2B2F3A),
     Color::Hex(0x2B2F3A), Color::Hex(0xE8B68E), Color::Hex(0x2B2F3A), Color::Hex(0x2B2F3A),
     Color::Hex(0x111111), Color::Hex(0xC8102E), Accessory::Suit},
    {Color::Hex(0xD32F2F), Color::Hex(0xD32F2F), Color::Hex(0xD32F2F), Color::Hex(0x2456B8),
     Color::Hex(0xD32F2F), Color::Hex(0xD32F2F), Color::Hex(0x2456B8), Color::Hex(0x2456B8),
     Color::Hex(0xD32F2F), Color::Hex(0x111111), Accessory::SpiderMask},
    {Color::Hex(0xF2C29B), Color::Hex(0xE8C55A), Color::Hex(0x5A6470), Color::Hex(0xF2C29B),
     Color::Hex(0x8A939E), Color::Hex(0xF2C29B), Color::Hex(0x2A2E3A), Color::Hex(0x2A2E3A),
     Color::Hex(0x6B4423), Color::Hex(0xC62828), Accessory::Thor},
    {Color::Hex(0xEAC09A), Color::Hex(0x3A2A1E), Color::Hex(0x2747A8), Color::Hex(0x2747A8),
     Color::Hex(0x2747A8), Color::Hex(0xE0B040), Color::Hex(0x1C2340), Color::Hex(0x1C2340),
     Color::Hex(0x3A2A1E), Color::Hex(0xC62828), Accessory::Sorcerer},
    {Color::Hex(0x1B1B1F), Color::Hex(0x1B1B1F), Color::Hex(0x1B1B1F), Color::Hex(0x2A2A30),
     Color::Hex(0x1B1B1F), Color::Hex(0x1B1B1F), Color::Hex(0x1B1B1F), Color::Hex(0x2A2A30),
     Color::Hex(0x1B1B1F), Color::Hex(0xF4F4F4), Accessory::SpiderBlack},
}};

Matrix4 At(const Vector3& p, const Vector3& scale = Vector3(1.0f), const Vector3& euler = Vector3(0.0f)) {
    return glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(EulerDegrees(euler)) *
           glm::scale(Matrix4(1.0f), scale);
}

void Add(Mesh& out, const MeshPtr& piece, const Matrix4& m, const Color& c) {
    piece->colors.assign(piece->vertices.size(), c);
    out.Append(*piece, m);
}

// A capsule along y of total length `length` (without caps) and radius `r`, centred on `p`.
void Limb(Mesh& out, float length, float r, const Color& c, const Vector3& p = Vector3(0.0f),
          const Vector3& scale = Vector3(1.0f), const Vector3& euler = Vector3(0.0f)) {
    Add(out, Primitives::Capsule(r, length + 2 * r, 14, 4), At(p, scale, euler), c);
}

void Ball(Mesh& out, float r, const Color& c, const Vector3& p, const Vector3& scale = Vector3(1.0f)) {
    Add(out, Primitives::Sphere(r, 14, 10), At(p, scale), c);
}

void Block(Mesh& out, const Vector3& size, const Color& c, const Vector3& p,
           const Vector3& euler = Vector3(0.0f)) {
    Add(out, Primitives::RoundedBox(size, std::min({size.x, size.y, size.z}) * 0.3f, 1),
        At(p, Vector3(1.0f), euler), c);
}

// The upper half of an ellipsoid (radius `r` scaled by `scale`) with a flat underside at `p`: a
// cap of hair or a hat shell that sits on the head from its rim upward and never reaches down
// over the face.
void Dome(Mesh& out, float r, const Color& c, const Vector3& p, const Vector3& scale = Vector3(1.0f)) {
    auto piece = Primitives::Sphere(r, 16, 12);
    for (size_t i = 0; i < piece->vertices.size(); ++i) {
        Vector3& v = piece->vertices[i];
        if (v.y < 0) {
            v.y = 0;
            piece->normals[i] = {0, -1, 0};
        }
    }
    Add(out, piece, At(p, scale), c);
}

void Ring(Mesh& out, float r, float height, const Color& c, const Vector3& p,
          const Vector3& euler = Vector3(0.0f)) {
    Add(out, Primitives::Cylinder(r, height, 18), At(p, Vector3(1.0f), euler), c);
}

void Face(Mesh& m, const Look& look, float r) {
    const Color white = Color::Hex(0xFFFFFF), ink = Color::Hex(0x1A1A22);
    float z = r * 0.86f;
    switch (look.accessory) {
        case Accessory::SpiderMask:
        case Accessory::SpiderBlack: {
            Color eye = Color::Hex(0xF4F7FF);
            for (float s : {-1.0f, 1.0f}) {
                Ball(m, r * 0.36f, ink, {s * r * 0.36f, r * 0.1f, z * 0.98f}, {1.0f, 0.62f, 0.32f});
                Ball(m, r * 0.31f, eye, {s * r * 0.36f, r * 0.1f, z * 1.03f}, {1.0f, 0.6f, 0.3f});
            }
            return;
        }
        case Accessory::Ninja:
            Ball(m, r * 1.0f, look.skin, {0, r * 0.12f, r * 0.12f}, {0.9f, 0.3f, 0.92f});
            break;
        case Accessory::Tracksuit:
            // The guard's black mask with one white ring on it; no face shows.
            Ring(m, r * 0.3f, r * 0.06f, look.trim, {0, r * 0.05f, r * 0.99f}, {90, 0, 0});
            Ring(m, r * 0.22f, r * 0.08f, look.hair, {0, r * 0.05f, r * 0.99f}, {90, 0, 0});
            return;
        default:
            break;
    }
    for (float s : {-1.0f, 1.0f}) {
        Ball(m, r * 0.2f, white, {s * r * 0.36f, r * 0.12f, z}, {1, 1.15f, 0.6f});
        Ball(m, r * 0.11f, ink, {s * r * 0.36f, r * 0.1f, z + r * 0.1f}, {1, 1.1f, 0.6f});
        if (look.accessory != Accessory::Ninja)
            Block(m, {r * 0.32f, r * 0.07f, r * 0.08f}, look.hair, {s * r * 0.38f, r * 0.42f, z * 0.98f},
                  {0, 0, -s * 8});
    }
    if (look.accessory == Accessory::Ninja) return;
    Color mouth = look.accessory == Accessory::LongHair ? Color::Hex(0xD0203A) : Color::Hex(0x8E3B36);
    Ball(m, r * 0.2f, mouth, {0, -r * 0.38f, z * 0.95f}, {1.3f, 0.38f, 0.5f});
    if (look.accessory == Accessory::Suit)
        for (float s : {-1.0f, 1.0f})
            Block(m, {r * 0.5f, r * 0.28f, r * 0.1f}, ink, {s * r * 0.36f, r * 0.12f, z + r * 0.16f});
}

void Head(Mesh& m, const Look& look, float r) {
    Color head = look.accessory == Accessory::Ninja       ? look.torso
                 : look.accessory == Accessory::Tracksuit ? look.hair
                                                          : look.skin;
    Ball(m, r, head, {0, 0, 0});
    Face(m, look, r);
    const Color hair = look.hair;
    switch (look.accessory) {
        case Accessory::HardHat:
            // Shell from the brow up, a brim that sticks out in front, a ridge over the crown.
            Dome(m, r * 1.1f, look.trim, {0, r * 0.45f, -r * 0.04f}, {1, 0.78f, 1.04f});
            Ring(m, r * 1.2f, r * 0.08f, look.trim, {0, r * 0.47f, r * 0.12f}, {0, 0, 0});
            Block(m, {r * 0.28f, r * 0.22f, r * 1.9f}, Color::Hex(0xE6B800), {0, r * 1.25f, -r * 0.04f});
            break;
        case Accessory::LongHair:
            Dome(m, r * 1.07f, hair, {0, r * 0.32f, -r * 0.06f}, {1, 0.75f, 1});
            // Locks falling past the ears, behind the cheeks.
            for (float sx : {-1.0f, 1.0f})
                Limb(m, r * 0.8f, r * 0.3f, hair, {sx * r * 0.86f, -r * 0.25f, -r * 0.22f});
            Limb(m, r * 0.6f, r * 0.6f, hair, {0, -r * 0.2f, -r * 0.62f}, {1.25f, 1, 0.55f});
            break;
        case Accessory::Ninja:
            Ring(m, r * 1.03f, r * 0.2f, look.trim, {0, r * 0.5f, 0});
            Block(m, {r * 0.2f, r * 0.7f, r * 0.08f}, look.trim, {r * 0.3f, r * 0.2f, -r * 1.05f},
                  {0, 0, 30});
            break;
        case Accessory::Tracksuit:
            // A pink hood over the mask.
            Dome(m, r * 1.08f, look.torso, {0, r * 0.3f, -r * 0.1f}, {1, 0.85f, 1});
            break;
        case Accessory::Suit:
            // A top hat with a gold band, and a moustache.
            Dome(m, r * 1.04f, hair, {0, r * 0.4f, -r * 0.06f}, {1, 0.6f, 1});
            Ring(m, r * 1.25f, r * 0.08f, Color::Hex(0x15151A), {0, r * 0.78f, 0});
            Ring(m, r * 0.78f, r * 0.9f, Color::Hex(0x15151A), {0, r * 1.25f, 0});
            Ring(m, r * 0.8f, r * 0.16f, Color::Hex(0xFFC51F), {0, r * 0.9f, 0});
            Block(m, {r * 0.7f, r * 0.14f, r * 0.12f}, hair, {0, -r * 0.22f, r * 0.9f});
            break;
        case Accessory::Sorcerer:
            Dome(m, r * 1.06f, hair, {0, r * 0.38f, -r * 0.06f}, {1, 0.7f, 1});
            if (look.accessory == Accessory::Sorcerer)
                for (float s : {-1.0f, 1.0f})
                    Ball(m, r * 0.3f, Color::Hex(0xC8C8C8), {s * r * 0.85f, r * 0.25f, -r * 0.1f});
            break;
        case Accessory::Pigtails:
            Dome(m, r * 1.06f, hair, {0, r * 0.36f, -r * 0.06f}, {1, 0.72f, 1});
            for (float s : {-1.0f, 1.0f}) Ball(m, r * 0.42f, hair, {s * r * 1.05f, r * 0.1f, -r * 0.1f});
            Block(m, {r * 0.7f, r * 0.3f, r * 0.2f}, look.trim, {0, r * 0.95f, -r * 0.2f});
            break;
        case Accessory::Thor:
            Dome(m, r * 1.07f, hair, {0, r * 0.3f, -r * 0.06f}, {1, 0.8f, 1});
            Limb(m, r * 0.7f, r * 0.6f, hair, {0, -r * 0.5f, -r * 0.45f}, {1.2f, 1, 0.6f});
            Dome(m, r * 1.1f, Color::Hex(0xA8B0B8), {0, r * 0.55f, -r * 0.04f}, {1, 0.6f, 1.02f});
            for (float s : {-1.0f, 1.0f})
                Block(m, {r * 0.1f, r * 0.5f, r * 0.3f}, Color::Hex(0xE8ECF0), {s * r * 1.0f, r * 0.75f, 0},
                      {0, 0, -s * 25});
            break;
        case Accessory::SpiderMask:
        case Accessory::SpiderBlack:
            break;
    }
}

// The part's piece of one skin in its segment frame: y from -length/2 (distal) to +length/2.
MeshPtr Piece(TypeBone bone, const Look& look, float length, float r) {
    auto m = std::make_shared<Mesh>();
    const Color ink = Color::Hex(0x15151A);
    bool right = bone == TypeBone::Hand_Right_1 || bone == TypeBone::Hand_Right_2 ||
                 bone == TypeBone::Leg_Right_1 || bone == TypeBone::Leg_Right_2;
    float side = right ? 1.0f : -1.0f;
    switch (bone) {
        case TypeBone::Skull:
            Head(*m, look, r);
            break;
        case TypeBone::Ribs: {
            Limb(*m, length, r, look.torso, {0, 0, 0}, {1.12f, 1, 0.78f});
            Ring(*m, r * 0.42f, r * 0.9f, look.accessory == Accessory::Ninja ? look.torso : look.skin,
                 {0, length * 0.5f + r * 0.8f, 0});
            switch (look.accessory) {
                case Accessory::HardHat:
                    for (float y : {-0.12f, 0.05f})
                        Ring(*m, r * 1.13f, 0.045f, look.trim, {0, y, 0}, {0, 0, 0});
                    break;
                case Accessory::Tracksuit:
                    Limb(*m, length * 0.6f, 0.03f, look.trim, {0, 0.02f, r * 0.8f});
                    break;
                case Accessory::Suit:
                    Block(*m, {r * 0.5f, length * 0.9f, 0.04f}, Color::Hex(0xF4F4F4), {0, 0.04f, r * 0.74f});
                    Block(*m, {r * 0.16f, length * 0.7f, 0.05f}, look.trim, {0, 0.0f, r * 0.78f});
                    break;
                case Accessory::SpiderMask:
                case Accessory::SpiderBlack: {
                    Color mark = look.trim;
                    Ball(*m, 0.05f, mark, {0, 0.06f, r * 0.8f}, {0.8f, 1.3f, 0.5f});
                    for (float s : {-1.0f, 1.0f})
                        for (float a : {-30.0f, 30.0f})
                            Block(*m, {0.12f, 0.018f, 0.02f}, mark,
                                  {s * 0.06f, 0.06f + a * 0.0015f, r * 0.8f}, {0, 0, s * a});
                    break;
                }
                case Accessory::Thor:
                    for (float x : {-0.08f, 0.08f})
                        for (float y : {-0.02f, 0.12f})
                            Ball(*m, 0.04f, Color::Hex(0xD8DEE4), {x, y, r * 0.78f}, {1, 1, 0.4f});
                    [[fallthrough]];
                case Accessory::Sorcerer:
                    Block(*m, {r * 2.1f, 0.95f, 0.04f}, look.trim, {0, -0.2f, -r * 0.85f}, {-6, 0, 0});
                    if (look.accessory == Accessory::Sorcerer) {
                        Ring(*m, 0.06f, 0.03f, Color::Hex(0xF2C94C), {0, 0.12f, r * 0.8f}, {90, 0, 0});
                        Block(*m, {r * 2.0f, 0.18f, 0.05f}, look.trim, {0, length * 0.5f + 0.12f, -r * 0.55f},
                              {-20, 0, 0});
                    }
                    break;
                case Accessory::Ninja:
                case Accessory::LongHair:
                case Accessory::Pigtails:
                    break;
            }
            break;
        }
        case TypeBone::Pelvic:
            Limb(*m, length, r, look.pants, {0, 0, 0}, {1.25f, 1, 0.85f});
            if (look.accessory == Accessory::LongHair || look.accessory == Accessory::Pigtails)
                Add(*m, Primitives::Cylinder(r * 1.35f, r * 1.6f, 18), At({0, -r * 0.4f, 0}, {1.1f, 1, 0.9f}),
                    look.pants);
            else
                Ring(*m, r * 1.28f, 0.05f, look.accessory == Accessory::Ninja ? look.trim : ink,
                     {0, length * 0.4f, 0}, {0, 0, 0});
            break;
        case TypeBone::Hand_Left_1:
        case TypeBone::Hand_Right_1:
            Limb(*m, length, r, look.sleeve);
            if (look.accessory == Accessory::Tracksuit)
                Limb(*m, length, 0.018f, look.trim, {side * r * 0.95f, 0, 0});
            break;
        case TypeBone::Hand_Left_2:
        case TypeBone::Hand_Right_2:
            Limb(*m, length, r, look.forearm);
            Ball(*m, r * 1.35f, look.hand, {0, -length * 0.5f - r * 1.1f, 0}, {0.9f, 1.1f, 0.8f});
            if (look.accessory == Accessory::Thor && bone == TypeBone::Hand_Right_2) {
                Ring(*m, 0.03f, 0.42f, Color::Hex(0x6B4423), {0, -length * 0.5f - r * 1.2f, 0.12f},
                     {90, 0, 0});
                Block(*m, {0.2f, 0.14f, 0.14f}, Color::Hex(0x9AA3AD), {0, -length * 0.5f - r * 1.2f, 0.34f});
            }
            if (look.accessory == Accessory::Tracksuit)
                Limb(*m, length, 0.016f, look.trim, {side * r * 0.95f, 0, 0});
            break;
        case TypeBone::Leg_Left_1:
        case TypeBone::Leg_Right_1:
            Limb(*m, length, r, look.pants);
            if (look.accessory == Accessory::Tracksuit)
                Limb(*m, length, 0.02f, look.trim, {side * r * 0.95f, 0, 0});
            break;
        case TypeBone::Leg_Left_2:
        case TypeBone::Leg_Right_2:
            Limb(*m, length, r, look.shin);
            Block(*m, {r * 1.7f, r * 1.1f, r * 3.4f}, look.shoe, {0, -length * 0.5f - r * 0.75f, r * 0.7f});
            if (look.accessory == Accessory::Tracksuit)
                Limb(*m, length, 0.018f, look.trim, {side * r * 0.95f, 0, 0});
            break;
    }
    m->RecalculateBounds();
    Primitives::AddCrackBlendShapes(*m, 3, uint32_t(bone) * 31u + 5u, r * 0.12f);
    return m;
}

// What the x-ray camera shows inside the shell: a bone with knobbed ends (a skull, a ribcage).
MeshPtr XRayBone(TypeBone bone, float length, float r) {
    auto m = std::make_shared<Mesh>();
    const Color ivory = Color::Hex(0xF4F0E2), socket = Color::Hex(0x28303C);
    switch (bone) {
        case TypeBone::Skull:
            Ball(*m, r * 0.82f, ivory, {0, r * 0.08f, 0}, {0.95f, 1, 1});
            Block(*m, {r * 0.9f, r * 0.45f, r * 0.9f}, ivory, {0, -r * 0.55f, r * 0.12f});
            for (float s : {-1.0f, 1.0f})
                Ball(*m, r * 0.2f, socket, {s * r * 0.3f, r * 0.05f, r * 0.66f}, {1, 1, 0.5f});
            break;
        case TypeBone::Ribs:
            Limb(*m, length + r, r * 0.12f, ivory);
            for (int i = 0; i < 4; ++i) {
                float y = -length * 0.35f + float(i) * length * 0.26f;
                Add(*m, Primitives::Cylinder(r * 0.85f - float(i == 0) * r * 0.1f, r * 0.09f, 20),
                    At({0, y, r * 0.1f}, {1.1f, 1, 0.8f}), ivory);
            }
            break;
        case TypeBone::Pelvic:
            Ball(*m, r * 0.9f, ivory, {0, 0, 0}, {1.4f, 0.55f, 0.8f});
            break;
        default:
            Limb(*m, length, r * 0.3f, ivory);
            for (float e : {-0.5f, 0.5f}) Ball(*m, r * 0.45f, ivory, {0, e * length, 0});
            break;
    }
    m->RecalculateBounds();
    Primitives::AddCrackBlendShapes(*m, 3, uint32_t(bone) * 17u + 3u, r * 0.08f);
    return m;
}

MeshPtr XRayShell(TypeBone bone, float length, float r) {
    auto m = std::make_shared<Mesh>();
    if (bone == TypeBone::Skull)
        Ball(*m, r * 1.02f, Color::White(), {0, 0, 0});
    else
        Limb(*m, length, r * 1.02f, Color::White(), {0, 0, 0},
             bone == TypeBone::Ribs     ? Vector3(1.12f, 1, 0.78f)
             : bone == TypeBone::Pelvic ? Vector3(1.25f, 1, 0.85f)
                                        : Vector3(1.0f));
    m->RecalculateBounds();
    return m;
}

Transform* FindPart(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t;
    for (Transform* c : t.children())
        if (Transform* found = FindPart(*c, name)) return found;
    return nullptr;
}

// The part's segment in world space: from its collider when it has one, else from the figure.
Segment WorldSegment(TypeBone bone, Transform* part, const Vector3& pelvis, const Quaternion& facing) {
    if (part) {
        GameObject& go = part->gameObject();
        if (auto* c = go.GetComponent<CapsuleCollider>()) {
            Vector3 axis(0.0f);
            axis[c->direction()] = 1.0f;
            float half = std::max(0.0f, c->height() * 0.5f - c->radius());
            Vector3 p = part->TransformPoint(c->center() + axis * half),
                    q = part->TransformPoint(c->center() - axis * half);
            // The end nearer the pelvis is the proximal one.
            if (glm::length(q - pelvis) < glm::length(p - pelvis)) std::swap(p, q);
            return {p, q, c->radius()};
        }
        if (auto* s = go.GetComponent<SphereCollider>()) {
            Vector3 p = part->TransformPoint(s->center());
            return {p, p, s->radius()};
        }
        if (auto* b = go.GetComponent<BoxCollider>()) {
            Vector3 size = b->size();
            int axis = size.y >= size.x && size.y >= size.z ? 1 : (size.x >= size.z ? 0 : 2);
            Vector3 dir(0.0f);
            dir[axis] = 1.0f;
            float r = 0.25f * (size[(axis + 1) % 3] + size[(axis + 2) % 3]);
            float half = std::max(0.0f, size[axis] * 0.5f - r);
            Vector3 p = part->TransformPoint(b->center() + dir * half),
                    q = part->TransformPoint(b->center() - dir * half);
            if (glm::length(q - pelvis) < glm::length(p - pelvis)) std::swap(p, q);
            return {p, q, r};
        }
    }
    const Segment& f = kFigure[size_t(bone)];
    return {pelvis + facing * f.a, pelvis + facing * f.b, f.radius};
}

// Origin at the segment's middle, +y toward the proximal end, +z as close to forward as it goes.
void SegmentFrame(const Segment& s, const Quaternion& facing, Vector3& origin, Quaternion& rotation,
                  float& length) {
    origin = (s.a + s.b) * 0.5f;
    Vector3 along = s.a - s.b;
    length = glm::length(along);
    Vector3 y = length > 1e-4f ? along / length : facing * Vector3(0, 1, 0);
    Vector3 forward = facing * Vector3(0, 0, 1);
    Vector3 z = forward - y * glm::dot(forward, y);
    if (glm::length(z) < 1e-4f) z = facing * Vector3(0, -1, 0);
    z = glm::normalize(z);
    Vector3 x = glm::cross(y, z);
    rotation = glm::quat_cast(glm::mat3(x, y, z));
}

struct Shared {
    MaterialPtr skin, shell, bone;
};

const Shared& Materials() {
    static const Shared shared = [] {
        Shared s;
        s.skin = std::make_shared<Material>(Shader::Get(ShaderKind::BoneSkin));
        s.skin->name = "CharacterSkin";
        s.skin->SetColor(Color::White());
        s.skin->SetFloat("_Glossiness", 0.3f);
        s.shell = std::make_shared<Material>(Shader::Get(ShaderKind::XRay));
        s.shell->name = "XRayShell";
        s.bone = std::make_shared<Material>(Shader::Get(ShaderKind::BoneSkin));
        s.bone->name = "XRayBone";
        s.bone->SetColor(Color::White());
        s.bone->SetColor("_Emission", Color::Hex(0x5A6A80));
        return s;
    }();
    return shared;
}

GameObject* PieceObject(const std::string& name, Transform* parent, const Vector3& origin,
                        const Quaternion& rotation, MeshPtr mesh, const MaterialPtr& material, int layer) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform().SetPositionAndRotation(origin, rotation);
    go->AddComponent<SkinnedMeshRenderer>(std::move(mesh), material);
    return go;
}

}  // namespace

void Build(GameObject& model) {
    Transform& root = model.transform();
    auto* ragdoll = model.GetComponent<RagdollControl>();
    Transform* pelvisPart = FindPart(root, std::string(EnumName(TypeBone::Pelvic)));
    Transform* hips = pelvisPart ? pelvisPart : ragdoll && ragdoll->RootIK() ? ragdoll->RootIK() : nullptr;
    Vector3 pelvis = hips ? hips->position() : root.TransformPoint({0, 1, 0});
    Quaternion facing = root.rotation();
    const Shared& mats = Materials();

    int worn = DataManager::I() ? DataManager::I()->SaveData().IDSkinSelected : 0;
    auto* playerSkin = model.AddComponent<PlayerSkin>();
    std::array<PlayerSkinRender*, kSkinCount> skins{};
    for (int s = 0; s < kSkinCount; ++s) {
        GameObject* go = GameObject::Create("Skin_" + std::string(EnumName(TypeSkin(s))), &root);
        skins[size_t(s)] = go->AddComponent<PlayerSkinRender>();
        playerSkin->_skinConfig.Set(TypeSkin(s), skins[size_t(s)]);
    }

    for (int b = 0; b < kBoneCount; ++b) {
        TypeBone bone = TypeBone(b);
        std::string name(EnumName(bone));
        Transform* part = FindPart(root, name);
        Transform* holder = part ? part : hips ? hips : &root;
        Segment seg = WorldSegment(bone, part, pelvis, facing);
        Vector3 origin;
        Quaternion rotation;
        float length = 0;
        SegmentFrame(seg, facing, origin, rotation, length);
        if (bone == TypeBone::Skull) rotation = facing;

        PlayerBone* playerBone = part ? part->gameObject().GetComponent<PlayerBone>() : nullptr;
        GameObject* xrayBone = PieceObject("XRayBone_" + name, holder, origin, rotation,
                                           XRayBone(bone, length, seg.radius), mats.bone, kXRayLayer);
        PieceObject("XRayShell_" + name, holder, origin, rotation, XRayShell(bone, length, seg.radius),
                    mats.shell, kXRayLayer)
            ->GetComponent<SkinnedMeshRenderer>()
            ->shadowCastingMode = ShadowCastingMode::Off;
        xrayBone->GetComponent<SkinnedMeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
        if (playerBone) {
            playerBone->_renders.clear();
            playerBone->_renders.push_back(xrayBone->GetComponent<SkinnedMeshRenderer>());
        }
        for (int s = 0; s < kSkinCount; ++s) {
            GameObject* go =
                PieceObject(name + "_" + std::string(EnumName(TypeSkin(s))), holder, origin, rotation,
                            Piece(bone, kLooks[size_t(s)], length, seg.radius), mats.skin, model.layer());
            skins[size_t(s)]->_renders.push_back(go);
            if (playerBone) playerBone->_renders.push_back(go->GetComponent<SkinnedMeshRenderer>());
            go->SetActive(s == worn);
        }
    }
}

}  // namespace rd::CharacterVisuals
