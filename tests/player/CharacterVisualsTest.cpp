// Dressing the character: every skin's pieces hang on the right parts and cover them, and the
// dressing leaves the rig's physics exactly as the rig made it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <tuple>

#include "base/EnumNames.h"
#include "meta/PlayerSkin.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/CharacterRig.h"
#include "player/CharacterVisuals.h"
#include "player/PlayerBone.h"
#include "player/RagdollControl.h"
#include "player/SkinModel.h"
#include "scenes/GameData.h"
#include "scenes/GameSetup.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

namespace rd {
namespace {

using CharacterVisuals::kPartCount;
using CharacterVisuals::PartShape;
using CharacterVisuals::PartShapes;

// The static is filled on the first call, so the data is loaded once per process and every test
// here compares against the same values.
const CharacterData& Data() {
    static const CharacterData data = GameData::LoadCharacters(GameSetup::DefaultDataFolder());
    return data;
}

// Depth-first search that tests a node before its children and returns the first match, the root
// included, or null when nothing matches. The whole name must be equal, so "Ribs" does not find
// "Ribs_Builder".
Transform* Find(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t;
    for (Transform* c : t.children())
        if (Transform* found = Find(*c, name)) return found;
    return nullptr;
}

// Every physics setting under the model, in hierarchy order.
std::string Physics(GameObject& model) {
    // The text works as a snapshot: two of them compare as plain strings, so a component that is
    // added, removed, reordered or given another printed value shows up. Numbers go out with the
    // stream's default six significant digits, so a smaller change does not show.
    std::ostringstream out;
    for (Collider* c : model.GetComponentsInChildren<Collider>(true)) {
        out << c->gameObject().name() << " collider trigger " << c->isTrigger() << " friction "
            << c->friction() << " bounce " << c->bounciness();
        // The cast gives null for a collider of another shape, which then prints only the settings
        // shared by all shapes.
        if (auto* cap = dynamic_cast<CapsuleCollider*>(c))
            out << " capsule " << cap->center().x << "," << cap->center().y << "," << cap->center().z << " r "
                << cap->radius() << " h " << cap->height() << " dir " << cap->direction();
        out << "\n";
    }
    for (Rigidbody* b : model.GetComponentsInChildren<Rigidbody>(true))
        out << b->gameObject().name() << " body mass " << b->mass() << " drag " << b->drag() << "\n";
    // A joint without a connected body prints "-", so losing or gaining a connection also changes
    // the snapshot.
    for (Joint* j : model.GetComponentsInChildren<Joint>(true))
        out << j->gameObject().name() << " joint to "
            << (j->connectedBody() ? j->connectedBody()->gameObject().name() : "-") << " axis " << j->axis().x
            << "," << j->axis().y << "," << j->axis().z << "\n";
    return out.str();
}

// Hands each test a newly built, still undressed rig. The tests call CharacterVisuals::Build
// themselves, which lets them look at the rig before it or dress it with other looks.
class CharacterVisualsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        character = GameObject::Create("Character");
        model = &CharacterRig::BuildModel(*character, Data(), true)->gameObject();
    }
    GameObject* character = nullptr;
    GameObject* model = nullptr;
};

// Light pieces switch at the common height; a dense one switches while its triangles would still
// cover kPixelsPerFullTriangle pixels each of its disc.
TEST(CharacterVisualsLowDetail, ADensePieceSwitchesWhereItsTrianglesWouldGrowSmall) {
    using CharacterVisuals::LowDetailBelowPixels;
    // The comparison is exact: up to 2400 triangles the result must be the constant itself, not a
    // computed value close to it.
    for (int light : {0, 200, 1356, 2400})
        EXPECT_EQ(LowDetailBelowPixels(light), CharacterVisuals::kLowDetailBelowPixels) << light;
    for (int dense : {2500, 5500, 20000}) {
        const float d = LowDetailBelowPixels(dense);
        // Takes d as the diameter of the disc: its area, d * d * pi / 4, shared among the
        // triangles must give the wanted pixels for each. The switching size therefore grows with
        // the square root of the count: 20000 triangles are 3.64 times 5500, and their diameter is
        // 1.91 times as large.
        EXPECT_NEAR(d * d * Mathf::PI / 4.0f / float(dense), CharacterVisuals::kPixelsPerFullTriangle, 1e-3f)
            << dense;
    }
    EXPECT_LT(LowDetailBelowPixels(5500), LowDetailBelowPixels(20000));
}

