/*
 * Holds the current game state and one step of history: Gameplay, then Pause, then a reset gives
 * Gameplay again.
 */
#pragma once
#include "platform/core/Asset.h"

namespace rd {

enum class GameState {
    Gameplay = 0,
    Pause = 1,
    Inventory = 2,
    Dialogue = 3,
    Cutscene = 4,
    LocationTransition = 5,
    Combat = 6
};

class GameStateSO : public Asset {
public:
    GameState CurrentGameState() const { return _currentGameState; }
    void UpdateGameState(GameState newGameState) {
        _previousGameState = _currentGameState;
        _currentGameState = newGameState;
    }
    // The previous state is kept, so a second reset in a row changes nothing.
    void ResetToPreviousGameState() { _currentGameState = _previousGameState; }

    GameState _currentGameState = GameState::Gameplay;
    GameState _previousGameState = GameState::Gameplay;
};

}  // namespace rd
