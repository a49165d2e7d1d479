/*
 * Builds the skeleton pictures from a single distance field that can yield the whole figure, a
 * group of bones or one limb segment. Each registered maker passes its part to a shared painting
 * routine, which outlines and shades that field and returns a named sprite. Bone positions are
 * fixed in the figure's own coordinates and are never recentred for a part, which is what lets
 * separate pictures line up when stacked.
 */
#include "ui/art/SkeletonArt.h"

#include "platform/ui/Sprites.h"
#include "ui/art/ArtShapes.h"

namespace rd::art {
namespace {

// One figure in a 1 × 2 box (256 × 512 px); the parts overlay exactly.

enum class SkeletonPart {
    // Full matches every test in the field; Arms and Legs take both sides and both segments, while
    // the last eight pick a single segment each.
    Full,
    Skull,
    Ribs,
    Pelvis,
    Arms,
    Legs,
    ArmLeft1,
    ArmLeft2,
    ArmRight1,
    ArmRight2,
    LegLeft1,
    LegLeft2,
    LegRight1,
    LegRight2
};

// Distance from p to the chosen part, joined shape by shape; the huge starting value loses to the
// first shape added.
float SkeletonSdf(V2 p, SkeletonPart part) {
    auto want = [&](SkeletonPart x) { return part == SkeletonPart::Full || part == x; };
    float d = 1e9f;
    if (want(SkeletonPart::Skull)) d = Union(d, SkullSdf(p, V2(0.5f, 1.74f), 0.36f));
    if (want(SkeletonPart::Ribs)) {
        float spine = sdSegment(p, V2(0.5f, 1.58f), V2(0.5f, 1.12f), 0.028f);
        float ribs = sdRoundBox(p, V2(0.5f, 1.585f), V2(0.17f, 0.025f), 0.02f);
        for (int i = 0; i < 4; ++i) {
            // The arcs share one radius and get lower and shorter: the first peaks at y 1.50 and
            // spans about 0.61 rad to either side, the last peaks at 1.245 and spans about 0.42.
            float y = 1.50f - float(i) * 0.085f;
            float half = 0.19f - float(i) * 0.02f;
            ribs = Union(ribs, sdArc(p, V2(0.5f, y - 0.30f), 0.30f, Mathf::PI / 2 - half * 3.2f,
                                     Mathf::PI / 2 + half * 3.2f, 0.022f));
        }
        d = Union(d, Union(spine, ribs));
    }
    if (want(SkeletonPart::Pelvis)) {
        float wings = Union(sdCircle(p, V2(0.41f, 1.04f), 0.085f), sdCircle(p, V2(0.59f, 1.04f), 0.085f));
        float body = sdRoundBox(p, V2(0.5f, 0.99f), V2(0.12f, 0.05f), 0.04f);
        // The hole is cut before the pelvis joins the rest, so it can't bite into other bones.
        d = Union(d, Cut(Union(wings, body), sdCircle(p, V2(0.5f, 0.97f), 0.035f)));
    }
    // Limb segments: _1 the upper bone, _2 the lower with the hand or foot; left is the viewer's left.
    bool arms = want(SkeletonPart::Arms);
    bool legs = want(SkeletonPart::Legs);
    // Both sides come from one set of numbers mirrored around x = 0.5: the shoulder lands at 0.3
    // for s = -1 and at 0.7 for s = 1.
    for (float s : {-1.0f, 1.0f}) {
        bool left = s < 0;
        V2 shoulder(0.5f + s * 0.2f, 1.55f), elbow(0.5f + s * 0.27f, 1.25f), wrist(0.5f + s * 0.31f, 0.95f);
        if (arms || part == (left ? SkeletonPart::ArmLeft1 : SkeletonPart::ArmRight1))
            d = Union(d, BoneSdf(p, shoulder, elbow, 0.022f));
        if (arms || part == (left ? SkeletonPart::ArmLeft2 : SkeletonPart::ArmRight2)) {
            // The lower bone starts 0.04 under the elbow, so the two bone ends sit one below the
            // other instead of on the same point; the knee does the same with 0.045.
            d = Union(d, BoneSdf(p, elbow + V2(s * 0.005f, -0.04f), wrist, 0.02f));
            d = Union(d, sdCircle(p, wrist + V2(s * 0.01f, -0.06f), 0.045f));
        }
        V2 hip(0.5f + s * 0.09f, 0.93f), knee(0.5f + s * 0.11f, 0.56f), ankle(0.5f + s * 0.12f, 0.18f);
        if (legs || part == (left ? SkeletonPart::LegLeft1 : SkeletonPart::LegRight1))
            d = Union(d, BoneSdf(p, hip, knee, 0.026f));
        if (legs || part == (left ? SkeletonPart::LegLeft2 : SkeletonPart::LegRight2)) {
            d = Union(d, BoneSdf(p, knee + V2(0, -0.045f), ankle, 0.024f));
            // The foot is shifted outward by s, so the toes point away from the body on both
            // sides.
            d = Union(d, sdRoundBox(p, ankle + V2(s * 0.04f, -0.075f), V2(0.065f, 0.03f), 0.025f));
        }
    }
    return d;
}

SpritePtr Skeleton(SkeletonPart part, const char* name) {
    // The canvas has the 1 × 2 proportions of the figure, 256 px to a unit, whatever the part.
    Painter P(256, 512);
    // The field is the costly part (the skeleton is the largest picture): evaluated once a pixel.
    P.FillOutlined([part](V2 p) { return SkeletonSdf(p, part); }, 0.018f, Solid(Color::Hex(0x2A2F45)),
                   Vertical(Color::White(), Color::Hex(0xDADFE8), 0.0f, 2.0f));
    return MakeSprite(P, name);
}

}  // namespace

// Nothing is painted here; each lambda draws its picture when it is called. The name appears
// twice, as the registry key and as the sprite's own name, so change both together.
void AddSkeletonMakers() {
    Sprites::AddMaker("skeleton_full", [] { return Skeleton(SkeletonPart::Full, "skeleton_full"); });
    Sprites::AddMaker("skeleton_skull", [] { return Skeleton(SkeletonPart::Skull, "skeleton_skull"); });
    Sprites::AddMaker("skeleton_ribs", [] { return Skeleton(SkeletonPart::Ribs, "skeleton_ribs"); });
    Sprites::AddMaker("skeleton_pelvis", [] { return Skeleton(SkeletonPart::Pelvis, "skeleton_pelvis"); });
    Sprites::AddMaker("skeleton_arms", [] { return Skeleton(SkeletonPart::Arms, "skeleton_arms"); });
    Sprites::AddMaker("skeleton_legs", [] { return Skeleton(SkeletonPart::Legs, "skeleton_legs"); });
    // The names say hand where the enumerators say Arm, but the 1 and 2 suffixes agree.
    Sprites::AddMaker("skeleton_hand_left_1",
                      [] { return Skeleton(SkeletonPart::ArmLeft1, "skeleton_hand_left_1"); });
    Sprites::AddMaker("skeleton_hand_left_2",
                      [] { return Skeleton(SkeletonPart::ArmLeft2, "skeleton_hand_left_2"); });
    Sprites::AddMaker("skeleton_hand_right_1",
                      [] { return Skeleton(SkeletonPart::ArmRight1, "skeleton_hand_right_1"); });
    Sprites::AddMaker("skeleton_hand_right_2",
                      [] { return Skeleton(SkeletonPart::ArmRight2, "skeleton_hand_right_2"); });
    Sprites::AddMaker("skeleton_leg_left_1",
                      [] { return Skeleton(SkeletonPart::LegLeft1, "skeleton_leg_left_1"); });
    Sprites::AddMaker("skeleton_leg_left_2",
                      [] { return Skeleton(SkeletonPart::LegLeft2, "skeleton_leg_left_2"); });
    Sprites::AddMaker("skeleton_leg_right_1",
                      [] { return Skeleton(SkeletonPart::LegRight1, "skeleton_leg_right_1"); });
    Sprites::AddMaker("skeleton_leg_right_2",
                      [] { return Skeleton(SkeletonPart::LegRight2, "skeleton_leg_right_2"); });
}

}  // namespace rd::art