TEST_F(CharacterVisualsTest, DressingLeavesEveryColliderBodyAndJointAsTheRigMadeThem) {
    std::string before = Physics(*model);
    // Without this check two empty snapshots would be equal and the test would pass with nothing
    // compared.
    ASSERT_NE(before.find("capsule"), std::string::npos);
    CharacterVisuals::Build(*model);
    EXPECT_EQ(Physics(*model), before);
    // And the capsules are the data's.
    for (const RigPartData& p : Data().parts) {
        // The rig names each part after its bone's enum name, which is what ties a data entry to
        // its object.
        Transform* part = Find(model->transform(), std::string(EnumName(p.bone)));
        ASSERT_NE(part, nullptr);
        auto* cap = part->gameObject().GetComponent<CapsuleCollider>();
        ASSERT_NE(cap, nullptr);
        // Exact float equality holds only while radius, height and centre go from the data to the
        // capsule unscaled.
        EXPECT_EQ(cap->radius(), p.radius);
        EXPECT_EQ(cap->height(), p.height);
        EXPECT_EQ(cap->center(), p.center);
    }
}

TEST_F(CharacterVisualsTest, APuppetOfPlainObjectsWearsTheMeshesTheRigWears) {
    CharacterVisuals::Build(*model);
    // Indexed by the bone's enum value, as is the array that Dress returns.
    std::array<Transform*, kPartCount> parts{};
    GameObject* puppet = GameObject::Create("Puppet");
    // The parts hang side by side under the puppet instead of in the rig's hierarchy, so only
    // their place in the array tells Dress which bone each one is.
    for (int b = 0; b < kPartCount; ++b)
        parts[size_t(b)] =
            &GameObject::Create(std::string(EnumName(TypeBone(b))), &puppet->transform())->transform();
    // The puppet has no capsules to measure, so the piece sizes come from the character data.
    auto pieces =
        CharacterVisuals::Dress(parts, CharacterVisuals::ShapesOf(Data()), art::LookOf(TypeSkin::Thor), 0);
    for (int b = 0; b < kPartCount; ++b) {
        std::string name = std::string(EnumName(TypeBone(b))) + "_Thor";
        SCOPED_TRACE(name);
        ASSERT_NE(pieces[size_t(b)], nullptr);
        EXPECT_EQ(pieces[size_t(b)]->name(), name);
        EXPECT_EQ(pieces[size_t(b)]->transform().parent(), parts[size_t(b)]);
        Transform* onRig = Find(model->transform(), name);
        ASSERT_NE(onRig, nullptr);
        // This compares pointers: both must use the same mesh object, and an equal copy would
        // fail.
        EXPECT_EQ(pieces[size_t(b)]->GetComponent<SkinnedMeshRenderer>()->sharedMesh(),
                  onRig->gameObject().GetComponent<SkinnedMeshRenderer>()->sharedMesh());
        EXPECT_EQ(pieces[size_t(b)]->transform().localPosition(), onRig->localPosition());
    }
    EXPECT_TRUE(puppet->GetComponentsInChildren<Collider>(true).empty());
}

