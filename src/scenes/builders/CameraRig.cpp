#include "scenes/builders/CameraRig.h"

#include <memory>

#include "camera/CameraManager.h"
#include "camera/CameraXRayUI.h"
#include "camera/CutoutObject.h"
#include "camera/DetectObjectHide.h"
#include "camera/VirtualCameraShake.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "level/LayerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Skybox.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "player/CharacterVisuals.h"
#include "player/PlayerBonusLevel.h"
#include "player/PlayerController.h"
#include "player/RagdollControl.h"

namespace rd::SceneBuilders {
namespace {

// Environment layers when the level sets none (level geometry is on layer 6).
constexpr uint32_t kDefaultEnvironment = 1u << 6;

// Points the cameras and occluder checks at the characters once the scenes are in.
class CameraRigBinding : public Behaviour {
public:
    Ref<CameraManager> manager;
    Ref<DetectObjectHide> detect;
    Ref<CutoutObject> cutout;
    Ref<VirtualCamera> lobby;

    // The lobby of a normal level shows the character from the front, close; the follow camera
    // takes over (blending) once play starts.
    void LateUpdate() override {
        VirtualCamera* cam = lobby.get();
        GameMaster* master = GameMaster::I();
        GamePlayController* flow = GamePlayController::I();
        if (!cam) return;
        bool wanted =
            master && flow && !flow->IsLevelBonus() && master->TypeStateGame() == TypeStateGame::Lobby;
        if (cam->gameObject().activeSelf() != wanted) cam->gameObject().SetActive(wanted);
    }

