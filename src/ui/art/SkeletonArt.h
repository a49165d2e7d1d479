#pragma once
// The skeleton widget's pictures, all 256 × 512 and drawn over each other: skeleton_full,
// skeleton_skull, skeleton_ribs, skeleton_pelvis, skeleton_arms, skeleton_legs, and one per limb
// bone: skeleton_hand_left_1/_2, skeleton_hand_right_1/_2, skeleton_leg_left_1/_2,
// skeleton_leg_right_1/_2 (_1 the upper bone, _2 the lower with hand or foot; left is the
// viewer's left).

namespace rd::art {

void AddSkeletonMakers();

}  // namespace rd::art
