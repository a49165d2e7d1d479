/*
 * Pins down where a Material's values come from: what was set on it, else the shader's default,
 * else zero or null. The parameterised test and the plain ones build materials by shader name
 * alone and need no engine. The last test uses the engine fixture because it hangs renderers on
 * game objects, to show when a shared material is copied and which renderer sees the copy.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

struct DefaultCase {
    const char* shader;
    const char* property;
    float expected;
};

class MaterialDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(MaterialDefaultTest, NewMaterialReadsTheShaderDefault) {
    Material m(GetParam().shader);
    EXPECT_EQ(m.shader()->name(), GetParam().shader);
    EXPECT_FLOAT_EQ(m.GetFloat(GetParam().property), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Shaders, MaterialDefaultTest,
                         ::testing::Values(DefaultCase{"Ragdrop/BoneSkin", "_Fill", 0.0f},
                                           DefaultCase{"Ragdrop/CutoutWall", "_CutoutSize", 0.0f},
                                           DefaultCase{"Ragdrop/CutoutWall", "_FalloffSize", 0.05f},
                                           DefaultCase{"Ragdrop/Lit", "_Glossiness", 0.2f},
                                           DefaultCase{"Ragdrop/Lit", "_Fill", 0.0f}),
                         [](const auto& info) {
                             // Test names may not hold a slash, so the 8 characters of "Ragdrop/"
                             // are cut: "Ragdrop/Lit" with "_Fill" gives "Lit_Fill", then
                             // "LitFill". The property is part of the name because two of the
                             // shaders appear twice and names must differ.
                             std::string n = std::string(info.param.shader).substr(8) + info.param.property;
                             std::erase(n, '_');
                             return n;
                         });

TEST(MaterialTest, ColourDefaultsToWhiteAndUnknownValuesToZero) {
    Material m("Ragdrop/Lit");
    EXPECT_EQ(m.color(), Color::White());
    // Lit has no such property: reading it gives zero instead of failing.
    EXPECT_EQ(m.GetVector("_CutoutPos"), Vector4(0));
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    EXPECT_FALSE(m.HasProperty("_CutoutPos"));
}

TEST(MaterialTest, SetValuesReadBackAndUnknownShaderNamesFallBackToLit) {
    Material m("No/Such");
    EXPECT_EQ(m.shader()->kind(), ShaderKind::Lit);
    // A value is kept and read back even though Lit does not declare this property.
    m.SetVector("_CutoutPos", {0.4f, 0.9f, 0, 0});
    m.SetColor("_Color", Color::Hex(0x336699));
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.GetVector("_CutoutPos"), Vector4(0.4f, 0.9f, 0, 0));
    EXPECT_EQ(m.color(), Color::Hex(0x336699));
    EXPECT_EQ(m.GetTexture("_MainTex"), tex.get());
}

TEST(MaterialTest, TransparentShadersSortAfterOpaqueOnes) {
    EXPECT_LT(Material("Ragdrop/Lit").renderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(Material("Ragdrop/XRay").renderQueue(), RenderQueue::Transparent);
    Material m("Ragdrop/Lit");
    // A queue set on the material wins over the one its shader gives.
    m.SetRenderQueue(3100);
    EXPECT_EQ(m.renderQueue(), 3100);
}

class MaterialInstanceTest : public test::EngineFixture {};

TEST_F(MaterialInstanceTest, RendererMaterialIsAPrivateCopyOfTheSharedOne) {
    auto shared = std::make_shared<Material>("Ragdrop/BoneSkin");
    shared->SetFloat("_Fill", 0.25f);
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(Primitives::Box(), shared);
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(Primitives::Box(), shared);

    // The first call to material() makes the copy and puts it in the renderer's shared slot, so
    // sharedMaterial() returns the copy from then on.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    EXPECT_FLOAT_EQ(own->GetFloat("_Fill"), 0.25f);  // starts as a copy
    own->SetFloat("_Fill", 0.9f);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(a->sharedMaterial().get(), own);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Fill"), 0.25f);
    // The other renderer still holds the original, untouched by the change to the copy.
    EXPECT_EQ(b->sharedMaterial(), shared);
}

}  // namespace
}  // namespace rd
