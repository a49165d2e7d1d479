/*
 * Turns the rig's capsules into drawable pieces and hangs them under the body parts, one set per
 * skin plus an x-ray bone and shell. ShapeOfCapsule gives a part its frame and size, the cached
 * mesh functions make or fetch the mesh for that shape, and Dress puts one skin's meshes on the
 * parts. Build does this for a whole model and registers the pieces with PlayerBone,
 * PlayerSkinRender and PlayerSkin. Meshes and materials are shared, so a change to one reaches the
 * other characters using it.
 */
#include "player/CharacterVisuals.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "base/EnumNames.h"
#include "base/EnumText.h"
#include "meta/PlayerSkin.h"
#include "meta/PlayerSkinRender.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/CharacterData.h"
#include "player/PlayerBone.h"
#include "player/SkinModel.h"

namespace rd::CharacterVisuals {
namespace {

// Relies on SpiderBlack being the last TypeSkin value; a skin added after it would get no pieces.
constexpr int kSkinCount = int(TypeSkin::SpiderBlack) + 1;

bool Trunk(TypeBone bone) {
    return bone == TypeBone::Skull || bone == TypeBone::Ribs || bone == TypeBone::Pelvic;
}

// +y along `up`, +z as close to forward as it goes.
Quaternion FrameAlong(const Vector3& up) {
    Vector3 y = up;
    // Taking away forward's share along y leaves a vector at right angles to it, provided `up` has
    // length 1.
    Vector3 z = Vector3(0, 0, 1) - y * glm::dot(Vector3(0, 0, 1), y);
    // An `up` along z leaves nothing to normalise: (0, 0, 1) - (0, 0, 1) * 1 = 0. With -y as
    // forward instead, the cross product below gives x = (1, 0, 0), still a proper rotation.
    if (glm::length(z) < 1e-4f) z = Vector3(0, -1, 0);
    z = glm::normalize(z);
    return glm::quat_cast(glm::mat3(glm::cross(y, z), y, z));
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

// Meshes are kept for the run: every level load dresses its characters again at the same sizes,
// and building them is most of a load. Sizes are keyed to a tenth of a millimetre, looks by their
// colours.
enum class MeshKind { Skin, LowSkin, XRayBone, XRayShell };
using MeshKey = std::tuple<MeshKind, int, uint64_t, int, int, int>;

// Folds in each channel by xor and multiply, in steps of 1/65535, so the order of the colours
// counts. A colour added to SkinLook must join this list, or looks that differ only in it would
// share a mesh.
uint64_t ColoursOf(const art::SkinLook& look) {
    uint64_t h = 1469598103934665603ull;
    for (const Color& c : {look.skin, look.hair, look.top, look.sleeve, look.forearm, look.hand, look.pants,
                           look.shin, look.shoe, look.trim, look.accent, look.head})
        for (float f : {c.r, c.g, c.b, c.a}) h = (h ^ uint64_t(std::lround(f * 65535.0f))) * 1099511628211ull;
    return h;
}

// A length of 0.20004 gives 2000, the same as 0.2, so tiny rounding differences in a capsule do
// not make a second mesh.
MeshKey KeyOf(MeshKind kind, int skin, uint64_t colours, TypeBone bone, const PartShape& shape) {
    return {kind,
            skin,
            colours,
            int(bone),
            int(std::lround(shape.length * 1e4f)),
            int(std::lround(shape.radius * 1e4f))};
}

template <class Make>
MeshPtr Cached(MeshKind kind, int skin, uint64_t colours, TypeBone bone, const PartShape& shape,
               Make&& make) {
    // Each caller's lambda is a type of its own, so each gets its own map. The kind in the key
    // still matters, as x-ray bones and shells come through one caller.
    static std::map<MeshKey, MeshPtr> cache;
    MeshPtr& slot = cache[KeyOf(kind, skin, colours, bone, shape)];
    if (!slot) slot = make();
    return slot;
}

// What a piece's lower-detail mesh is made from, kept for the run like the meshes: a renderer
// holds only a pointer to it, so dressing a character again allocates nothing for it.
struct LowDetailRecipe {
    art::SkinLook look;
    TypeBone bone;
    PartShape shape;
};

const LowDetailRecipe* RecipeOf(const art::SkinLook& look, TypeBone bone, const PartShape& shape) {
    static std::map<MeshKey, LowDetailRecipe> recipes;
    const MeshKey key = KeyOf(MeshKind::LowSkin, int(look.type), ColoursOf(look), bone, shape);
    // Elements of a std::map stay in place as it grows, so the pointer stays good for the
    // renderers that hold it.
    return &recipes.try_emplace(key, LowDetailRecipe{look, bone, shape}).first->second;
}

MeshPtr SharedXRay(MeshKind kind, TypeBone bone, const PartShape& shape) {
    // X-ray pieces do not depend on the skin, so -1 and 0 fill its places in the key.
    return Cached(kind, -1, 0, bone, shape, [&] {
        return kind == MeshKind::XRayBone ? SkinModel::XRayBone(bone, shape.length, shape.radius)
                                          : SkinModel::XRayShell(bone, shape.length, shape.radius);
    });
}

Transform* FindPart(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t;
    for (Transform* c : t.children())
        if (Transform* found = FindPart(*c, name)) return found;
    return nullptr;
}

GameObject* PieceObject(const std::string& name, Transform& parent, const Vector3& origin,
                        const Quaternion& rotation, MeshPtr mesh, const MaterialPtr& material, int layer) {
    GameObject* go = GameObject::Create(name, &parent);
    go->SetLayer(layer);
    go->transform().SetLocalPosition(origin);
    go->transform().SetLocalRotation(rotation);
    go->AddComponent<SkinnedMeshRenderer>(std::move(mesh), material);
    return go;
}

}  // namespace

PartShape ShapeOfCapsule(TypeBone bone, const Vector3& center, int direction, float height, float radius) {
    PartShape s;
    s.origin = center;
    s.radius = radius;
    // Height counts both caps: 0.4 with radius 0.1 leaves 0.2 between the cap centres. A capsule
    // shorter than its two caps gets length 0.
    s.length = std::max(0.0f, height - 2 * radius);
    Vector3 axis(0.0f);
    axis[std::clamp(direction, 0, 2)] = 1.0f;
    // +y toward the end nearer the joint (the part's origin): the proximal one.
    Vector3 p = center + axis * (s.length * 0.5f), q = center - axis * (s.length * 0.5f);
    // An arm centred at (0.15, 0, 0) along x with length 0.2 has its ends at 0.25 and 0.05; the
    // nearer becomes p, so +y points along -x, back to the joint.
    if (glm::length(q) < glm::length(p)) std::swap(p, q);
    // With length 0 both ends coincide and give no direction, so +y is used.
    Vector3 along = glm::length(p - q) > 1e-5f ? glm::normalize(p - q) : Vector3(0, 1, 0);
    s.bone = bone == TypeBone::Ribs || bone == TypeBone::Skull ? Quaternion(1, 0, 0, 0) : FrameAlong(along);
    // The pelvis differs between the two frames: its x-ray pieces follow the capsule, while its
    // skin stays upright with the rest of the trunk.
    s.skin = Trunk(bone) ? Quaternion(1, 0, 0, 0) : s.bone;
    return s;
}

PartShapes ShapesOf(const CharacterData& data) {
    PartShapes shapes{};
    // Bones missing from the data keep PartShape's defaults.
    for (const RigPartData& p : data.parts)
        if (int(p.bone) >= 0 && int(p.bone) < kPartCount)
            shapes[size_t(p.bone)] = ShapeOfCapsule(p.bone, p.center, p.direction, p.height, p.radius);
    return shapes;
}

MeshPtr SharedPiece(const art::SkinLook& look, TypeBone bone, const PartShape& shape) {
    return Cached(MeshKind::Skin, int(look.type), ColoursOf(look), bone, shape, [&] {
        MeshPtr mesh = SkinModel::Piece(look, bone, shape.length, shape.radius);
        // Lets the mesh rebuild its arrays after Build has released them. The values are captured
        // by copy because the hook outlives this call and the references passed in.
        mesh->RemakeWhenNeeded([look, bone, length = shape.length, radius = shape.radius](Mesh& m) {
            m.TakeArrays(*SkinModel::Piece(look, bone, length, radius));
        });
        return mesh;
    });
}

// With 6000 triangles the result is sqrt(6000 * 3 * 4 / pi), about 151 pixels; with 1000 it would
// be about 62, so the floor of 96 applies.
float LowDetailBelowPixels(int fullTriangles) {
    // The disc of that diameter holds fullTriangles * kPixelsPerFullTriangle pixels.
    const float pixels =
        std::sqrt(float(std::max(fullTriangles, 0)) * kPixelsPerFullTriangle * 4.0f / Mathf::PI);
    return std::max(kLowDetailBelowPixels, pixels);
}

MeshPtr SharedLowDetailPiece(const art::SkinLook& look, TypeBone bone, const PartShape& shape) {
    return Cached(MeshKind::LowSkin, int(look.type), ColoursOf(look), bone, shape, [&] {
        // Starts from the full piece, so this also makes that one if it is not cached yet.
        return SkinModel::LowDetailPiece(*SharedPiece(look, bone, shape), look, bone, shape.length,
                                         shape.radius);
    });
}

std::array<GameObject*, kPartCount> Dress(const std::array<Transform*, kPartCount>& parts,
                                          const PartShapes& shapes, const art::SkinLook& look, int layer) {
    const TypeSkin skin = look.type;
    std::array<GameObject*, kPartCount> pieces{};
    for (int b = 0; b < kPartCount; ++b) {
        Transform* part = parts[size_t(b)];
        if (!part) continue;
        TypeBone bone = TypeBone(b);
        const PartShape& shape = shapes[size_t(b)];
        MeshPtr full = SharedPiece(look, bone, shape);
        // Counted now because `full` is moved away in the next call.
        const int fullTriangles = full->indexCount() / 3;
        GameObject* piece =
            PieceObject(std::string(EnumName(bone)) + "_" + std::string(EnumName(skin)), *part, shape.origin,
                        shape.skin, std::move(full), Materials().skin, layer);
        // Made when first drawn; a run that shows nothing does not even keep its recipe.
        if (!RenderModule::ShowsNothing())
            piece->GetComponent<SkinnedMeshRenderer>()->SetLowDetailMesh(
                [recipe = RecipeOf(look, bone, shape)] {
                    return SharedLowDetailPiece(recipe->look, recipe->bone, recipe->shape);
                },
                LowDetailBelowPixels(fullTriangles));
        pieces[size_t(b)] = piece;
    }
    return pieces;
}

void Build(GameObject& model, const art::SkinLooks& looks) {
    Transform& root = model.transform();
    const Shared& mats = Materials();

    std::array<Transform*, kPartCount> parts{};
    PartShapes shapes{};
    std::array<PlayerBone*, kPartCount> bones{};
    for (int b = 0; b < kPartCount; ++b) {
        TypeBone bone = TypeBone(b);
        std::string name(EnumName(bone));
        Transform* part = FindPart(root, name);
        parts[size_t(b)] = part;
        // A missing part stays null and Dress skips it, so the rest of the model is still dressed.
        if (!part) {
            Log::Warning("CharacterVisuals: the model has no part " + name);
            continue;
        }
        // A part without a capsule is dressed at PartShape's default size.
        if (auto* c = part->gameObject().GetComponent<CapsuleCollider>())
            shapes[size_t(b)] = ShapeOfCapsule(bone, c->center(), c->direction(), c->height(), c->radius());
        const PartShape& shape = shapes[size_t(b)];
        GameObject* xrayBone =
            PieceObject("XRayBone_" + name, *part, shape.origin, shape.bone,
                        SharedXRay(MeshKind::XRayBone, bone, shape), mats.bone, kXRayLayer);
        GameObject* shell = PieceObject("XRayShell_" + name, *part, shape.origin, shape.bone,
                                        SharedXRay(MeshKind::XRayShell, bone, shape), mats.shell, kXRayLayer);
        shell->GetComponent<SkinnedMeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
        xrayBone->GetComponent<SkinnedMeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
        bones[size_t(b)] = part->gameObject().GetComponent<PlayerBone>();
        if (PlayerBone* pb = bones[size_t(b)]) {
            // The x-ray bone goes in at index 0 and the skins follow in TypeSkin order, so skin s
            // lands at 1 + s. Entries left from before would shift that.
            pb->_renders.clear();
            pb->_renders.push_back(xrayBone->GetComponent<SkinnedMeshRenderer>());
        }
    }

    // Without a DataManager, skin 0 is worn.
    int worn = DataManager::I() ? DataManager::I()->SaveData().IDSkinSelected : 0;
    auto* playerSkin = model.AddComponent<PlayerSkin>();
    for (int s = 0; s < kSkinCount; ++s) {
        TypeSkin skin = TypeSkin(s);
        GameObject* go = GameObject::Create("Skin_" + std::string(EnumName(skin)), &root);
        auto* render = go->AddComponent<PlayerSkinRender>();
        playerSkin->_skinConfig.Set(skin, render);
        art::SkinLook look = looks[size_t(s)];
        look.type = skin;  // each slot dresses its own skin's shapes
        std::array<GameObject*, kPartCount> pieces = Dress(parts, shapes, look, model.layer());
        for (int b = 0; b < kPartCount; ++b) {
            GameObject* piece = pieces[size_t(b)];
            if (!piece) continue;
            render->_renders.push_back(piece);
            if (PlayerBone* pb = bones[size_t(b)])
                pb->_renders.push_back(piece->GetComponent<SkinnedMeshRenderer>());
            // Pieces not worn stay registered and are only switched off. The mesh released below
            // is the shared one from the cache, which the hook set in SharedPiece can fill again.
            piece->SetActive(s == worn);
            // Only the worn skin is drawn; the others' pieces are made again when shown.
            if (s != worn) piece->GetComponent<SkinnedMeshRenderer>()->sharedMesh()->ReleaseArrays();
        }
    }
}

}  // namespace rd::CharacterVisuals
