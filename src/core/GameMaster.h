#pragma once
// The game state and the two values that drive progression. LEVEL and MONEY are views of the
// live save record: every write saves the file (MONEY then announces the change).
#include <cstdint>
#include <optional>

#include "base/GameTypes.h"
#include "base/Singleton.h"

namespace rd {

class GameMaster : public Singleton<GameMaster> {
public:
    ::rd::TypeStateGame TypeStateGame() const { return m_typeStateGame; }
    void SetTypeStateGame(::rd::TypeStateGame state);

    static int32_t LEVEL();
    static void SetLEVEL(int32_t value);
    static int64_t MONEY();
    static void SetMONEY(int64_t value);

    void Start() override;
    void InitGame();
    /// Starts play once the level is ready; the state is not tested.
    void StartGame();
    /// The random seed play started with: every level's play draws from a generator seeded
    /// afresh and steps a physics world that has forgotten earlier levels, so a recorded level
    /// plays again the same whatever came before it.
    uint32_t levelSeed() const { return m_levelSeed; }
    /// The seed the next StartGame uses instead of a fresh one (a replay's).
    void SetNextLevelSeed(uint32_t seed) { m_nextLevelSeed = seed; }
    /// From Playing only: win panel, then LEVEL + 1.
    void GameWin();
    void GameOver();
    /// Reload() after `delay` seconds of scaled time, never inside this call.
    void ReloadGame(float delay);
    void Reload();

private:
    ::rd::TypeStateGame m_typeStateGame = ::rd::TypeStateGame::None;
    uint32_t m_levelSeed = 0;
    std::optional<uint32_t> m_nextLevelSeed;
};

}  // namespace rd
