#include "camera/CameraManager.h"
#include "core/GameCheat.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "core/GamePlayManager.h"
#include "core/HapticManager.h"
#include "level/Tag.h"
#include "meta/PanelBestDeal.h"
#include "meta/PanelDailyReward.h"
#include "meta/PanelGameWin.h"
#include "meta/PanelGameWinBonus.h"
#include "meta/PanelLeaderBoard.h"
#include "meta/PanelShop.h"
#include "meta/PanelSpin.h"
#include "meta/PlayerPreview.h"
#include "platform/core/Asset.h"
#include "level/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CharacterRig.h"
#include "player/CharacterVisuals.h"
#include "player/EmergencyService.h"
#include "player/GameConfig.h"
#include "player/PlayerBone.h"
#include "player/PlayerBonusLevel.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/RagdollControl.h"
#include "pooling/EffectManager.h"
#include "scenes/VoidEventChannelSO.h"
#include "scenes/builders/SceneBuilders.h"
#include "services/PanelRateUs.h"
#include "ui/PanelHome.h"
#include "ui/PanelHomeBonus.h"
#include "ui/PanelInGame.h"
#include "ui/PanelPause.h"
#include "ui/PanelSetting.h"
#include "ui/UIBoneStatus.h"
#include "ui/UIFade.h"
#include "ui/UIManager.h"
#include "ui/UIMove.h"
#include "ui/UIProgressBar.h"
#include "ui/UIScale.h"

namespace rd::SceneBuilders {
namespace {

GameObject* UIObject(const std::string& name, Transform* parent, Vector2 anchor = {0.5f, 0.5f},
                     Vector2 position = {0, 0}, Vector2 size = {200, 100}) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    go->rectTransform<RectTransform>()->Place(anchor, position, size);
    return go;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, float fontSize, Vector2 position) {
    GameObject* go = UIObject(name, parent, {0.5f, 0.5f}, position, {900, fontSize * 1.6f});
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    return label;
}

/// A panel object (inactive until shown) with its animated parts from ui.json.
template <class P>
P* MakePanel(Transform* canvas, const GameData& data) {
    std::string name = ClassNameOf<P>();
    GameObject* go = GameObject::Create<RectTransform>(name, canvas);
    go->rectTransform<RectTransform>()->Stretch();
    P* panel = go->AddComponent<P>();
    auto it = data.panelParts.find(name);
    if (it != data.panelParts.end()) {
        for (const PanelPartData& part : it->second) {
            GameObject* partGo = UIObject(part.name, &go->transform(), {0.5f, 0.5f}, {0, 0}, {1080, 400});
            UIElementAnim* anim = nullptr;
            switch (part.kind) {
                case PanelPartData::Kind::Fade: {
                    partGo->AddComponent<Image>()->SetColor(part.hideColor);
                    auto* fade = partGo->AddComponent<UIFade>();
                    fade->_hideValue = part.hideColor;
                    fade->_showValue = part.showColor;
                    fade->_ease = part.ease;
                    anim = fade;
                    break;
                }
                case PanelPartData::Kind::Move: {
                    auto* move = partGo->AddComponent<UIMove>();
                    move->_hidePos = part.hideValue;
                    move->_showPos = part.showValue;
                    move->_ease = part.ease;
                    partGo->rectTransform<RectTransform>()->SetAnchoredPosition3D(part.showValue);
                    anim = move;
                    break;
                }
                case PanelPartData::Kind::Scale: {
                    auto* scale = partGo->AddComponent<UIScale>();
                    scale->_hidePos = part.hideValue;
                    scale->_showPos = part.showValue;
                    scale->_easeShow = part.ease;
                    scale->_easeHide = part.easeHide;
                    anim = scale;
                    break;
                }
            }
            anim->_durationShow = part.durationShow;
            anim->_durationHide = part.durationHide;
            panel->m_elementAnims.push_back(anim);
        }
    }
    go->SetActive(false);
    return panel;
}

void BuildInGame(PanelInGame* panel) {
    Transform* root = &panel->transform();
    GameObject* bones = UIObject("BoneStatus", root, {0.1f, 0.6f}, {0, 0}, {160, 400});
    auto* status = bones->AddComponent<UIBoneStatus>();
    GameObject** parts[] = {&status->_skullBreak, &status->_pevisBreak, &status->_handBreak, &status->_hipBreak,
                            &status->_legBreak};
    const char* names[] = {"SkullBreak", "PevisBreak", "HandBreak", "HipBreak", "LegBreak"};
    for (int i = 0; i < 5; ++i) {
        GameObject* part = UIObject(names[i], &bones->transform());
        part->AddComponent<Image>()->SetColor(Color::Hex(0xFF4040));
        part->SetActive(false);
        *parts[i] = part;
    }
    panel->_uiBoneStatus = status;

    GameObject* barGo = UIObject("ProgressBar", root, {0.92f, 0.5f}, {0, 0}, {40, 700});
    auto* bar = barGo->AddComponent<UIProgressBar>();
    GameObject* fill = UIObject("Fill", &barGo->transform(), {0.5f, 0.5f}, {0, 0}, {40, 700});
    bar->_fill = fill->AddComponent<Image>();
    bar->_fill->type = ImageType::Filled;
    bar->_fill->fillMethod = FillMethod::Vertical;
    bar->_fill->fillOrigin = 1;
    bar->_fill->SetFillAmount(0);
    GameObject* arrow = UIObject("Arrow", &barGo->transform(), {0.5f, 0.5f}, {-60, 300}, {80, 80});
    bar->_arrow = arrow->rectTransform<RectTransform>();
    bar->_imgChar = arrow->AddComponent<Image>();
    bar->_arrowRange = {300, -300};
    bar->_tmp = Label("Km", &barGo->transform(), "0m", 40, {0, -400});
    panel->_uIProgressBar = bar;

    // The joystick's touch area covers the lower part of the screen; the ring appears under the finger.
    panel->_joystick = UIObject("Joystick", root, {0.5f, 0.2f}, {0, 0}, {1080, 760});
    panel->_joystick->AddComponent<Image>()->SetColor(Color::Clear());
    auto* joystick = panel->_joystick->AddComponent<Joystick>();
    GameObject* ring = UIObject("Background", &panel->_joystick->transform(), {0.5f, 0.5f}, {0, 0}, {300, 300});
    ring->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.35f));
    GameObject* knob = UIObject("Handle", &ring->transform(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    knob->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.8f));
    joystick->background = ring->rectTransform<RectTransform>();
    joystick->handle = knob->rectTransform<RectTransform>();
    panel->_uiXRay = UIObject("XRay", root, {0.75f, 0.75f}, {0, 0}, {400, 400});
    panel->_uiXRay->AddComponent<Image>();
    panel->_uiXRay->SetActive(false);
    panel->_tmpStatusBreak = Label("StatusBreak", root, "", 80, {0, 400});
    panel->_tmpStatusBreak->gameObject().SetActive(false);
    GameObject* meter = UIObject("HeightMeter", root);
    panel->_deactiveInBonusLevels = {bones, barGo, meter};
}