TEST_F(CharacterVisualsTest, ARecolouredSkinWearsItsOwnMeshesInItsColours) {
    art::SkinLooks looks = art::DefaultLooks();
    const Color green = Color::Hex(0x00FF00);
    // One field of one skin changes, so the other skins still have the default looks and can be
    // expected to share their meshes.
    looks[size_t(TypeSkin::Builder)].top = green;
    CharacterVisuals::Build(*model, looks);
    // A second character in the default looks serves as the control for both the colour and the
    // sharing.
    GameObject* other = GameObject::Create("Other");
    GameObject& plain = CharacterRig::BuildModel(*other, Data(), true)->gameObject();
    CharacterVisuals::Build(plain);
    auto mesh = [](GameObject& m, const char* name) {
        return Find(m.transform(), name)->gameObject().GetComponent<SkinnedMeshRenderer>()->sharedMesh();
    };
    // Counts exact matches, so at least one vertex must carry the green unshaded and unblended for
    // the check below to pass.
    auto greens = [&](const MeshPtr& m) { return std::count(m->colors.begin(), m->colors.end(), green); };
    EXPECT_GT(greens(mesh(*model, "Ribs_Builder")), 0);
    // Zero here shows two things: the green comes from the changed look alone, and the recoloured
    // mesh has not taken the place of the default one.
    EXPECT_EQ(greens(mesh(plain, "Ribs_Builder")), 0);
    EXPECT_EQ(mesh(*model, "Ribs_Lady"), mesh(plain, "Ribs_Lady")) << "the other skins are still shared";
}

TEST_F(CharacterVisualsTest, TheNextLevelsCharacterWearsTheMeshesBuiltForTheFirstAsFreshOnesWouldBe) {
    CharacterVisuals::Build(*model);
    // A missing piece gives an empty pointer instead of a crash, so the null count below can
    // report it.
    auto mesh = [](GameObject& m, const std::string& name) {
        Transform* piece = Find(m.transform(), name);
        return piece ? piece->gameObject().GetComponent<SkinnedMeshRenderer>()->sharedMesh() : MeshPtr();
    };
    const std::vector<std::string> names = {"Skull_Lady", "Leg_Left_2_Thor", "XRayBone_Ribs",
                                            "XRayShell_Hand_Right_1"};
    // Raw pointers on purpose: a MeshPtr kept here would itself hold the meshes alive through the
    // destruction, and the comparison after it would prove nothing about reuse.
    std::vector<const Mesh*> first;
    for (const std::string& name : names) first.push_back(mesh(*model, name).get());
    ASSERT_EQ(std::count(first.begin(), first.end(), nullptr), 0);
    // From here on character and model must not be used; the rest of the test works on next and
    // nextModel.
    Destroy(character);
    RunFrames(1);  // the level's objects are gone, and with them every renderer of those meshes

    GameObject* next = GameObject::Create("Character");
    GameObject& nextModel = CharacterRig::BuildModel(*next, Data(), true)->gameObject();
    CharacterVisuals::Build(nextModel);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(mesh(nextModel, names[i]).get(), first[i]) << names[i];

    const PartShapes shapes = CharacterVisuals::ShapesOf(Data());
    const PartShape& skull = shapes[size_t(TypeBone::Skull)];
    // Built directly by SkinModel from the same look, length and radius, which gives a reference
    // that does not come from the reused meshes.
    MeshPtr fresh =
        SkinModel::Piece(art::LookOf(TypeSkin::Lady), TypeBone::Skull, skull.length, skull.radius);
    ASSERT_TRUE(mesh(nextModel, "Skull_Lady"));
    const Mesh& kept = *mesh(nextModel, "Skull_Lady");
    // Has to come before PrepareUpload, which brings the arrays back. The blend shape count is
    // expected to be right even without them.
    EXPECT_FALSE(kept.holdsArrays()) << "a skin not worn keeps no arrays";
    EXPECT_EQ(kept.blendShapeCount(), fresh->blendShapeCount());
    // The comparisons below read the arrays, so they must be filled first.
    kept.PrepareUpload();
    EXPECT_EQ(kept.vertices, fresh->vertices);
    EXPECT_EQ(kept.normals, fresh->normals);
    EXPECT_EQ(kept.colors, fresh->colors);
    EXPECT_EQ(kept.triangles, fresh->triangles);
    // An assert, because the loop indexes the fresh mesh's shapes with the kept mesh's count.
    ASSERT_EQ(kept.blendShapeCount(), fresh->blendShapeCount());
    for (int i = 0; i < kept.blendShapeCount(); ++i)
        EXPECT_EQ(kept.blendShapes[size_t(i)].deltaPositions, fresh->blendShapes[size_t(i)].deltaPositions);
    EXPECT_EQ(kept.bounds().center, fresh->bounds().center);
    EXPECT_EQ(kept.bounds().extents, fresh->bounds().extents);
}