    void Start() override {
        CameraManager* m = manager.get();
        GamePlayController* flow = GamePlayController::I();
        if (!m || !flow) return;
        if (PlayerController* player = flow->PlayerController()) {
            auto* ragdoll = player->gameObject().GetComponentInChildren<RagdollControl>(true);
            Transform* root = ragdoll && ragdoll->RootIK() ? ragdoll->RootIK() : &player->transform();
            m->MainCam()->SetFollow(root);
            m->MainCam()->SetLookAt(root);
            if (DetectObjectHide* d = detect.get()) d->_target = root;
            if (CutoutObject* c = cutout.get()) c->targetObject = root;
            if (VirtualCamera* l = lobby.get()) {
                l->SetFollow(root);
                l->SetLookAt(root);
            }
        }
        if (PlayerBonusLevel* bonus = flow->_playerBonusLevel.get()) {
            auto* ragdoll = bonus->gameObject().GetComponentInChildren<RagdollControl>(true);
            Transform* root = ragdoll && ragdoll->RootIK() ? ragdoll->RootIK() : &bonus->transform();
            m->CamLevelBonus()->SetFollow(root);
            m->CamLevelBonus()->SetLookAt(root);
        }
        uint32_t environment = LayerManager::I() && LayerManager::I()->Enviroment()
                                   ? LayerManager::I()->Enviroment()
                                   : kDefaultEnvironment;
        if (DetectObjectHide* d = detect.get()) d->_layerCheck = environment;
        if (CutoutObject* c = cutout.get()) c->wallMask = environment;
        if (CameraXRayUI* xray = m->CameraXRay())
            if (Camera* surface = xray->_surfaceCamera.get()) surface->cullingMask = environment;
    }
};

VirtualCamera* MakeVirtualCamera(const char* name, Transform* parent, int priority, Vector3 offset,
                                 Vector3 damping, float fov) {
    GameObject* go = GameObject::Create(name, parent);
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->followOffset = offset;
    v->damping = damping;
    v->fieldOfView = fov;
    go->SetActive(false);
    return v;
}

}  // namespace

CameraManager* BuildCameraRig() {
    GameObject* root = GameObject::Create("CameraManager");
    auto* cameras = root->AddComponent<CameraManager>();
    cameras->m_IsNeedDestroy = true;
    Transform* rt = &root->transform();

    // The real camera: where the brain shows the live virtual camera.
    GameObject* mainGo = GameObject::Create("Main Camera", rt);
    mainGo->SetTag("MainCamera");
    mainGo->transform().SetPosition({0, 72, -10});
    mainGo->transform().LookAt({0, 66, 2});
    auto* camera = mainGo->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.2f;
    camera->farClipPlane = 400;
    camera->cullingMask = ~(1u << CharacterVisuals::kXRayLayer);
    auto* brain = mainGo->AddComponent<CameraBrain>();
    brain->blendTime = 0.5f;
    // Empty: the camera draws the level's own sky (RenderSettings::skybox).
    mainGo->AddComponent<Skybox>();
    mainGo->AddComponent<AudioListener>();
    auto* detect = mainGo->AddComponent<DetectObjectHide>();
    auto* cutout = mainGo->AddComponent<CutoutObject>();
    cameras->_brain = brain;

    // Follow: high, behind and well to the side, clear of the stepped walls under the platform,
    // close enough that the character reads at about a seventh of the screen height, looking
    // down on the steps it is about to meet. Joystick up (+z) stays up on the screen.
    cameras->_mainCam = MakeVirtualCamera("MainCam", rt, 10, {7.0f, 7.5f, -4.0f}, {0.25f, 0.15f, 0.25f}, 60);
    // The break: from the open side in front of the wall (no steering then), far enough for the
    // whole body and the surface it hit, also across the narrow width of a tall screen.
    cameras->_xRayCam = MakeVirtualCamera("XRayCam", rt, 20, {2.6f, 3.0f, 6.2f}, {0.45f, 0.45f, 0.45f}, 45);
    cameras->_xRayCam->gameObject().AddComponent<VirtualCameraShake>();
    cameras->_camLevelBonus =
        MakeVirtualCamera("CamLevelBonus", rt, 10, {0, 4.0f, -12.0f}, {0.3f, 0.3f, 0.15f}, 60);

    // The x-ray overlay camera: draws only the x-ray layer into the HUD's frame.
    GameObject* xrayGo = GameObject::Create("CameraXRay", rt);
    auto* xrayCamera = xrayGo->AddComponent<Camera>();
    xrayCamera->fieldOfView = 50;
    xrayCamera->nearClipPlane = 0.05f;
    xrayCamera->farClipPlane = 30;
    xrayCamera->clearFlags = CameraClearFlags::SolidColor;
    // Clear, so the inset lays the skeleton over the surface picture below it.
    xrayCamera->backgroundColor = Color(0, 0, 0, 0);
    xrayCamera->cullingMask = 1u << CharacterVisuals::kXRayLayer;
    xrayCamera->renderShadows = false;
    xrayCamera->depth = -1;
    // Both pictures share one texture, side by side: the two cameras draw into one target one
    // after the other, which a software rasteriser renders as one batch of work. Drawn only while
    // the inset shows it, at the inset's size on screen.
    auto inset = std::make_shared<RenderTexture>(640, 444);
    xrayCamera->targetTexture = inset;
    xrayCamera->rect = {0.5f, 0, 0.5f, 1};
    xrayCamera->drawWhenShown = true;
    // The level from the same spot into its own picture, which the inset tints x-ray blue so the
    // surface the bone hit shows without drowning the skeleton. Its mask is set once the
    // scenes are in.
    GameObject* surfaceGo = GameObject::Create("CameraXRaySurface", &xrayGo->transform());
    auto* surfaceCamera = surfaceGo->AddComponent<Camera>();
    surfaceCamera->fieldOfView = xrayCamera->fieldOfView;
    // Past whatever stands between the camera and the body, short of the surface it hit.
    surfaceCamera->nearClipPlane = 1.0f;
    surfaceCamera->farClipPlane = xrayCamera->farClipPlane;
    surfaceCamera->clearFlags = CameraClearFlags::SolidColor;
    surfaceCamera->backgroundColor = Color::Hex(0x2F6FB8);
    surfaceCamera->cullingMask = 0;
    surfaceCamera->renderShadows = false;
    surfaceCamera->depth = -2;
    surfaceCamera->targetTexture = inset;
    surfaceCamera->rect = {0, 0, 0.5f, 1};
    surfaceCamera->drawWhenShown = true;
    auto* xray = xrayGo->AddComponent<CameraXRayUI>();
    // The same side as the break view, close enough that the skeleton fills the inset.
    xray->_offset = {0.65f, 0.6f, 2.1f};
    xray->_speed = 10;
    xray->_surfaceCamera = surfaceCamera;
    xrayGo->SetActive(false);
    cameras->_cameraXRay = xray;

    // Lobby: in front of the character (it faces +z at the spawn), a little above and to the side.
    VirtualCamera* lobby = MakeVirtualCamera("LobbyCam", rt, 15, {1.6f, 1.2f, 5.6f}, {0.2f, 0.2f, 0.2f}, 40);

    auto* binding = root->AddComponent<CameraRigBinding>();
    binding->lobby = lobby;
    binding->manager = cameras;
    binding->detect = detect;
    binding->cutout = cutout;
    return cameras;
}

}  // namespace rd::SceneBuilders
