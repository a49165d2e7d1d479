#pragma once
namespace rd {
class CameraManager;
}

namespace rd::SceneBuilders {

/// The gameplay scene's camera rig: the real camera with its brain, sky and occluder checks,
/// the three virtual cameras (inactive until the flow switches them on) and the x-ray camera.
/// Targets are bound at the first frame, once the characters exist.
CameraManager* BuildCameraRig();

}  // namespace rd::SceneBuilders