// The parameter is the skin's enum value as an int. Each skin and test gets its own rig from the
// base fixture.
class SkinOnRig : public CharacterVisualsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkinOnRig, EveryPartWearsItsPieceOverItsCapsuleWithTheFeetOnTheGround) {
    TypeSkin skin = TypeSkin(GetParam());
    CharacterVisuals::Build(*model);
    // Build comes first, since it hangs the pieces of all skins on the parts; ShowSkin then
    // chooses which of them is active.
    model->GetComponent<PlayerSkin>()->ShowSkin(skin);
    // The starting values lie far outside any real height, so the first sample replaces them.
    float lowestCapsule = 1e9f, lowestPiece = 1e9f, highestPiece = -1e9f, headTop = -1e9f;
    for (int b = 0; b < kPartCount; ++b) {
        TypeBone bone = TypeBone(b);
        std::string name(EnumName(bone));
        SCOPED_TRACE(name);
        Transform* part = Find(model->transform(), name);
        ASSERT_NE(part, nullptr);
        Transform* piece = nullptr;
        for (Transform* c : part->children()) {
            bool mine = c->gameObject().name() == name + "_" + std::string(EnumName(skin));
            if (mine) piece = c;
            // Of the skins, only the shown one is active.
            if (c->gameObject().name().rfind(name + "_", 0) == 0) {
                // The rfind at position 0 is a "starts with" test. Children such as XRayBone_Ribs
                // start differently and are left out of the check.
                EXPECT_EQ(c->gameObject().activeSelf(), mine);
            }
        }
        ASSERT_NE(piece, nullptr);
        auto* renderer = piece->gameObject().GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const Mesh& mesh = *renderer->sharedMesh();
        EXPECT_GT(mesh.vertexCount(), 0);
        EXPECT_EQ(mesh.blendShapeCount(), 3);
        const auto& renders = part->gameObject().GetComponent<PlayerBone>()->_renders;
        // The part's PlayerBone has to list this very renderer, so the search compares addresses.
        EXPECT_NE(
            std::find_if(renders.begin(), renders.end(), [&](const auto& r) { return r.get() == renderer; }),
            renders.end());

        // The piece covers its capsule's axis, and nothing of it strays far from the part.
        auto* cap = part->gameObject().GetComponent<CapsuleCollider>();
        Vector3 axis(0.0f);
        // Half the height less the radius is the distance from the centre to the middle of an end
        // cap. A capsule 0.5 high with radius 0.1 gives 0.15 each way, along the component that
        // direction() selects.
        axis[cap->direction()] = cap->height() * 0.5f - cap->radius();
        Bounds bounds = mesh.bounds();
        for (Vector3 end : {cap->center() + axis, cap->center() - axis}) {
            // The capsule is given in the part's space and the bounds in the piece's, so the point
            // goes through world space; the small slack below absorbs the rounding.
            Vector3 local = piece->InverseTransformPoint(part->TransformPoint(end));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(local - bounds.center), bounds.extents + 1e-4f)))
                << "cap end " << local.x << "," << local.y << "," << local.z << " outside the piece";
        }
        // Extents are half sizes, so a piece stays under 1.2 across on each axis.
        EXPECT_TRUE(glm::all(glm::lessThan(bounds.extents, Vector3(0.6f))));
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of corner choose the signs of x, y and z: corner 5, binary 101,
            // gives (1, -1, 1).
            Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                         (corner & 4) ? 1.0f : -1.0f);
            float y = piece->TransformPoint(bounds.center + sign * bounds.extents).y;
            lowestPiece = std::min(lowestPiece, y);
            highestPiece = std::max(highestPiece, y);
            if (bone == TypeBone::Skull) headTop = std::max(headTop, y);
        }
        // The cap at the negative end of the axis, lowered by the radius, is the bottom of a
        // capsule whose axis points up.
        lowestCapsule = std::min(lowestCapsule, part->TransformPoint(cap->center() - axis).y - cap->radius());
    }
    // The soles stand where the legs' capsules end: not above, nor sunk into the ground.
    EXPECT_LE(lowestPiece, lowestCapsule + 0.01f);
    // With the check above this leaves a narrow band: if the capsules end at height 0, the lowest
    // piece must lie between -0.04 and 0.01.
    EXPECT_GE(lowestPiece, lowestCapsule - 0.04f);
    // Exact equality is right here, because both maxima are taken from the same y values; they
    // differ only if another part reached higher than the skull's piece.
    EXPECT_EQ(headTop, highestPiece) << "nothing rises above the head and its hat";
}

