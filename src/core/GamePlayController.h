#pragma once
// The per-level controller, made anew with every load of the gameplay scene: chooses the
// level, places and starts the character, tallies bone breaks and collected money, and drives
// the height meter every frame.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/GameTypes.h"
#include "base/Singleton.h"
#include "level/GameLevel.h"
#include "platform/core/Math.h"

namespace rd {

class DoorBonus;
class EmergencyService;
class PlayerBone;
class PlayerBonusLevel;
class PlayerController;
class PlayerPreview;
class Transform;
struct LevelInfo;

class GamePlayController : public Singleton<GamePlayController> {
public:
    Ref<EmergencyService> _emergencyService;
    Ref<::rd::PlayerController> _playerController;
    Ref<PlayerBonusLevel> _playerBonusLevel;
    Ref<::rd::PlayerPreview> _playerPreview;
    bool _isActive = false;
    bool _isEndGame = false;

    ::rd::PlayerPreview* PlayerPreview() const;
    ::rd::PlayerController* PlayerController() const;
    ::rd::GameLevel* GameLevel() const { return m_gameLevel.get(); }
    const ::rd::LevelInfo* LevelInfo() const { return m_levelInfo; }
    bool IsGameReady() const { return m_isGameReady; }
    bool IsLevelBonus() const { return m_isLevelBonus; }
    int32_t MoneyCollect() const { return m_moneyCollect; }
    /// Breaks per bone in this level; none before OnGameReady of a normal level.
    const std::optional<std::map<TypeBone, int32_t>>& BoneBreakDict() const { return m_boneBreakDict; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init();
    void OnGameReady();
    void Active();
    void BreakBone(PlayerBone& playerBone, const Vector3& point, const Vector3& normal, const Vector3& vel);
    void CollectBonus(DoorBonus& doorBonus);
    void EndGame();
    void CallEmergency(Transform* rootIK);
    /// The number of breaks in this level (not money).
    int GetGameScore() const;

    /// The praise for a break paying `amount`: 50 "GOOD!", 75 "COOL!", 100 "GREAT!",
    /// 125 "EXCELLENT!", otherwise empty.
    static std::string PraiseOf(int32_t amount);

private:
    void UpdateHeightMeter();

    Ref<::rd::GameLevel> m_gameLevel;
    const ::rd::LevelInfo* m_levelInfo = nullptr;
    bool m_isGameReady = false;
    bool m_isLevelBonus = false;
    int32_t m_moneyCollect = 0;
    std::optional<std::map<TypeBone, int32_t>> m_boneBreakDict;
};

}  // namespace rd
