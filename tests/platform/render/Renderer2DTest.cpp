// The overlay's batch merging: the picture painted draw by draw after MergeBatches is the picture
// painted quad by quad in the order added, and layouts of repeated rows collapse to a draw a
// texture. Painting here is a small CPU raster: the quad on top of a pixel is the one drawn last.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Renderer2D.h"
#include "platform/render/Texture2D.h"
#include "support/ParamName.h"

namespace rd {
namespace {

constexpr int kSize = 64;

struct Quad {
    int x, y, w, h;
    int texture;    ///< index into the test's textures
    int clip = -1;  ///< index into the clip rectangles, -1 = none
};

struct Layout {
    std::string name;
    std::vector<Quad> quads;
    int expectedBatches;  ///< after merging; -1 = only the picture is checked
};

void PrintTo(const Layout& layout, std::ostream* os) {
    *os << layout.name;
}

const Vector4 kClips[] = {{0, 0, 32, 64}, {16, 8, 40, 40}};

// Which quad (its serial + 1, 0 = none) ends on top of each pixel, drawing batch by batch.
std::vector<int> Paint(const Renderer2D& overlay) {
    std::vector<int> picture(kSize * kSize, 0);
    const auto& v = overlay.vertices();
    for (const Renderer2D::Batch& b : overlay.batches()) {
        for (uint32_t q = b.firstQuad; q < b.firstQuad + b.quadCount; ++q) {
            Vector2 lo = v[q * 4].position, hi = v[q * 4 + 2].position;
            int serial = int(v[q * 4].color.r);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    float px = float(x) + 0.5f, py = float(y) + 0.5f;
                    if (px < lo.x || px > hi.x || py < lo.y || py > hi.y) continue;
                    if (b.clipped && (px < b.clip.x || px > b.clip.x + b.clip.z || py < b.clip.y ||
                                      py > b.clip.y + b.clip.w))
                        continue;
                    picture[size_t(y * kSize + x)] = serial + 1;
                }
        }
    }
    return picture;
}

class Renderer2DMergeTest : public ::testing::TestWithParam<Layout> {
protected:
    void Fill(Renderer2D& overlay, const Layout& layout) {
        for (int i = 0; i < 4; ++i) textures.push_back(std::make_shared<Texture2D>(1, 1));
        for (size_t i = 0; i < layout.quads.size(); ++i) {
            const Quad& q = layout.quads[i];
            const Vector4* clip = q.clip >= 0 ? &kClips[q.clip] : nullptr;
            overlay.AddRect(float(q.x), float(q.y), float(q.w), float(q.h), Color(float(i), 0, 0, 1),
                            textures[size_t(q.texture)].get(), Vector4(0, 0, 1, 1), clip);
        }
    }
    std::vector<std::shared_ptr<Texture2D>> textures;
};

TEST_P(Renderer2DMergeTest, MergingKeepsThePictureAndSavesDraws) {
    const Layout& layout = GetParam();
    Renderer2D asAdded, merged;
    Fill(asAdded, layout);
    Fill(merged, layout);
    merged.MergeBatches();
    EXPECT_EQ(Paint(merged), Paint(asAdded));
    EXPECT_EQ(merged.quadCount(), asAdded.quadCount());
    EXPECT_LE(merged.batches().size(), asAdded.batches().size());
    if (layout.expectedBatches >= 0) {
        EXPECT_EQ(int(merged.batches().size()), layout.expectedBatches);
    }
}

Layout Rows(int rows) {
    // A frame, an icon on it and a label on it, row after row.
    Layout l{"Rows" + std::to_string(rows), {}, 3};
    for (int r = 0; r < rows; ++r) {
        int y = r * 10;
        l.quads.push_back({0, y, 60, 9, 0});
        l.quads.push_back({2, y + 1, 7, 7, 1});
        l.quads.push_back({12, y + 2, 40, 5, 2});
    }
    return l;
}

Layout StackedCards() {
    // Each card overlaps the one before: nothing may move past the card above it.
    Layout l{"StackedCards", {}, -1};
    for (int c = 0; c < 5; ++c) {
        l.quads.push_back({c * 6, c * 6, 30, 30, 0});
        l.quads.push_back({c * 6 + 4, c * 6 + 4, 20, 8, 1});
    }
    return l;
}

Layout Random(unsigned seed) {
    std::mt19937 rng(seed);
    Layout l{"Random" + std::to_string(seed), {}, -1};
    for (int i = 0; i < 120; ++i) {
        int x = int(rng() % 56), y = int(rng() % 56);
        int clip = rng() % 5 == 0 ? int(rng() % 2) : -1;
        l.quads.push_back({x, y, 1 + int(rng() % 12), 1 + int(rng() % 12), int(rng() % 4), clip});
    }
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Renderer2DMergeTest,
    ::testing::Values(Rows(6), StackedCards(),
                      Layout{"SameSpotAlternating",
                             {{8, 8, 20, 20, 0}, {8, 8, 20, 20, 1}, {8, 8, 20, 20, 0}, {8, 8, 20, 20, 1}},
                             4},
                      Layout{
                          "ClippedRowsStayApartFromUnclipped",
                          {{0, 0, 30, 5, 0, 0}, {0, 10, 30, 5, 1}, {0, 20, 30, 5, 0, 0}, {0, 30, 30, 5, 1}},
                          2},
                      Random(1), Random(2), Random(3)),
    [](const ::testing::TestParamInfo<Layout>& info) { return test::ParamName(info.param.name); });

}  // namespace
}  // namespace rd
