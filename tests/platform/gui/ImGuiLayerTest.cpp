/*
 * Checks that the ImGui layer can be called before Init, and that without a window it still runs
 * whole frames, where widgets work but report no clicks.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/gui/ImGuiLayer.h"

namespace rd {
namespace {

TEST(ImGuiLayer, CallsBeforeInitDoNothing) {
    ImGuiLayer layer;
    layer.NewFrame();
    layer.Render();
    EXPECT_FALSE(layer.initialized());
    EXPECT_FALSE(layer.inFrame());
    EXPECT_FALSE(layer.WantsPointer());
}

TEST(ImGuiLayer, WithoutAWindowImGuiRunsAndDrawsNothing) {
    ImGuiLayer layer;
    // Null handles select the headless mode, so only the size is real.
    ASSERT_TRUE(layer.Init(nullptr, nullptr, {540, 960}));
    EXPECT_TRUE(layer.headless());
    for (int frame = 0; frame < 3; ++frame) {
        layer.NewFrame();
        // An assertion, because ImGui::Begin may not be called outside a frame.
        ASSERT_TRUE(layer.inFrame());
        ImGui::Begin("Debug");
        EXPECT_FALSE(ImGui::Button("Promotion"));
        ImGui::Text("frame %d", frame);
        ImGui::End();
        layer.Render();
        EXPECT_FALSE(layer.inFrame());
    }
    EXPECT_FALSE(layer.WantsPointer());
    layer.Shutdown();
    EXPECT_FALSE(layer.initialized());
}

}  // namespace
}  // namespace rd
