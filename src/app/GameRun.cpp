#include "app/GameRun.h"

#include <memory>

#include "app/AutoPlay.h"
#include "app/LiveCounts.h"
#include "app/Options.h"
#include "base/EventManager.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSource.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIModule.h"
#include "replay/ReplayExporter.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/ViewTrackRecorder.h"
#include "scenes/GameSetup.h"
#include "ui/UIManager.h"
#include "util/FPSDisplay.h"

namespace rd {
namespace {

/// Feeds the scripted events at their times: pointers to the interface as finger 0, window
/// events as the device would report them. The script's clock is game time that keeps running
/// while time is stopped, so a paused game still gets the tap that resumes it.
void StartPointerScript(std::vector<ScriptedPointer> script) {
    auto events = std::make_shared<std::vector<ScriptedPointer>>(std::move(script));
    auto next = std::make_shared<size_t>(0);
    auto stopped = std::make_shared<double>(0);
    Engine::I()->AddSystem(EnginePhase::Input, [events, next, stopped] {
        if (Time::timeScale() <= 0) *stopped += Time::unscaledDeltaTime();
        const double now = Time::timeAsDouble() + *stopped;
        // Reference pixels to screen pixels: the canvas scale of the current screen.
        float scale = UIModule::I().referenceScale();
        while (*next < events->size() && (*events)[*next].t <= now + 1e-9) {
            const ScriptedPointer& e = (*events)[(*next)++];
            switch (e.type) {
                case ScriptedPointer::Type::FocusLost:
                case ScriptedPointer::Type::Minimize:
                    Application::SetFocused(false);
                    continue;
                case ScriptedPointer::Type::FocusGained:
                case ScriptedPointer::Type::Restore:
                    Application::SetFocused(true);
                    continue;
                case ScriptedPointer::Type::Back:
                    Input::InjectKey(Key::Escape, true);
                    Input::InjectKey(Key::Escape, false);
                    continue;
                case ScriptedPointer::Type::Wheel:
                    Input::InjectScroll(0, e.y);
                    continue;
                default:
                    break;
            }
            PointerPhase phase = e.type == ScriptedPointer::Type::Down   ? PointerPhase::Began
                                 : e.type == ScriptedPointer::Type::Move ? PointerPhase::Moved
                                                                         : PointerPhase::Ended;
            UIEventSystem::I().HandlePointer(0, phase, Vector2(e.x, e.y) * scale);
        }
    });
}

std::string g_optionFailure;

/// Shows the named panel at the first game-ready of the run; a name no panel has ends the run
/// as a bad argument (the panels exist only once the game is built).
void OpenPanelWhenReady(const std::string& name) {
    static int owner;
    EventManager::OnGameReady.Subscribe(&owner, [name] {
        EventManager::OnGameReady.Unsubscribe(&owner);
        UIManager* ui = UIManager::I();
        PanelBase* panel = ui ? ui->PanelByName(name) : nullptr;
        if (!panel) {
            g_optionFailure = "option --open: there is no panel named '" + name + "'";
            Application::Quit();
            return;
        }
        // Drawn above any prompt the lobby opened, so the panel asked for is what shows.
        panel->transform().SetAsLastSibling();
        ui->ShowByName(name);
    });
}

}  // namespace

bool StartGame(const Options& options, std::string& error) {
    // main() has set the data folder; the store reads the one now in use.
    PlayerPrefs::Reload();
    if (!GameSetup::RegisterScenes(GameSetup::DefaultDataFolder(), &error)) return false;
    UIModule& ui = UIModule::I();
    ui.SetScreenSize({float(options.width), float(options.height)});
    // Nothing draws without a renderer; layout and pointer routing still run.
    if (options.headless) ui.buildEnabled = false;
    // Nothing is shown either: frames do no render work.
    if (RenderModule* render = RenderModule::Find(); render && options.headless) render->nothingShown = true;
    if (!options.open.empty()) OpenPanelWhenReady(options.open);
    if (!options.inputEvents.empty()) StartPointerScript(options.inputEvents);
    // The debug overlay outlives every scene load, its own Reload included.
    GameObject* fps = GameObject::Create("FPSDisplay");
    fps->AddComponent<FPSDisplay>();
    DontDestroyOnLoad(fps);
    if (!GameSetup::Start()) {
        error = "the first scene cannot be loaded";
        return false;
    }
    Engine::I()->GetModule<ViewTrackRecorder>().Start();
    if (options.replayFile) {
        // In a window or offscreen the fall just played opens in the viewer.
        const bool view = options.exportPath.empty() && !options.headless;
        Engine::I()->GetModule<ReplayPlayer>().Start(*options.replayFile, view, options.replay);
        if (!options.exportPath.empty()) {
            int first = 0, last = 0;
            ReplayExporter::ClipOf(*options.replayFile, options.exportWhole, first, last);
            if (!Engine::I()->GetModule<ReplayExporter>().Start(options.exportPath, options.width,
                                                                options.height, first, last, error)) {
                error = "option --export: " + error;
                return false;
            }
        }
    } else {
        Engine::I()->GetModule<ReplayRecorder>().Start();
    }
    Engine::I()->GetModule<LiveCounts>().Start();
    if (options.autoplay) {
        Engine::I()->GetModule<AutoPlay>().Start(options.levels);
    } else {
        // The primary pointer of the bonus-level drag is the device's first finger or mouse button.
        PointerSource::hooks = {[] { return Input::GetMouseButtonDown(0); },
                                [] { return Input::GetMouseButton(0); },
                                [] { return Input::mousePosition(); }};
    }
    return true;
}

const std::string& OptionFailure() {
    return g_optionFailure;
}

bool AttachAudio(const Options& options, std::string& error) {
    AudioModule& audio = AudioModule::I();
    if (!options.audioOut.empty()) {
        std::unique_ptr<OpenALBackend> loopback = OpenALBackend::OpenLoopback(options.audioOut, error);
        if (!loopback) {
            error = "option --audio-out: " + error;
            return false;
        }
        audio.UseBackend(std::move(loopback));
        return true;
    }
    // The simulated clock runs ahead of any device, so those runs stay on the null backend.
    if (options.headless || options.offscreen) return true;
    std::string reason;
    if (std::unique_ptr<OpenALBackend> device = OpenALBackend::OpenDevice(reason))
        audio.UseBackend(std::move(device));
    else
        Log::Warning("Audio: " + reason + "; the game runs silent.");
    return true;
}

bool FinishAudio(std::string& error) {
    AudioModule* audio = AudioModule::Find();
    if (!audio || audio->CloseBackend(error)) return true;
    error = "option --audio-out: " + error;
    return false;
}

}  // namespace rd
