/*
 * Holds the game state and passes each change on to GamePlayManager. Start enters Lobby, StartGame
 * enters Playing, and GameWin or GameOver leaves it. The state is set before the manager is
 * called, so whatever the manager triggers already reads the new one. Level and money are not
 * cached here but read from the save record each time.
 */
#include "core/GameMaster.h"

#include "base/EnumText.h"
#include "base/EventManager.h"
#include "base/Saturating.h"
#include "core/GamePlayController.h"
#include "core/GamePlayManager.h"
#include "persistence/DataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/physics/PhysicsWorld.h"

namespace rd {
namespace {

// Returns a pointer into the live record, so writes through it change what Save stores. On null,
// the getters answer 0 and the setters do nothing.
SaveData* Record() {
    DataManager* data = DataManager::I();
    if (!data) {
        Log::Error("GameMaster: no DataManager holds the save record");
        return nullptr;
    }
    return &data->SaveData();
}

}  // namespace

void GameMaster::SetTypeStateGame(::rd::TypeStateGame state) {
    m_typeStateGame = state;
    Trace::Event("state", "state", NameOrNumber(state));
}

int32_t GameMaster::LEVEL() {
    SaveData* record = Record();
    return record ? record->Level : 0;
}

void GameMaster::SetLEVEL(int32_t value) {
    SaveData* record = Record();
    if (!record) return;
    record->Level = value;
    Trace::Event("level", "value", value);
    DataManager::I()->Save();
}

int64_t GameMaster::MONEY() {
    SaveData* record = Record();
    return record ? record->Gem : 0;
}

void GameMaster::SetMONEY(int64_t value) {
    SaveData* record = Record();
    if (!record) return;
    record->Gem = value;
    Trace::Event("money", "value", value);
    DataManager::I()->Save();
    // Comes after the write and the save, so a listener that reads MONEY gets the new amount.
    EventManager::ChangeCoin();
}

void GameMaster::Start() {
    Application::SetTargetFrameRate(60);
    InitGame();
}

void GameMaster::InitGame() {
    SetTypeStateGame(::rd::TypeStateGame::Lobby);
    if (GamePlayManager* manager = GamePlayManager::I()) manager->Init();
}

void GameMaster::StartGame() {
    GamePlayController* controller = GamePlayController::I();
    // Returning here leaves a seed from SetNextLevelSeed in place for the next attempt.
    if (!controller || !controller->IsGameReady()) return;
    // The fallback argument is evaluated even when a seed was set; that extra draw has no effect
    // on play because InitState follows.
    m_levelSeed = m_nextLevelSeed.value_or(Random::NextUInt());
    m_nextLevelSeed.reset();
    // Seeding must precede the manager's Active, so that random draws made while play starts come
    // from the seeded sequence.
    Random::InitState(m_levelSeed);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ForgetHistory();
    SetTypeStateGame(::rd::TypeStateGame::Playing);
    if (GamePlayManager* manager = GamePlayManager::I()) manager->Active();
}

void GameMaster::GameWin() {
    // A second win, or a win after a loss, stops here, so one level cannot raise LEVEL twice.
    if (m_typeStateGame != ::rd::TypeStateGame::Playing) return;
    SetTypeStateGame(::rd::TypeStateGame::GameWin);
    GamePlayController* controller = GamePlayController::I();
    Trace::Event("win", "level", LEVEL(), "bonus", controller && controller->IsLevelBonus());
    if (GamePlayManager* manager = GamePlayManager::I()) manager->GameWin();
    // Raised last, so the trace and the win handling still see the level just won: winning level 7
    // traces 7, then saves 8.
    SetLEVEL(Saturating::Add(LEVEL(), int32_t(1)));
}

void GameMaster::GameOver() {
    if (m_typeStateGame != ::rd::TypeStateGame::Playing) return;
    SetTypeStateGame(::rd::TypeStateGame::GameOver);
    if (GamePlayManager* manager = GamePlayManager::I()) manager->GameOver();
}

void GameMaster::ReloadGame(float delay) {
    Invoke(&GameMaster::Reload, delay);
}

void GameMaster::Reload() {
    if (GamePlayManager* manager = GamePlayManager::I()) manager->ReloadGame();
}

}  // namespace rd
