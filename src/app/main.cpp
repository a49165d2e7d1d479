// The desktop program: parses the command line, sets up the engine and runs frames.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "app/AutoPlay.h"
#include "app/GameRun.h"
#include "app/Options.h"
#include "app/ReplayFolder.h"
#include "app/Window.h"
#include "platform/assets/AssetFiles.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "replay/ReplayExporter.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayViewer.h"

using namespace rd;

namespace {

// The GL driver's worker threads would each get a malloc arena of their own (up to eight per
// processor); few arenas keep their free memory shared with the main thread's.
void SetAllocatorLimits() {
    mallopt(M_ARENA_MAX, 2);
}

}  // namespace

// Set-up runs in a fixed order: options, logging, game data, data folder and its lock, trace,
// random seed, display, engine, sound, game. Status 2 mostly means a command-line value or the
// set-up it asked for failed, and 1 that the game or its output did.
int main(int argc, char** argv) {
    SetAllocatorLimits();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<Options> parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "ragdrop: %s\n", error.c_str());
        return 2;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    // The option wins over the environment variable, which is not even read when --log-level is
    // given. ParseOptions has already checked the option's name.
    if (!options.logLevel.empty()) {
        Log::SetConsoleLevel(options.logLevel);
    } else if (const char* env = std::getenv("SPDLOG_LEVEL");
               env && *env && !Log::SetConsoleLevelFromEnv(env)) {
        Log::Warning(std::string("SPDLOG_LEVEL '") + env + "' names no log level; logging at info.");
    }
    if (!AssetFiles::Locate(options.assets, "game_config.json", error)) {
        std::fprintf(stderr, "ragdrop: %s\n", error.c_str());
        // With --assets the user named the folder, so failure counts as a bad option; without it
        // the program could not find its own data.
        return options.assets.empty() ? 1 : 2;
    }
    std::string dataDir = options.dataDir.empty() ? Storage::DefaultRoot() : options.dataDir;
    std::string replayFolder;
    if (options.replayFile) {
        // Marking comes before the temporary folder is made, so a failure here leaves no folder
        // behind.
        if (options.keepReplay && ReplayStore::Keep(options.replay).empty()) {
            std::fprintf(stderr, "ragdrop: option --keep: cannot mark '%s' as kept\n",
                         options.replay.c_str());
            return 2;
        }
        // A replay plays in a folder of its own, so the player's save never sees it.
        if (!MakeReplayFolder(*options.replayFile, replayFolder, error)) {
            std::fprintf(stderr, "ragdrop: option --replay: %s\n", error.c_str());
            return 2;
        }
        // Must be set while dataDir still names the player's folder. After the next line it would
        // point into the temporary folder, and the clips would be deleted with it at the end.
        ReplayViewer::clipFolder = dataDir + "/clips";
        dataDir = replayFolder;
    }
    if (!Storage::SetRoot(dataDir)) {
        std::fprintf(stderr, "ragdrop: option --data-dir: cannot use '%s' as the data folder\n",
                     dataDir.c_str());
        return 2;
    }
    // Two programs saving into one folder would rotate each other's files away.
    DataFolderLock folderLock;
    if (!folderLock.Acquire(dataDir, error)) {
        std::fprintf(stderr, "ragdrop: %s\n", error.c_str());
        return 2;
    }
    if (!options.trace.empty() && !Trace::Open(options.trace)) {
        std::fprintf(stderr, "ragdrop: option --trace: cannot write '%s'\n", options.trace.c_str());
        return 2;
    }
    // Without --seed the clock in whole seconds is used, so runs differ; --seed makes the starting
    // state repeatable.
    Random::InitState(options.seed.value_or(uint32_t(std::time(nullptr))));

    if (options.quality) QualitySettings::SetQualityLevel(*options.quality);
    Log::Debug(std::string("quality ") + QualitySettings::LevelName(QualitySettings::GetQualityLevel()));
    if (!OpenWindow(options, error)) {
        std::fprintf(stderr, "ragdrop: %s\n", error.c_str());
        return 2;
    }
    // The display has to be open first, because the window's clock is built from Display::vsync().
    // The engine is a local of main, so it is destroyed before the static object that closes the
    // display.
    Engine engine(MakeFrameClock(options));
    AttachRendering(engine);
    if (!AttachAudio(options, error)) {
        std::fprintf(stderr, "ragdrop: %s\n", error.c_str());
        Trace::Close();
        return 2;
    }
    if (!StartGame(options, error)) {
        std::fprintf(stderr, "ragdrop: %s\n", error.c_str());
        Trace::Close();
        return 1;
    }
    // The limits are tested after a frame, so at least one frame runs, even with "--frames 0" or
    // "--seconds 0".
    for (;;) {
        engine.Frame();
        if (Application::quitRequested()) break;
        if (options.frames && Time::frameCount() >= *options.frames) break;
        // The small allowance absorbs rounding: if sixty steps of 1/60 s add up to just under 1,
        // "--seconds 1" still stops there and not one frame later.
        if (options.seconds && Time::timeAsDouble() + 1e-9 >= *options.seconds) break;
    }
    // Preferences changed during the run, such as the window's place, are written before the
    // closing steps.
    PlayerPrefs::SaveIfDirty();
    // Each closing step below runs even if an earlier one failed, so every problem gets its own
    // line. The last failure sets the status: a 2 from OptionFailure becomes 1 if a later step
    // fails.
    int status = 0;
    if (!OptionFailure().empty()) {
        std::fprintf(stderr, "ragdrop: %s\n", OptionFailure().c_str());
        status = 2;
    }
    if (ReplayPlayer* player = options.replayFile ? engine.FindModule<ReplayPlayer>() : nullptr;
        player && !player->failure().empty()) {
        std::fprintf(stderr, "ragdrop: %s\n", player->failure().c_str());
        status = 1;
    }
    if (AutoPlay* bot = options.autoplay ? engine.FindModule<AutoPlay>() : nullptr;
        bot && !bot->failure().empty()) {
        std::fprintf(stderr, "ragdrop: autoplay: %s\n", bot->failure().c_str());
        status = 1;
    }
    // Finish is called only when the module exists, so runs without an exporter pass straight
    // through.
    if (ReplayExporter* exporter = engine.FindModule<ReplayExporter>();
        exporter && !exporter->Finish(error)) {
        std::fprintf(stderr, "ragdrop: option --export: %s\n", error.c_str());
        status = 1;
    }
    if (!FinishAudio(error)) {
        std::fprintf(stderr, "ragdrop: %s\n", error.c_str());
        status = 1;
    }
    // The screenshot is taken from the render module, so this has to happen while the engine is
    // alive.
    if (!FinishWindow(options, error)) {
        std::fprintf(stderr, "ragdrop: %s\n", error.c_str());
        status = 1;
    }
    // Close comes first in the test so that it runs in any case; its result matters only if a
    // trace was asked for.
    if (!Trace::Close() && !options.trace.empty()) {
        std::fprintf(stderr, "ragdrop: option --trace: cannot write '%s': %s\n", options.trace.c_str(),
                     Trace::Error().c_str());
        status = 1;
    }
    // replayFolder is filled only for a replay, so an ordinary run does not touch the player's
    // data folder here.
    if (!replayFolder.empty()) RemoveReplayFolder(replayFolder);
    return status;
}