// The lower-detail pieces: made only once one is drawn small, then the same shapes in the same
// colours with far fewer triangles, cracking as the full piece does.
TEST_P(SkinOnRig, EveryPieceHasALowDetailVersionMadeWhenFirstDrawnSmall) {
    TypeSkin skin = TypeSkin(GetParam());
    CharacterVisuals::Build(*model);
    model->GetComponent<PlayerSkin>()->ShowSkin(skin);
    // Summed over the whole body, so a single light piece may save little as long as the total
    // falls below half.
    int fullTriangles = 0, lowTriangles = 0;
    for (int b = 0; b < kPartCount; ++b) {
        const std::string name = std::string(EnumName(TypeBone(b))) + "_" + std::string(EnumName(skin));
        SCOPED_TRACE(name);
        Transform* piece = Find(model->transform(), name);
        ASSERT_NE(piece, nullptr);
        auto* renderer = piece->gameObject().GetComponent<SkinnedMeshRenderer>();
        ASSERT_TRUE(renderer->hasLowDetail());
        // Must be checked before the first drawMeshAt(0), which makes the low mesh.
        EXPECT_EQ(renderer->lowDetailMesh(), nullptr) << "nothing drawn yet, nothing made";
        EXPECT_EQ(renderer->lowDetailBelowPixels(),
                  CharacterVisuals::LowDetailBelowPixels(renderer->sharedMesh()->indexCount() / 3));
        // At exactly the limit the full mesh is still drawn; only a smaller size switches.
        EXPECT_EQ(renderer->drawMeshAt(renderer->lowDetailBelowPixels()), renderer->sharedMesh().get());
        // Zero pixels lies below the limit, so this makes the low mesh, and the renderer then
        // keeps it as lowDetailMesh.
        const Mesh* low = renderer->drawMeshAt(0);
        ASSERT_NE(low, nullptr);
        ASSERT_EQ(low, renderer->lowDetailMesh().get());
        const Mesh& full = *renderer->sharedMesh();
        // The full mesh may hold no arrays yet, and its colours are read below.
        full.PrepareUpload();
        fullTriangles += full.indexCount() / 3;
        lowTriangles += low->indexCount() / 3;

        const Bounds& a = full.bounds();
        const Bounds& c = low->bounds();
        EXPECT_LT(glm::length(a.center - c.center), 0.05f * glm::length(a.extents));
        // The tolerance is relative to each axis; the added 1e-4 leaves room where a piece is
        // almost flat.
        EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(a.extents - c.extents), 0.06f * a.extents + 1e-4f)));
        auto colours = [](const Mesh& m) {
            // A set drops repeats, so the two meshes may differ in how many vertices have a colour
            // but not in which colours occur. The tuple supplies the ordering the set needs.
            std::set<std::tuple<float, float, float>> out;
            for (const Color& k : m.colors) out.insert({k.r, k.g, k.b});
            return out;
        };
        EXPECT_EQ(colours(*low), colours(full));
        ASSERT_EQ(low->blendShapeCount(), full.blendShapeCount());
        // Simplifying could merge away the vertices a crack moves; each crack must still have
        // some.
        for (const BlendShape& crack : low->blendShapes) EXPECT_GT(crack.vertices.size(), 0u) << crack.name;
    }
    EXPECT_LT(lowTriangles * 2, fullTriangles) << lowTriangles << " of " << fullTriangles;
}

// Range leaves out its end value, hence the + 1 to include SpiderBlack.
INSTANTIATE_TEST_SUITE_P(Skins, SkinOnRig, ::testing::Range(0, int(TypeSkin::SpiderBlack) + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return test::ParamName(EnumName(TypeSkin(info.param)));
                         });

}  // namespace
}  // namespace rd
