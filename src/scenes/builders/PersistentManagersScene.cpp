/*
 * Creates the managers that the gameplay scene leans on: skin catalogue, saves, level list, layer
 * mask, scene loading, audio and services, plus a canvas of screen covers. Data is copied into
 * component fields, while channels and scene assets are looked up by key. The scene loader and the
 * screen covers get the same fade and loading channels, so a request raised by one reaches the
 * other. The order of creation matters for the saves, and on the canvas it decides what covers
 * what.
 */
#include "base/BoolEventChannelSO.h"
#include "base/VoidEventChannelSO.h"
#include "level/LayerManager.h"
#include "level/LevelConfig.h"
#include "meta/SkinConfig.h"
#include "persistence/DataManager.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/services/ServicesModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "scenes/FadeChannelSO.h"
#include "scenes/FadeManager.h"
#include "scenes/GameSceneSO.h"
#include "scenes/GameSetup.h"
#include "scenes/LoadEventChannelSO.h"
#include "scenes/LoadingScreenManager.h"
#include "scenes/SceneLoader.h"
#include "scenes/UIAllGame.h"
#include "scenes/builders/SceneBuilders.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "services/AlternateAdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/DefaultAdsManager.h"
#include "services/OrvexBridge.h"
#include "services/PromotionManager.h"
#include "services/ReviewInApp.h"
#include "ui/UISaveNotice.h"

namespace rd::SceneBuilders {
namespace {

// Makes an image that fills its parent. It leaves tap catching at the image's default: the fade
// switches it off afterwards, while the touch blocker depends on it.
GameObject* FullScreenImage(const char* name, Transform* parent, const Color& color, bool active) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    go->rectTransform<RectTransform>()->Stretch();
    go->AddComponent<Image>()->SetColor(color);
    go->SetActive(active);
    return go;
}

/// The small card that says once a run that progress cannot be saved; it never catches taps.
void BuildSaveNotice(Transform* canvas, const uikit::Kit& kit, SaveSystem* saveSystem) {
    // The notice script sits on this full-size root and gets the card as a separate object, so
    // hiding the card doesn't switch the script off.
    RectTransform* root = kit.Fill(canvas, "SaveNotice");
    auto* notice = root->gameObject().AddComponent<UISaveNotice>();
    notice->_saveSystem = saveSystem;
    Image* card = kit.Picture(root, "Card", "pill_dark", {0.5f, 0}, {0, 60}, {980, 130});
    card->raycastTarget = false;
    auto* group = card->gameObject().AddComponent<CanvasGroup>();
    // Covers the whole card including its children, on top of the raycast flags cleared on the
    // single widgets.
    group->blocksRaycasts = false;
    group->interactable = false;
    Image* badge = kit.Picture(card->rectTransform(), "Badge", "circle", {0, 0.5f}, {24, 0}, {90, 90},
                               kit.Col("MeterWarning"));
    badge->raycastTarget = false;
    Text* mark = kit.Label(badge->rectTransform(), "Mark", "!", 70, {0.5f, 0.5f}, {0, 2}, {80, 80});
    mark->raycastTarget = false;
    Text* text = kit.Label(card->rectTransform(), "Text", "", 44, {0, 0.5f}, {130, 2}, {820, 110});
    text->alignment = TextAnchor::MiddleLeft;
    // Lets a long message shrink from 44 down to 24 to stay inside its box.
    text->bestFit = true;
    text->minFontSize = 24;
    text->raycastTarget = false;
    notice->_card = &card->gameObject();
    notice->_group = group;
    notice->_tmp = text;
}

}  // namespace

