/*
 * Builds the gameplay scene's objects from the game data: flow managers, bone prices, effects,
 * camera rig, two characters, preview, then the canvas with its panels. References are wired by
 * plain field assignment, so what a component points at is mostly built before it. Links to the
 * scene loader run through channel assets looked up by key. Panels get their objects and animated
 * parts at once but stay inactive; their widgets come later from a stored builder, which keeps the
 * shared game data alive until then.
 */
#include <type_traits>

#include "base/VoidEventChannelSO.h"
#include "core/GameCheat.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "core/GamePlayManager.h"
#include "core/HapticManager.h"
#include "core/PauseController.h"
#include "level/GameLayers.h"
#include "level/Tag.h"
#include "meta/PanelBestDeal.h"
#include "meta/PanelDailyReward.h"
#include "meta/PanelGameWin.h"
#include "meta/PanelGameWinBonus.h"
#include "meta/PanelLeaderBoard.h"
#include "meta/PanelShop.h"
#include "meta/PanelSpin.h"
#include "meta/PlayerPreview.h"
#include "platform/anim/Animator.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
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
#include "pooling/EffectPrefabs.h"
#include "replay/PanelReplays.h"
#include "scenes/builders/CameraRig.h"
#include "scenes/builders/PreviewCharacter.h"
#include "scenes/builders/SceneBuilders.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "services/PanelRateUs.h"
#include "ui/KeyboardShortcuts.h"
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

/// A panel object (inactive until shown) with its animated parts from ui.json.
/// Parts cover the whole panel, so their widgets anchor to the screen's edges; a Fade part is
/// the panel's dimmed backdrop, which also keeps taps from the screens below.
template <class P>
P* MakePanel(Transform* canvas, const GameData& data) {
    // The class name serves twice: as the object's name and as the key into panelParts. Renaming a
    // panel class therefore detaches it from its parts in the data, and a panel without an entry
    // simply gets no animated parts.
    std::string name = ClassNameOf<P>();
    GameObject* go = GameObject::Create<RectTransform>(name, canvas);
    go->rectTransform<RectTransform>()->Stretch();
    P* panel = go->AddComponent<P>();
    auto it = data.panelParts.find(name);
    if (it != data.panelParts.end()) {
        for (const PanelPartData& part : it->second) {
            GameObject* partGo = GameObject::Create<RectTransform>(part.name, &go->transform());
            partGo->rectTransform<RectTransform>()->Stretch();
            UIElementAnim* anim = nullptr;
            // A case has to leave anim set, because the lines after the switch write through it
            // without a null check. A new part kind needs its own case here.
            switch (part.kind) {
                case PanelPartData::Kind::Fade: {
                    auto* dim = partGo->AddComponent<Image>();
                    // The backdrop starts in its hidden colour, so nothing flashes before the show
                    // animation runs.
                    dim->SetColor(part.hideColor);
                    dim->sprite = Sprites::Get("white");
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
                    // The part rests at its shown position, not the hidden one, so widgets laid
                    // out under it start from where they finally belong.
                    partGo->rectTransform<RectTransform>()->SetAnchoredPosition3D(part.showValue);
                    anim = move;
                    break;
                }
                case PanelPartData::Kind::Scale: {
                    auto* scale = partGo->AddComponent<UIScale>();
                    scale->_hidePos = part.hideValue;
                    scale->_showPos = part.showValue;
                    // Scale parts carry separate easings for showing and hiding; Fade and Move
                    // parts take one easing from the data.
                    scale->_easeShow = part.ease;
                    scale->_easeHide = part.easeHide;
                    anim = scale;
                    break;
                }
            }
            anim->_durationShow = part.durationShow;
            anim->_durationHide = part.durationHide;
            // Parts are listed in data order, which is also their sibling order under the panel.
            panel->m_elementAnims.push_back(anim);
        }
    }
    // Deactivated once its parts are attached; the pointer returned stays usable while the panel
    // is hidden.
    go->SetActive(false);
    return panel;
}

