/*
 * Runs one level in a fixed order: Init picks the level from the saved number and chooses the
 * character, OnGameReady places that character and opens the break tally, and Active starts play.
 * After that BreakBone and CollectBonus change the collected money, while Update refreshes the
 * height meter. Bonus levels share Init and Active but get no tally and no meter. GameMaster
 * refuses to start play until OnGameReady has set the ready flag.
 */
#include "core/GamePlayController.h"

#include <cmath>
#include <limits>

#include "audio/SoundManager.h"
#include "base/EnumText.h"
#include "base/EventManager.h"
#include "base/Saturating.h"
#include "camera/CameraManager.h"
#include "core/GameMaster.h"
#include "level/DoorBonus.h"
#include "level/GameLevel.h"
#include "level/LevelConfig.h"
#include "meta/PlayerPreview.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/vcam/VirtualCamera.h"
#include "player/EmergencyService.h"
#include "player/GameConfig.h"
#include "player/PlayerBone.h"
#include "player/PlayerBonusLevel.h"
#include "player/PlayerController.h"
#include "player/RagdollControl.h"
#include "services/OrvexBridge.h"
#include "ui/PanelInGame.h"
#include "ui/UIBoneStatus.h"
#include "ui/UIManager.h"
#include "ui/UIProgressBar.h"