void BuildPersistentManagers(Scene&, const GameData& data) {
    // This is the asset handed to the scene loader further down, so its type and scene key are
    // filled in first.
    auto* gameplay = Assets::Get<GameplaySO>(GameSetup::kGameplay);
    gameplay->sceneType = GameSceneType::Gameplay;
    gameplay->sceneReference = GameSetup::kGameplay;
    auto* toggleLoading = Assets::Get<BoolEventChannelSO>(kToggleLoadingScreenChannel);
    auto* fade = Assets::Get<FadeChannelSO>(kFadeChannel);
    // Comes before the skin and level icons below, which are looked up by sprite name.
    ui::RegisterGameArt(data);

    // The catalogue comes before the save owner: a fresh record reads it.
    GameObject* skinsGo = GameObject::Create("SkinConfig");
    auto* skins = skinsGo->AddComponent<SkinConfig>();
    skins->m_IsNeedDestroy = true;
    for (const SkinData& s : data.skins) {
        SkinInfo info;
        info.Name = s.name;
        info.TypeSkin = s.type;
        info.IsDefault = s.isDefault;
        info.IsUnlockByGold = s.isUnlockByGold;
        info.IsUnlockBySpin = s.isUnlockBySpin;
        info.IsUnlockByAds = s.isUnlockByAds;
        info.GoldUnlock = s.goldUnlock;
        info.AdsUnlock = s.adsUnlock;
        info.SkinGroup = s.skinGroup;
        // A skin without an icon name gets a null icon instead of a lookup that has no name to go
        // by; level groups follow the same rule.
        info.Icon = s.icon.empty() ? nullptr : Sprites::Get(s.icon);
        skins->_skinInfos.push_back(info);
    }

    auto* saveSystem = Assets::Get<SaveSystem>(kSaveSystem);
    // The save system is a looked-up asset, not an object of this scene, so it may already hold
    // flags from an earlier build. Without the clear, three skins would leave six flags after a
    // second run.
    saveSystem->_defaultSkins.clear();
    // One flag per skin in the order of data.skins, the same order as the catalogue above, so an
    // index means the same skin in both.
    for (const SkinData& s : data.skins) saveSystem->_defaultSkins.push_back(s.isDefault);
    GameObject* dataGo = GameObject::Create("DataManager");
    auto* dataManager = dataGo->AddComponent<DataManager>();
    dataManager->m_IsNeedDestroy = true;
    dataManager->_saveSystem = saveSystem;

    GameObject* levelGo = GameObject::Create("LevelConfig");
    auto* levels = levelGo->AddComponent<LevelConfig>();
    levels->m_IsNeedDestroy = true;
    for (const LevelGroupData& g : data.levelGroups) {
        LevelGroupInfo group;
        group.IconCurrent = g.iconCurrent.empty() ? nullptr : Sprites::Get(g.iconCurrent);
        group.IconNext = g.iconNext.empty() ? nullptr : Sprites::Get(g.iconNext);
        for (const LevelEntryData& l : g.levels) group.LevelInfos.push_back({0, l.type, l.scene});
        levels->_levelGroupInfos.push_back(group);
    }
    // Runs after the last group is in, so the check sees the complete list.
    levels->Validate();

    GameObject* layerGo = GameObject::Create("LayerManager");
    auto* layers = layerGo->AddComponent<LayerManager>();
    layers->m_IsNeedDestroy = true;
    // The gameplay scene registers its layers from the same mask. The camera rig reads it from
    // here for its occluder checks, and falls back to its own default layer if the mask is zero.
    layers->_enviroment = data.environmentMask;

    GameObject* loaderGo = GameObject::Create("SceneLoader");
    auto* loader = loaderGo->AddComponent<SceneLoader>();
    loader->_gameplayScene = gameplay;
    loader->_loadGamePlay = Assets::Get<LoadEventChannelSO>(kLoadGamePlayChannel);
    loader->_reloadGame = Assets::Get<VoidEventChannelSO>(kReloadGameChannel);
    loader->_toggleLoadingScreen = toggleLoading;
    loader->_fadeRequestChannel = fade;

    BuildAudio(data);

    // The services facade and its companions; ad-unit ids come from the build's service settings.
    GameObject* bridgeGo = GameObject::Create("OrvexBridge");
    auto* bridge = bridgeGo->AddComponent<OrvexBridge>();
    // Read while the bridge is being wired: the ad managers get their unit ids straight after
    // being added, before the bridge gets its pointers to them.
    const ServicesSettings& services = ServicesModule::I().settings();
    auto* defaultAds = bridgeGo->AddComponent<DefaultAdsManager>();
    defaultAds->adRewardUnitId = services.defaultAds.rewardedUnitId;
    bridge->_defaultAds = defaultAds;
    auto* alternateAds = bridgeGo->AddComponent<AlternateAdsManager>();
    alternateAds->rewardedID = services.alternateAds.rewardedUnitId;
    bridge->_alternateAds = alternateAds;
    bridge->analytics = bridgeGo->AddComponent<AnalyticsManager>();
    bridge->_reviewInApp = bridgeGo->AddComponent<ReviewInApp>();
    bridge->promo = bridgeGo->AddComponent<PromotionManager>();

    // Screen covers, above everything else.
    GameObject* canvas = GameObject::Create<RectTransform>("PersistentCanvas");
    // The gameplay canvas sorts at 0, so 100 puts these covers over its panels.
    canvas->AddComponent<Canvas>()->sortingOrder = 100;
    uikit::Kit kit(data.uiStyle);
    GameObject* loadingGo = GameObject::Create("LoadingScreenManager", &canvas->transform());
    auto* loading = loadingGo->AddComponent<LoadingScreenManager>();
    loading->_ToggleLoadingScreen = toggleLoading;
    // The picture is a separate object from its manager. Switching it off on the next line leaves
    // the manager active and able to answer the toggle channel.
    loading->loadingInterface = ui::BuildLoadingScreen(&canvas->transform(), kit);
    loading->loadingInterface->SetActive(false);

    // Above the loading screen: the card can come up while a level loads.
    BuildSaveNotice(&canvas->transform(), kit, saveSystem);

    // The fade covers the screen last; it never catches taps, even when opaque.
    GameObject* fadeGo = FullScreenImage("Fade", &canvas->transform(), Color::Clear(), true);
    // The fade object stays active even while it is clear, so without this it would swallow taps
    // meant for the screens below.
    fadeGo->GetComponent<Image>()->raycastTarget = false;
    auto* fadeManager = fadeGo->AddComponent<FadeManager>();
    fadeManager->_fadeChannelSO = fade;
    fadeManager->_imageComponent = fadeGo->GetComponent<Image>();

    GameObject* allGo = GameObject::Create("UIAllGame", &canvas->transform());
    auto* all = allGo->AddComponent<UIAllGame>();
    all->m_IsNeedDestroy = true;
    // The curtain is kept as an Image and the touch blocker as a GameObject. Both start inactive,
    // so neither hides the screen nor blocks taps at first.
    all->_loadingScene =
        FullScreenImage("LoadingCurtain", &canvas->transform(), Color::Black(), false)->GetComponent<Image>();
    // Fully transparent, yet still a full-screen image: while active it takes the taps without
    // changing the picture.
    all->_preventTouchUI = FullScreenImage("PreventTouch", &canvas->transform(), Color::Clear(), false);
    // The fade above the whole-scene curtain and the touch blocker.
    fadeGo->transform().SetAsLastSibling();
}

}  // namespace rd::SceneBuilders
