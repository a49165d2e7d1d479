// Drawing level pieces: a run that shows nothing draws each piece as any run does and leaves
// out the scenery that could only ever be seen.
#include <gtest/gtest.h>

#include "level/LevelPrimitive.h"
#include "level/LevelVisuals.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

namespace rd {
namespace {

struct Piece {
    const char* material;
    Vector3 size;
    PrimitiveShape shape = PrimitiveShape::Box;
};

void PrintTo(const Piece& p, std::ostream* out) {
    *out << p.material;
}

class LevelScenery : public test::EngineFixture, public ::testing::WithParamInterface<Piece> {
protected:
    GameObject* Build(bool showsNothing) {
        engine->GetModule<RenderModule>().nothingShown = showsNothing;
        GameObject* go = GameObject::Create(GetParam().material);
        auto* p = go->AddComponent<LevelPrimitive>();
        p->material = GetParam().material;
        p->size = GetParam().size;
        p->shape = GetParam().shape;
        p->isStatic = false;
        LevelVisuals::AddRenderer(*go, *p);
        return go;
    }
};

TEST_P(LevelScenery, IsLeftOutOfARunThatShowsNothingWhichDrawsThePieceAlike) {
    GameObject* shown = Build(false);
    GameObject* unseen = Build(true);
    EXPECT_GT(shown->transform().childCount(), 0) << "the case has scenery";
    EXPECT_EQ(unseen->transform().childCount(), 0);
    auto* a = shown->GetComponent<MeshRenderer>();
    auto* b = unseen->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a && b && a->drawMesh() && b->drawMesh());
    EXPECT_EQ(a->drawMesh()->vertices, b->drawMesh()->vertices);
    EXPECT_EQ(a->drawMesh()->bounds().extents, b->drawMesh()->bounds().extents);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
}

INSTANTIATE_TEST_SUITE_P(Materials, LevelScenery,
                         ::testing::Values(Piece{"Facade", {8, 12, 6}}, Piece{"FacadeBlue", {6, 9, 6}},
                                           Piece{"Trunk", {0.4f, 3, 0.4f}, PrimitiveShape::Cylinder},
                                           Piece{"Steel", {1, 30, 1}}, Piece{"Paint", {1.8f, 0.8f, 4}},
                                           Piece{"Asphalt", {6, 0.2f, 40}}),
                         [](const ::testing::TestParamInfo<Piece>& info) {
                             return test::ParamName(info.param.material);
                         });

}  // namespace
}  // namespace rd