namespace rd {

PlayerPreview* GamePlayController::PlayerPreview() const {
    return _playerPreview.get();
}
PlayerController* GamePlayController::PlayerController() const {
    return _playerController.get();
}
namespace {

PanelInGame* InGamePanel() {
    UIManager* ui = UIManager::I();
    return ui ? ui->GetPanel<PanelInGame>() : nullptr;
}

}  // namespace

void GamePlayController::OnEnable() {
    EventManager::OnGameReady.Subscribe(this, &GamePlayController::OnGameReady);
}

void GamePlayController::OnDisable() {
    EventManager::OnGameReady.Unsubscribe(this, &GamePlayController::OnGameReady);
}

// Must run before OnGameReady and Active, which both branch on the bonus flag set here. When the
// catalogue has no such level, cameras and characters stay as they were.
void GamePlayController::Init() {
    LevelConfig* config = LevelConfig::I();
    m_levelInfo = config ? config->GetLevelInfo(GameMaster::LEVEL()) : nullptr;
    if (!m_levelInfo) {
        Log::Error("GamePlayController: the level catalogue has no level " +
                   std::to_string(GameMaster::LEVEL()));
        return;
    }
    m_isLevelBonus = m_levelInfo->TypeLevel == TypeLevel::Bonus;
    CameraManager* cameras = CameraManager::I();
    if (m_isLevelBonus && cameras && cameras->CamLevelBonus())
        cameras->CamLevelBonus()->gameObject().SetActive(true);
    // The two characters are switched in opposition, so the one not used by this level is
    // inactive.
    if (_playerController) _playerController->gameObject().SetActive(!m_isLevelBonus);
    if (_playerBonusLevel) _playerBonusLevel->gameObject().SetActive(m_isLevelBonus);
}

void GamePlayController::OnGameReady() {
    // Set before the bonus test, because a bonus level has to count as ready too or StartGame
    // would refuse it.
    m_isGameReady = true;
    if (m_isLevelBonus) return;
    // Anything missing skips the rest silently; the level stays ready.
    m_gameLevel = FindObjectOfType<::rd::GameLevel>();
    if (!m_gameLevel || !m_gameLevel->SpawnPoint() || !_playerController) return;
    _playerController->Init(m_gameLevel->SpawnPoint()->position());
    UpdateHeightMeter();
    CameraManager* cameras = CameraManager::I();
    if (!cameras || !cameras->MainCam()) return;
    cameras->MainCam()->gameObject().SetActive(true);
    std::map<TypeBone, int32_t> dict;
    // The loop relies on the TypeBone values from Skull to Leg_Right_2 being consecutive. Each
    // bone starts with an entry of 0, so readers of the tally also find the unbroken ones.
    for (int bone = int(TypeBone::Skull); bone <= int(TypeBone::Leg_Right_2); ++bone)
        dict.emplace(TypeBone(bone), 0);
    // Stored only when complete. Until then the optional is empty, and BreakBone takes that as a
    // level that is not ready.
    m_boneBreakDict = std::move(dict);
}

void GamePlayController::Active() {
    _isActive = true;
    if (m_isLevelBonus) {
        if (_playerBonusLevel) _playerBonusLevel->Active();
        CameraManager* cameras = CameraManager::I();
        if (cameras && cameras->CamLevelBonus()) cameras->CamLevelBonus()->gameObject().SetActive(true);
    } else if (_playerController) {
        _playerController->Active();
        // The panel shows in this same frame, before the next Update.
        UpdateHeightMeter();
    }
    if (OrvexBridge* bridge = OrvexBridge::instance()) {
        // LEVEL counts from 0 and the event from 1: LEVEL 0 logs "game_play_level1".
        bridge->LogEvent("game_play_level" +
                         std::to_string(Saturating::Add(GameMaster::LEVEL(), int32_t(1))));
        // Without a DataManager the id is -1, which names no skin, so the event reads
        // "play_char_-1".
        int skin = DataManager::I() ? DataManager::I()->SaveData().IDSkinSelected : -1;
        bridge->LogEvent("play_char_" + NameOrNumber(TypeSkin(skin)));
    }
}

std::string GamePlayController::PraiseOf(int32_t amount) {
    switch (amount) {
        case 50:
            return "GOOD!";
        case 75:
            return "COOL!";
        case 100:
            return "GREAT!";
        case 125:
            return "EXCELLENT!";
        default:
            return "";
    }
}

// Both refusals, no tally and no price, come before anything is changed, so a rejected break adds
// no count, money, sound or text. An accepted one updates the tally and the money first, then the
// character, the HUD and the sound.
void GamePlayController::BreakBone(PlayerBone& playerBone, const Vector3& point, const Vector3& normal,
                                   const Vector3& vel) {
    TypeBone bone = playerBone.TypeBone();
    if (!m_boneBreakDict) {
        Log::Warning("GamePlayController: a bone broke before the level was ready");
        return;
    }
    GameConfig* config = GameConfig::I();
    std::optional<int32_t> price = config ? config->GetMoneyByBone(bone) : std::nullopt;
    if (!price) {
        Log::Error("GameConfig has no price for bone " + NameOrNumber(bone));
        return;
    }
    int32_t& count = (*m_boneBreakDict)[bone];
    count = Saturating::Add(count, int32_t(1));
    // A break pays five times the configured price: a price of 10 pays 50 and shows "GOOD! +50".
    // The praise texts match these products exactly, so changing the factor or a price can lose
    // the praise.
    int32_t amount = Saturating::Mul(*price, int32_t(5));
    m_moneyCollect = Saturating::Add(m_moneyCollect, amount);
    Trace::Event("bone_break", "bone", NameOrNumber(bone), "amount", amount, "money_collect", m_moneyCollect);
    if (_playerController) _playerController->Break(playerBone, point, normal, vel);
    std::string text = PraiseOf(amount) + " +" + std::to_string(amount);
    if (PanelInGame* panel = InGamePanel()) {
        panel->ShowTextStatusBreak(text);
        if (panel->UIBoneStatus()) panel->UIBoneStatus()->BoneBreak(bone);
    }
    if (SoundManager* sound = SoundManager::I())
        sound->PlaySFX(int(bone) >= int(TypeBone::Hand_Left_1) ? TypeSound::SFX_Break_Bone_HandLeg
                                                               : TypeSound::SFX_Break_Bone_Other);
}

void GamePlayController::CollectBonus(DoorBonus& doorBonus) {
    // The door receives the whole sum and its result replaces it, so the order in which doors and
    // breaks occur can change the final amount.
    m_moneyCollect = doorBonus.ProcessValue(m_moneyCollect);
    Trace::Event("door", "type", NameOrNumber(doorBonus._typeBonus), "value", doorBonus._value,
                 "money_collect", m_moneyCollect);
}

void GamePlayController::EndGame() {
    // Only the first call has an effect; nothing in this class lowers the flag again.
    if (_isEndGame) return;
    _isEndGame = true;
    Trace::Event("end_game");
    if (!m_isLevelBonus && _playerController) _playerController->EndGame();
}

void GamePlayController::CallEmergency(Transform* rootIK) {
    if (_emergencyService) _emergencyService->Show(rootIK);
}

// Adds up the counts of all bones: two breaks of one bone and one of another give 3. Without a
// tally the score is 0.
int GamePlayController::GetGameScore() const {
    int32_t score = 0;
    if (m_boneBreakDict)
        for (const auto& [bone, count] : *m_boneBreakDict) score = Saturating::Add(score, count);
    return score;
}

void GamePlayController::Update() {
    if (!_isActive || m_isLevelBonus) return;
    UpdateHeightMeter();
}

// Called from OnGameReady and Active as well as Update, so the meter has a value before the first
// frame of play. It compares the ragdoll root's height with the spawn point's, taking y = 0 as the
// bottom of the fall.
void GamePlayController::UpdateHeightMeter() {
    // A missing level or character skips this frame.
    if (!m_gameLevel || !m_gameLevel->SpawnPoint() || !_playerController) return;
    RagdollControl* ragdoll = _playerController->RagdollControl();
    if (!ragdoll || !ragdoll->RootIK()) return;
    PanelInGame* panel = InGamePanel();
    if (!panel || !panel->UIProgressBar()) return;
    float rootHeight = ragdoll->RootIK()->position().y;
    float spawnHeight = m_gameLevel->SpawnPoint()->position().y;
    // Spawn at 40 and root at 10 give 1 - 10/40 = 0.75. A root above the spawn stays at 0, one
    // below y = 0 at 1.
    float progress = Mathf::Clamp(1.0f - rootHeight / spawnHeight, 0.0f, 1.0f);
    // 0/0 is NaN, and converting NaN to an integer further down would be undefined.
    if (std::isnan(progress)) progress = 0.0f;  // spawn at height 0
    UIProgressBar* bar = panel->UIProgressBar();
    bar->UpdateProgress(progress);
    // The displayed depth is set by the level, not by the scene's real height: level 3 gives 3 ×
    // 10 + 300 = 330 m. At progress 0.75 that leaves 82.5, shown as "82m".
    int32_t fullDrop = Saturating::Add(Saturating::Mul(GameMaster::LEVEL(), int32_t(10)), int32_t(300));
    float metresF = (1.0f - progress) * float(fullDrop);
    // 2147483520 is the largest float below 2^31. A full drop near the int32 maximum rounds up to
    // 2^31 as a float, and casting that would be undefined.
    int32_t metres = metresF >= 2147483520.0f ? std::numeric_limits<int32_t>::max() : int32_t(metresF);
    if (metres <= 50) {
        // The last stretch reads 5 m short: 51 shows as 51, 50 as 45, and 5 or less as 0, so the
        // text reaches "0m" just before the bottom.
        metres = std::max(metres - 5, 0);
        bar->UpdateWarningColorFill();
    }
    bar->UpdateTextKm(std::to_string(metres) + "m");
}

}  // namespace rd