// Gives a character its ragdoll model and skin looks. The looks go on the ragdoll's own object,
// not on the character that carries the movement scripts. The player is built with bones, the
// bonus-level character without.
RagdollControl* Model(GameObject* character, const GameData& data, bool withBones) {
    RagdollControl* ragdoll = CharacterRig::BuildModel(*character, data.character, withBones);
    ragdoll->_layerCheck = data.environmentMask;
    CharacterVisuals::Build(ragdoll->gameObject(), data.skinLooks);
    return ragdoll;
}

}  // namespace

namespace ui {

// Finds a panel's animated part by name for the layouts. If the data has no such part, the panel's
// own transform is returned, so a layout still gets a valid parent; its widgets then sit directly
// on the panel and don't move with a part.
Transform* Part(PanelBase& panel, const char* name) {
    Transform* part = panel.transform().Find(name);
    return part ? part : &panel.transform();
}

}  // namespace ui

// Takes the data as a shared pointer by value because the panel builders run after this function
// has returned. The data reference below is for work done during the call; code that runs later
// must hold the pointer instead.
void BuildGameplay(Scene&, std::shared_ptr<const GameData> shared) {
    const GameData& data = *shared;
    GameLayers::Register(data.environmentMask);
    BuildMusicPlayer(data);
    // Game flow; these live and die with the scene, so each load starts a fresh cycle.
    GameObject* masterGo = GameObject::Create("GameMaster");
    masterGo->AddComponent<GameMaster>()->m_IsNeedDestroy = true;
    auto* manager = masterGo->AddComponent<GamePlayManager>();
    manager->m_IsNeedDestroy = true;
    masterGo->AddComponent<KeyboardShortcuts>();
    // After the shortcuts: in a frame where Escape taps Resume, the pause sees it resumed.
    masterGo->AddComponent<PauseController>()->m_IsNeedDestroy = true;
    // The reload channel is fetched by the same key that SceneLoader uses in the persistent
    // managers scene. That is how the two scenes meet without pointing at each other.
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
        // The braces fill the entry by position: name, type, prefab, starting count. Reordering
        // that struct's fields would change what lands where.
        effects->_effects.push_back(
            {std::string(EnumName(e.type)), e.type, MakeEffectPrefab(e.type), e.countInit});
    }

    // The characters don't exist yet. The rig finds them through GamePlayController when its
    // binding starts, so the controller and its two character fields must be set by the end of
    // this build; without a controller the binding returns early and the cameras get no target.
    BuildCameraRig();

    // Characters.
    const CharacterData& ch = data.character;
    GameObject* playerGo = GameObject::Create("Player");
    playerGo->SetTag(Tag::Player);
    playerGo->SetLayer(GameLayers::Player);
    auto* walker = playerGo->AddComponent<CharacterController>();
    walker->SetHeight(ch.controllerHeight);
    walker->SetRadius(ch.controllerRadius);
    // Half the height puts the bottom of the capsule at the object's origin, so positions refer to
    // the feet. A height of 1.8 gives a centre at 0.9 and a span from 0 to 1.8.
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
    // The animator is taken from the ragdoll's object, which Model returns, not from the player
    // object itself.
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
    // Half of the 1.9 height, so the box stands on the origin and reaches from 0 to 1.9, matching
    // the feet-at-origin rule of the player's capsule.
    sensor->SetCenter(Vector3(0, 0.95f, 0));
    auto* bonus = bonusGo->AddComponent<PlayerBonusLevel>();
    bonus->_ragdollControl = Model(bonusGo, data, false);
    bonus->_speedMoveVer = ch.speedMoveVer;
    bonus->_speedMoveHor = ch.speedMoveHor;
    bonus->_speedMoveUp = ch.speedMoveUp;
    bonus->_thresoldMoveUp = ch.thresoldMoveUp;
    bonus->_clampX = ch.clampX;
    // Of the two characters, the player starts active and this one inactive, so they don't both
    // act in a normal level.
    bonusGo->SetActive(false);

    GameObject* emergencyGo = GameObject::Create("EmergencyService");
    auto* emergency = emergencyGo->AddComponent<EmergencyService>();
    emergencyGo->SetActive(false);

    // Passed to BuildPlayerPreview, which can set it; the panel builders below use it to connect
    // their preview screens.
    Camera* previewCamera = nullptr;
    PlayerPreview* preview = BuildPlayerPreview(data, previewCamera);

    GameObject* controllerGo = GameObject::Create("GamePlayController");
    // Created after the player, the bonus character, the emergency service and the preview,
    // because it is handed pointers to all four. The camera binding later reads the characters
    // from here.
    auto* controller = controllerGo->AddComponent<GamePlayController>();
    controller->m_IsNeedDestroy = true;
    controller->_emergencyService = emergency;
    controller->_playerController = player;
    controller->_playerBonusLevel = bonus;
    controller->_playerPreview = preview;

    // Interface: every panel under the manager, all hidden, laid out from ui.json's style.
    GameObject* canvasGo = GameObject::Create<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>()->sortingOrder = 0;
    Transform* root = &canvasGo->transform();
    // Held as a Ref because the builders may run much later; the camera is resolved through get()
    // at that moment.
    Ref<Camera> previewCam = previewCamera;
    // Widgets are laid out when a panel is first shown or looked up: start-up builds only the
    // screens it shows. The panels and their animated parts exist from here on.
    auto lazy = [&](auto* panel, auto layout) {
        // The captures are copies on purpose. The outer lambda's references, such as data, end
        // with BuildGameplay, while this builder is kept by the panel. The copied shared pointer
        // keeps the style and game data alive for it.
        panel->SetBuilder([panel, shared, previewCam, layout] {
            uikit::Kit kit(shared->uiStyle);
            // Layouts come in two shapes, told apart at compile time: those callable with the
            // panel and kit alone, and those that also need the game data. A layout callable both
            // ways would get the short form.
            if constexpr (std::is_invocable_v<decltype(layout), decltype(*panel), const uikit::Kit&>)
                layout(*panel, kit);
            else
                layout(*panel, kit, *shared);
            // Runs after the layout, since the widgets it searches for under the panel don't exist
            // before.
            ConnectPreviewScreens(panel->transform(), previewCam.get());
        });
    };
    // MakePanel runs right here while the layout waits. The order of these lines sets the sibling
    // order on the canvas, so a later panel lies over an earlier one when both are shown.
    lazy(MakePanel<PanelHome>(root, data), ui::LayoutHome);
    lazy(MakePanel<PanelHomeBonus>(root, data), ui::LayoutHomeBonus);
    lazy(MakePanel<PanelInGame>(root, data), ui::LayoutInGame);
    lazy(MakePanel<PanelGameWin>(root, data), ui::LayoutGameWin);
    lazy(MakePanel<PanelGameWinBonus>(root, data), ui::LayoutGameWinBonus);
    lazy(MakePanel<PanelLeaderBoard>(root, data), ui::LayoutLeaderBoard);
    lazy(MakePanel<PanelBestDeal>(root, data), ui::LayoutBestDeal);
    lazy(MakePanel<PanelShop>(root, data), ui::LayoutShop);
    lazy(MakePanel<PanelSpin>(root, data), ui::LayoutSpin);
    lazy(MakePanel<PanelDailyReward>(root, data), ui::LayoutDailyReward);
    lazy(MakePanel<PanelSetting>(root, data), ui::LayoutSetting);
    lazy(MakePanel<PanelPause>(root, data), ui::LayoutPause);
    lazy(MakePanel<PanelRateUs>(root, data), ui::LayoutRateUs);
    lazy(MakePanel<PanelReplays>(root, data), ui::LayoutReplays);
    // The manager last: it registers the panels that exist when it wakes.
    canvasGo->AddComponent<UIManager>()->m_IsNeedDestroy = true;
}

}  // namespace rd::SceneBuilders
