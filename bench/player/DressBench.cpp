// Dressing a character in its ten skins: the first character builds every piece's mesh, a second
// one alive at the same time shares them. Counters: objects and triangles a character carries.
#include <benchmark/benchmark.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/CharacterRig.h"
#include "player/CharacterVisuals.h"
#include "player/RagdollControl.h"
#include "scenes/GameData.h"
#include "scenes/GameSetup.h"
#include "support/AllocationCounter.h"

namespace rd {
namespace {

const CharacterData& Data() {
    static const CharacterData data = GameData::LoadCharacters(GameSetup::DefaultDataFolder());
    return data;
}

GameObject* Dressed() {
    GameObject* character = GameObject::Create("Character");
    CharacterVisuals::Build(CharacterRig::BuildModel(*character, Data(), true)->gameObject());
    return character;
}

void Count(benchmark::State& state, GameObject& character) {
    double triangles = 0, worn = 0, pieces = 0;
    for (SkinnedMeshRenderer* r : character.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        double n = double(r->sharedMesh()->triangles.size() / 3);
        triangles += n;
        if (r->gameObject().activeInHierarchy() && r->gameObject().layer() != CharacterVisuals::kXRayLayer)
            worn += n;
        ++pieces;
    }
    state.counters["pieces"] = pieces;
    state.counters["triangles_all_skins"] = triangles;
    state.counters["triangles_worn"] = worn;
}

void BM_Dress_FirstCharacter(benchmark::State& state) {
    Log::SetConsole(false);
    Engine engine;
    for (auto _ : state) {
        GameObject* character = Dressed();
        state.PauseTiming();
        Count(state, *character);
        Destroy(character);
        engine.Frame();  // the destroy lands; the meshes go with the last holder
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Dress_FirstCharacter)->Unit(benchmark::kMillisecond);

void BM_Dress_SecondCharacterSharesMeshes(benchmark::State& state) {
    Log::SetConsole(false);
    Engine engine;
    GameObject* first = Dressed();
    for (auto _ : state) {
        GameObject* character = Dressed();
        state.PauseTiming();
        Destroy(character);
        engine.Frame();
        state.ResumeTiming();
    }
    Count(state, *first);
}
BENCHMARK(BM_Dress_SecondCharacterSharesMeshes)->Unit(benchmark::kMillisecond);

// A dressed character idling and cheering through the animator, frame after frame: allocations
// per frame (0 expected; the meshes are built once).
void BM_DressedCharacterFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Engine engine;
    GameObject* character = Dressed();
    for (int i = 0; i < 60; ++i) engine.Frame();
    Animator* animator = character->GetComponentInChildren<Animator>();
    animator->SetInteger("Cheer", 3);
    animator->SetTrigger("CheerTrigger");
    for (int i = 0; i < 60; ++i) engine.Frame();
    uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? double(bench::AllocationCount() - before) / double(frames) : 0;
}
BENCHMARK(BM_DressedCharacterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rd
