// One fixed step of the physics world with the game's falling ragdoll in a whole level scene
// (level 0 from data/, every level collider, the trigger planes and the walking character's
// capsule). Every 3 s of game time, outside the timed region, the rig is put back in the air
// past the end of the start plank, over the first roof, so each window is a real fall: the rig
// hits that roof, tumbles down the steps to the ground, and drop_3s is how far its root fell.
#include <benchmark/benchmark.h>

#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "core/Static.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "player/RagdollControl.h"
#include "scenes/GameSetup.h"
#include "support/AllocationCounter.h"

namespace rd {
namespace {

void BM_FixedStep_FallingRagdollInLevel(benchmark::State& state) {
    Log::SetConsole(false);
    Static::IsColdStartUp = false;
    Engine engine;
    std::string error;
    if (!GameSetup::RegisterScenes(GameSetup::DefaultDataFolder(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameSetup::Start();
    for (int i = 0; i < 600 && !(GamePlayController::I() && GamePlayController::I()->IsGameReady()); ++i)
        engine.Frame();
    GamePlayController* game = GamePlayController::I();
    if (!game || !game->IsGameReady()) {
        state.SkipWithError("the level never became ready");
        return;
    }
    GameMaster::I()->StartGame();
    engine.Frame();
    PlayerController* player = game->PlayerController();
    RagdollControl* ragdoll = player->RagdollControl();
    const Vector3 start = player->transform().position();
    player->StartFall();
    PhysicsWorld& world = engine.GetModule<PhysicsWorld>();
    // Beyond the plank's far edge and a metre up: nothing under it until the second roof.
    const Vector3 drop = start + Vector3(0, 1, 9.5f);
    player->transform().SetPosition(drop);
    ragdoll->SetVelocity(Vector3(0.0f));
    int steps = 0;
    double dropped = 0;
    int falls = 0;
    for (auto _ : state) {
        world.Step();
        if (++steps % 150 == 0) {
            state.PauseTiming();
            dropped += double(drop.y - ragdoll->RootIK()->position().y);
            ++falls;
            player->transform().SetPosition(drop);
            ragdoll->SetVelocity(Vector3(0.0f));
            state.ResumeTiming();
        }
    }
    state.counters["bodies"] = double(world.bodyCount());
    state.counters["colliders"] = double(world.colliderCount());
    if (falls > 0) state.counters["drop_3s"] = dropped / falls;
}
BENCHMARK(BM_FixedStep_FallingRagdollInLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace rd
