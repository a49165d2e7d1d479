#include "scenes/builders/PreviewCharacter.h"

#include <memory>

#include "meta/PlayerPreview.h"
#include "meta/PlayerSkin.h"
#include "meta/UIPreviewScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "player/CharacterRig.h"
#include "player/CharacterVisuals.h"
#include "player/RagdollControl.h"

namespace rd::SceneBuilders {
namespace {

// Beyond the main camera's far plane from anywhere in a level.
const Vector3 kStage{0, -800, 0};

}  // namespace

PlayerPreview* BuildPlayerPreview(const GameData& data, Camera*& camera) {
    GameObject* go = GameObject::Create("PlayerPreview");
    go->transform().SetPosition(kStage);
    // Facing the camera, turned a little for depth.
    go->transform().SetEulerAngles({0, 160, 0});
    RagdollControl* ragdoll = CharacterRig::BuildModel(*go, data.character, false);
    GameObject& model = ragdoll->gameObject();
    CharacterVisuals::Build(model, data.skinLooks);
    // It only poses and cheers: no bodies in the physics world, which stays as the level made it.
    for (Joint* j : model.GetComponentsInChildren<Joint>(true)) Destroy(j);
    for (Collider* c : model.GetComponentsInChildren<Collider>(true)) Destroy(c);
    for (Rigidbody* b : model.GetComponentsInChildren<Rigidbody>(true)) Destroy(b);
    Destroy(ragdoll);
    auto* preview = go->AddComponent<PlayerPreview>();
    preview->_animator = model.GetComponent<Animator>();
    preview->_playerSkin = model.GetComponent<PlayerSkin>();

    GameObject* cameraGo = GameObject::Create("PreviewCamera");
    // The whole figure with its tallest hat, and room for a cheer's jump.
    cameraGo->transform().SetPosition(kStage + Vector3(0, 1.1f, -3.9f));
    cameraGo->transform().LookAt(kStage + Vector3(0, 1.05f, 0));
    camera = cameraGo->AddComponent<Camera>();
    camera->fieldOfView = 34;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 20;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 0);
    camera->cullingMask = ~(1u << CharacterVisuals::kXRayLayer);
    camera->renderShadows = false;
    camera->depth = -2;
    camera->targetTexture = std::make_shared<RenderTexture>(480, 640);
    cameraGo->SetActive(false);
    return preview;
}

void ConnectPreviewScreens(Transform& canvas, Camera* camera) {
    for (UIPreviewScreen* screen : canvas.gameObject().GetComponentsInChildren<UIPreviewScreen>(true))
        screen->_camera = camera;
}

}  // namespace rd::SceneBuilders
