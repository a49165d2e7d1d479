/*
 * Checks colour and fill tweens on a single image that starts out opaque black. Each test starts
 * linear tweens of one second, runs frames of 1/60 s and compares the image with the value worked
 * out for that moment. Linear easing keeps the sums simple: 30 frames are half the way.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UITweens.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class UITweensTest : public test::EngineFixture {
protected:
    Image* image = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        image = GameObject::Create("image")->AddComponent<Image>();
        image->SetColor(Color::Black());
    }
    void ExpectColor(const Color& expected) {
        const Color& c = image->color();
        EXPECT_NEAR(c.r, expected.r, 1e-4);
        EXPECT_NEAR(c.g, expected.g, 1e-4);
        EXPECT_NEAR(c.b, expected.b, 1e-4);
        EXPECT_NEAR(c.a, expected.a, 1e-4);
    }
};

TEST_F(UITweensTest, BlendableColourTweensOfOneGraphicAddUp) {
    // From black, red gains 1 and blue gains 1 over the second, so half way each stands at 0.5;
    // neither tween overwrites the other's share.
    Tweens::DOBlendableColor(*image, Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
    Tweens::DOBlendableColor(*image, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    RunFrames(30);
    ExpectColor(Color(0.5f, 0, 0.5f, 1));
    RunFrames(30);
    ExpectColor(Color(1, 0, 1, 1));
}

TEST_F(UITweensTest, BlendableColourAddsToChangesMadeMeanwhile) {
    Tweens::DOBlendableColor(*image, Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
    RunFrames(30);
    // Keeps the red reached so far and raises green from outside; the second half must add only
    // the remaining red and leave green at 0.25.
    image->SetColor(Color(image->color().r, 0.25f, 0, 1));
    RunFrames(30);
    ExpectColor(Color(1, 0.25f, 0, 1));
}

TEST_F(UITweensTest, PlainColourTweenSetsTheColour) {
    Tweens::DOColor(*image, Color(1, 1, 1, 1), 1.0f).SetEase(Ease::Linear);
    RunFrames(30);
    ExpectColor(Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(UITweensTest, FillAmountTweenStopsWithItsImage) {
    image->SetFillAmount(0);
    Tween t = Tweens::DOFillAmount(*image, 1.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(15);
    EXPECT_NEAR(image->fillAmount(), 0.25f, 1e-4);
    // Killing by target reports how many tweens ended, and the handle kept in t must notice it.
    EXPECT_EQ(TweenManager::I().Kill(image), 1);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace rd
