#pragma once
// A scene in the game's look for the render demo and benchmarks: a tall platform with a capsule
// figure at its edge, boxes scattered below, a sky, fog, a shadowing sun, a dust burst and an
// x-ray inset drawn through the overlay.
namespace rd {

class Camera;
class GameObject;
class ParticleSystem;

struct DemoScene {
    GameObject* root = nullptr;
    Camera* camera = nullptr;
    ParticleSystem* dust = nullptr;
};

/// Builds into the running engine (which needs a RenderModule for the overlay inset).
/// `closeUp` frames the figure (cracked arm, the hole in the wall) instead of the whole tower.
DemoScene BuildDemoScene(int boxCount = 80, bool staticBatching = true, bool closeUp = false);

}  // namespace rd
