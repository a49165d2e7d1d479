#pragma once
// The preview character of the shop and the best deal: a dressed model standing far below the
// level, out of the main camera's reach, filmed by its own camera into a texture that the
// screens show (UIPreviewScreen).
#include "scenes/GameData.h"

namespace rd {
class Camera;
class PlayerPreview;
class Transform;
}  // namespace rd

namespace rd::SceneBuilders {

/// The character with its PlayerPreview, and its camera (inactive until a screen shows it).
PlayerPreview* BuildPlayerPreview(const GameData& data, Camera*& camera);
/// Hands `camera` to every UIPreviewScreen under `canvas`.
void ConnectPreviewScreens(Transform& canvas, Camera* camera);

}  // namespace rd::SceneBuilders
