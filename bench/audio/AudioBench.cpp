// Audio in steady play: one frame of the audio module with N sources sounding (half of them 3D
// and moving), on the null backend and rendered through OpenAL Soft's loopback device; and one
// one-shot cue played through AudioManager and its emitter pool. Each reports heap allocations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueSO.h"
#include "audio/AudioManager.h"
#include "audio/SoundEmitter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "pooling/SoundEmitterPoolSO.h"
#include "support/AllocationCounter.h"

namespace rd {
namespace {

// Synthesises a 440 Hz sine in memory, so no sound file has to be loaded. The length is seconds
// times 22050, cut to a whole sample: Tone(2) gives 44100 samples, Tone(0.1f) gives 2205.
std::unique_ptr<AudioClip> Tone(float seconds) {
    const int rate = 22050;
    std::vector<int16_t> samples(size_t(seconds * rate));
    // The peak of 8000 is about a quarter of what int16_t can hold, so the cast cannot overflow.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * double(i) / rate));
    return std::make_unique<AudioClip>("tone", std::move(samples), 1, rate);
}

void BM_AudioFrame(benchmark::State& state, bool loopback) {
    Log::SetConsole(false);
    const int sources = int(state.range(0));
    auto clip = Tone(2);
    auto wav = std::filesystem::temp_directory_path() / "ragdrop-bench-audio.wav";
    {
        // The engine lives in an inner scope so that it is destroyed before the clip, which the
        // sources hold by raw pointer, and before the WAV path is removed below.
        Engine engine;
        AudioModule& audio = engine.GetModule<AudioModule>();
        if (loopback) {
            std::string error;
            auto backend = OpenALBackend::OpenLoopback(wav.string(), error);
            if (!backend) {
                state.SkipWithError(error.c_str());
                return;
            }
            // The backend is swapped in before any source exists, so every source starts playing
            // on the device being measured.
            audio.UseBackend(std::move(backend));
        }
        GameObject::Create("Listener")->AddComponent<AudioListener>();
        std::vector<Transform*> movers;
        for (int i = 0; i < sources; ++i) {
            GameObject* go = GameObject::Create("Source");
            auto* s = go->AddComponent<AudioSource>();
            s->clip = clip.get();
            s->loop = true;
            // Odd sources are fully 3D and even ones fully 2D. With 8 sources, numbers 1, 3, 5 and
            // 7 are 3D and go into movers.
            s->spatialBlend = i % 2 ? 1.0f : 0.0f;
            // Sharing the volume out keeps the sum at 1 whatever the count: 8 sources play at
            // 0.125 each.
            s->volume = 1.0f / float(sources);
            s->Play();
            if (i % 2) movers.push_back(&go->transform());
        }
        // Unmeasured frames, so that one-off work after Play() does not land in the allocation
        // count, whose starting value is read just after them.
        for (int i = 0; i < 30; ++i) engine.Frame();
        int64_t frames = 0;
        uint64_t start = bench::AllocationCount();
        for (auto _ : state) {
            // Each mover swings along x between -10 and 10 with a phase 0.05 radians ahead of the
            // one before it. On frame 0 the first is at x = 0 and the second at about 0.5, so
            // positions differ from source to source and from frame to frame.
            for (size_t k = 0; k < movers.size(); ++k)
                movers[k]->SetPosition({std::sin(float(frames + k) * 0.05f) * 10, 0, 5});
            engine.Frame();
            ++frames;
        }
        state.counters["allocs_per_frame"] =
            frames ? double(bench::AllocationCount() - start) / double(frames) : 0;
    }
    // The null backend run gets here too; removing a path that does not exist is no error.
    std::filesystem::remove(wav);
}

BENCHMARK_CAPTURE(BM_AudioFrame, Null, false)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AudioFrame, Loopback, true)->Arg(8)->Arg(48)->Unit(benchmark::kMicrosecond);

// Wires the chain by hand: the factory builds emitters, the pool draws on the factory, and the
// manager plays the cue through the pool. An iteration is one play plus the frames that let it
// finish, so the time reported covers all of them.
void BM_PlayOneShotCue(benchmark::State& state) {
    Log::SetConsole(false);
    // Declared outside the engine's scope because the cue keeps a raw pointer to it; it has to
    // outlive both the engine and the cue.
    auto clip = Tone(0.1f);
    {
        Engine engine;
        auto* factory = Assets::Get<SoundEmitterFactorySO>("BenchFactory");
        // The prefab is a function that builds the object in code, in place of one loaded from
        // data. It must return the new object with both components already on it.
        factory->_prefab = Prefab{"SoundEmitter", [](Transform* parent) {
                                      GameObject* go = GameObject::Create("SoundEmitter", parent);
                                      go->AddComponent<AudioSource>();
                                      go->AddComponent<SoundEmitter>();
                                      return go;
                                  }};
        auto* pool = Assets::Get<SoundEmitterPoolSO>("BenchPool");
        pool->SetFactory(factory);
        auto* cue = Assets::Get<AudioCueSO>("BenchCue");
        cue->_audioClipGroups = {AudioClipsGroup{SequenceMode::Random, {clip.get()}}};
        auto* config = Assets::Get<AudioConfigurationSO>("BenchConfig");
        engine.BeginBuild();
        auto* manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        // The pool is assigned between BeginBuild and EndBuild, so the manager has it by the time
        // the build closes and the first frame runs.
        manager->_pool = pool;
        engine.EndBuild();
        engine.Frame();
        int64_t plays = 0;
        uint64_t start = bench::AllocationCount();
        for (auto _ : state) {
            manager->PlayAudioCue(cue, config);
            // Six frames: each clip ends and its emitter goes back before the next play.
            for (int i = 0; i < 6; ++i) engine.Frame();
            ++plays;
        }
        state.counters["allocs_per_play"] =
            plays ? double(bench::AllocationCount() - start) / double(plays) : 0;
        // Read inside the scope, while the manager still exists. It shows how many entries the
        // vault holds after the last play.
        state.counters["vault"] = double(manager->_soundEmitterVault.Count());
    }
    // The library may call this function several times while it settles on an iteration count. The
    // assets are fetched by name, so they are cleared here, after the engine has gone and while
    // the clip is still alive.
    Assets::Clear();
}

BENCHMARK(BM_PlayOneShotCue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rd

BENCHMARK_MAIN();