GameObject* VirtualCamera(const char* name, Transform* parent, bool active) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(active);
    return go;
}

RagdollControl* Model(GameObject* character, const GameData& data, bool withBones) {
    RagdollControl* ragdoll = CharacterRig::BuildModel(*character, data.character, withBones);
    ragdoll->_layerCheck = data.environmentMask;
    CharacterVisuals::Build(ragdoll->gameObject());
    return ragdoll;
}

}  // namespace

void BuildGameplay(Scene&, const GameData& data) {
    GameLayers::Register(data.environmentMask);
    // Game flow; these live and die with the scene, so each load starts a fresh cycle.
    GameObject* masterGo = GameObject::Create("GameMaster");
    masterGo->AddComponent<GameMaster>()->m_IsNeedDestroy = true;
    auto* manager = masterGo->AddComponent<GamePlayManager>();
    manager->m_IsNeedDestroy = true;
    manager->_onGameReload = Assets::Get<VoidEventChannelSO>(kReloadGameChannel);
    manager->_onGameEnd = Assets::Get<VoidEventChannelSO>(kGameEndChannel);
    masterGo->AddComponent<GameCheat>();
    masterGo->AddComponent<HapticManager>()->m_IsNeedDestroy = true;

    GameObject* configGo = GameObject::Create("GameConfig");
    auto* config = configGo->AddComponent<GameConfig>();
    config->m_IsNeedDestroy = true;
    for (const auto& [bone, price] : data.bonePrices) config->_typeBoneIntDictionary.Set(bone, price);

    GameObject* effectsGo = GameObject::Create("EffectManager");
    auto* effects = effectsGo->AddComponent<EffectManager>();
    effects->m_IsNeedDestroy = true;
    for (const EffectData& e : data.effects) {
        std::string name(EnumName(e.type));
        Prefab prefab{name, [name](Transform* parent) { return GameObject::Create(name, parent); }};
        effects->_effects.push_back({name, e.type, prefab, e.countInit});
    }

    GameObject* camerasGo = GameObject::Create("CameraManager");
    auto* cameras = camerasGo->AddComponent<CameraManager>();
    cameras->m_IsNeedDestroy = true;
    cameras->_brain = VirtualCamera("Brain", &camerasGo->transform(), true);
    cameras->_mainCam = VirtualCamera("MainCam", &camerasGo->transform(), false);
    cameras->_xRayCam = VirtualCamera("XRayCam", &camerasGo->transform(), false);
    cameras->_cameraXRay = VirtualCamera("CameraXRay", &camerasGo->transform(), false);
    cameras->_camLevelBonus = VirtualCamera("CamLevelBonus", &camerasGo->transform(), false);

    // Characters.
    const CharacterData& ch = data.character;
    GameObject* playerGo = GameObject::Create("Player");
    playerGo->SetTag(Tag::Player);
    playerGo->SetLayer(GameLayers::Player);
    auto* walker = playerGo->AddComponent<CharacterController>();
    walker->SetHeight(ch.controllerHeight);
    walker->SetRadius(ch.controllerRadius);
    walker->SetCenter(Vector3(0, ch.controllerHeight * 0.5f, 0));
    walker->SetStepOffset(ch.stepOffset);
    walker->SetSlopeLimit(ch.slopeLimit);
    auto* player = playerGo->AddComponent<PlayerController>();
    player->_forceStartFall = ch.forceStartFall;
    player->_forceWhenCollision = ch.forceWhenCollision;
    auto* movement = playerGo->AddComponent<PlayerMovement>();
    movement->_playerController = player;
    movement->_speedMove = ch.speedMove;
    movement->_speedMoveFall = ch.speedMoveFall;
    movement->_speedChangeVelFall = ch.speedChangeVelFall;
    player->_animator = Model(playerGo, data, true)->GetComponent<Animator>();

    GameObject* bonusGo = GameObject::Create("PlayerBonusLevel");
    bonusGo->SetTag(Tag::Player);
    bonusGo->SetLayer(GameLayers::Player);
    bonusGo->transform().SetPosition(ch.bonusPosition);
    // A kinematic body with a trigger box: the character's own trigger entries (doors, finish).
    RigidbodyDef carrier;
    carrier.isKinematic = true;
    bonusGo->AddComponent<Rigidbody>(carrier);
    auto* sensor = bonusGo->AddComponent<BoxCollider>();
    sensor->SetIsTrigger(true);
    sensor->SetSize(Vector3(0.8f, 1.9f, 0.6f));
    sensor->SetCenter(Vector3(0, 0.95f, 0));
    auto* bonus = bonusGo->AddComponent<PlayerBonusLevel>();
    bonus->_ragdollControl = Model(bonusGo, data, false);
    bonus->_speedMoveVer = ch.speedMoveVer;
    bonus->_speedMoveHor = ch.speedMoveHor;
    bonus->_speedMoveUp = ch.speedMoveUp;
    bonus->_thresoldMoveUp = ch.thresoldMoveUp;
    bonus->_clampX = ch.clampX;
    bonusGo->SetActive(false);

    GameObject* emergencyGo = GameObject::Create("EmergencyService");
    auto* emergency = emergencyGo->AddComponent<EmergencyService>();
    emergencyGo->SetActive(false);

    GameObject* previewGo = GameObject::Create("PlayerPreview");
    auto* preview = previewGo->AddComponent<PlayerPreview>();

    GameObject* controllerGo = GameObject::Create("GamePlayController");
    auto* controller = controllerGo->AddComponent<GamePlayController>();
    controller->m_IsNeedDestroy = true;
    controller->_emergencyService = emergency;
    controller->_playerController = player;
    controller->_playerBonusLevel = bonus;
    controller->_playerPreview = preview;

    // Interface: every panel under the manager, all hidden.
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->rectTransform<RectTransform>()->SetRootSize({1080, 1920});
    canvas->AddComponent<Canvas>();
    Transform* root = &canvas->transform();
    auto* home = MakePanel<PanelHome>(root, data);
    home->_panelJoystick = UIObject("PanelJoystick", &home->transform(), {0.5f, 0.2f}, {0, 0}, {1080, 700});
    home->_panelJoystick->SetActive(false);
    MakePanel<PanelHomeBonus>(root, data);
    BuildInGame(MakePanel<PanelInGame>(root, data));
    MakePanel<PanelSetting>(root, data);
    MakePanel<PanelPause>(root, data);
    auto* win = MakePanel<PanelGameWin>(root, data);
    win->_btn_NoThanks = UIObject("NoThanks", &win->transform(), {0.5f, 0.2f});
    auto* winBonus = MakePanel<PanelGameWinBonus>(root, data);
    winBonus->_btn_NoThanks = UIObject("NoThanks", &winBonus->transform(), {0.5f, 0.2f});
    MakePanel<PanelSpin>(root, data);
    auto* daily = MakePanel<PanelDailyReward>(root, data);
    daily->_btnClaimX3 = UIObject("ClaimX3", &daily->transform(), {0.5f, 0.25f});
    daily->_btnNoThanks = UIObject("NoThanks", &daily->transform(), {0.5f, 0.15f});
    MakePanel<PanelShop>(root, data);
    MakePanel<PanelBestDeal>(root, data);
    MakePanel<PanelLeaderBoard>(root, data);
    auto* rate = MakePanel<PanelRateUs>(root, data);
    rate->_btnRateLater = UIObject("RateLater", &rate->transform(), {0.5f, 0.2f});
    // The manager last: it registers the panels that exist when it wakes.
    canvas->AddComponent<UIManager>()->m_IsNeedDestroy = true;
}

}  // namespace rd::SceneBuilders
