#pragma once
// The game state and the two values that drive progression. LEVEL and MONEY are views of the
// live save record: every write saves the file (MONEY then announces the change).
#include <cstdint>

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
    /// From Playing only: win panel, then LEVEL + 1.
    void GameWin();
    void GameOver();
    /// Reload() after `delay` seconds of scaled time, never inside this call.
    void ReloadGame(float delay);
    void Reload();

private:
    ::rd::TypeStateGame m_typeStateGame = ::rd::TypeStateGame::None;
};

}  // namespace rd
