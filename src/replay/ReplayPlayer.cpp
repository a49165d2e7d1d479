/*
 * Plays a stored replay back through two engine systems: one in the input phase waits in the lobby
 * and begins play, one in the late phase follows the run frame by frame. Start stores the replay
 * and registers both. BeginPlay restores the recorded seed and accumulator, starts the tape and
 * presses the home screen's start. Check then either ends the run at the recorded frame or hands
 * over to Diverged. The two systems share m_playing and m_finished, and both ways out of play stop
 * the tape.
 */
#include "replay/ReplayPlayer.h"

#include <cstdio>

#include "base/EventManager.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "meta/PanelDailyReward.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputTape.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayViewer.h"
#include "replay/ViewTrackRecorder.h"
#include "services/PanelRateUs.h"
#include "ui/PanelHome.h"
#include "ui/PanelHomeBonus.h"
#include "ui/UIManager.h"

namespace rd {

ReplayPlayer::ReplayPlayer(Engine& engine) : m_engine(engine) {}

ReplayPlayer::~ReplayPlayer() {
    // The systems and the subscription capture this, so they must go before the object does. An id
    // of 0 means Start has not registered it.
    if (m_inputId) m_engine.RemoveSystem(m_inputId);
    if (m_lateId) m_engine.RemoveSystem(m_lateId);
    EventManager::OnGameReady.Unsubscribe(this);
    if (m_playing) InputTape::Stop();
}

void ReplayPlayer::Start(ReplayFile replay, bool viewAtEnd, std::string path) {
    m_replay = std::move(replay);
    m_viewAtEnd = viewAtEnd;
    m_path = std::move(path);
    EventManager::OnGameReady.Subscribe(this, [this] { m_readyFrame = Time::frameCount(); });
    // Play starts in the input phase, where a tap on Play would start it.
    m_inputId = m_engine.AddSystem(EnginePhase::Input, [this] { BeginPlay(); });
    m_lateId = m_engine.AddSystem(EnginePhase::Late, [this] { Check(); });
}

void ReplayPlayer::BeginPlay() {
    // Both systems stay registered after the end, so m_finished keeps a completed replay from
    // being started again on the next lobby frame.
    if (m_playing || m_finished) return;
    GameMaster* master = GameMaster::I();
    GamePlayController* controller = GamePlayController::I();
    if (!master || !controller || !controller->IsGameReady() ||
        master->TypeStateGame() != TypeStateGame::Lobby)
        return;
    // As long in the lobby as the player was.
    if (!m_readyFrame || Time::frameCount() - *m_readyFrame < m_replay.lobbyFrames) return;
    // Accumulator, seed and tape are in place before the start press below, so that play begins
    // from the recorded values.
    Time::SetFixedAccumulator(m_replay.fixedAccumulator);
    master->SetNextLevelSeed(m_replay.seed);
    // The current frame becomes index 0 of the tape, the origin that Check counts from.
    InputTape::StartPlaying(m_replay.input, Time::frameCount());
    m_startTime = Time::timeAsDouble();
    m_playing = true;
    // As the player did: through the home screen's start, its click sound included. The lobby's
    // prompts of this fresh folder (the player had closed theirs) are put away first.
    UIManager* ui = UIManager::I();
    if (ui && ui->Shown<PanelDailyReward>()) ui->Hide<PanelDailyReward>();
    if (ui && ui->Shown<PanelRateUs>()) ui->Hide<PanelRateUs>();
    // The bonus home panel is tried before the ordinary one. With neither shown, the level starts
    // directly and no button handler runs.
    if (PanelHomeBonus* bonus = ui ? ui->Shown<PanelHomeBonus>() : nullptr)
        bonus->StartGame_OnClick();
    else if (PanelHome* home = ui ? ui->Shown<PanelHome>() : nullptr)
        home->StartGame_OnClick();
    else
        master->StartGame();
}

void ReplayPlayer::Check() {
    if (!m_playing) return;
    const int index = InputTape::FrameIndex(Time::frameCount());
    GameMaster* master = GameMaster::I();
    const bool over = !master || master->TypeStateGame() != TypeStateGame::Playing;
    // The recorder stored as endFrame the index at which it first saw play over, so both must
    // happen in the same frame. With endFrame 500, play ending at 499 diverges, and so does play
    // still running at 500.
    if (over || index >= m_replay.endFrame) {
        if (!over || index != m_replay.endFrame) return Diverged();
        m_playing = false;
        m_finished = true;
        InputTape::Stop();
        Log::Info("Replay: the level played as recorded");
        if (m_viewAtEnd) {
            ViewTrackRecorder* recorder = m_engine.FindModule<ViewTrackRecorder>();
            const ViewTrack* track = recorder ? recorder->Finish() : nullptr;
            // Without a track, or when the viewer refuses to open, control falls through to the
            // plain quit below.
            if (track && ReplayViewer::Open(*track, m_path)) {
                ReplayViewer::onClosed = [] { Application::Quit(); };
                return;
            }
        }
        Application::Quit();
        return;
    }
    if ((index + 1) % ReplayFile::kChecksumFrames != 0) return;
    // Turns the frame index into the position of its checksum. With an interval of 60, index 59
    // gives 0 and index 119 gives 1, the order in which the recorder pushed them. Positions past
    // the stored list are not compared.
    const size_t k = size_t((index + 1) / ReplayFile::kChecksumFrames - 1);
    if (k < m_replay.checksums.size() && ReplayRecorder::RagdollChecksum() != m_replay.checksums[k])
        Diverged();
}

void ReplayPlayer::Diverged() {
    char text[64];
    std::snprintf(text, sizeof text, "replay diverged at t = %.2f s", Time::timeAsDouble() - m_startTime);
    m_failure = text;
    m_playing = false;
    InputTape::Stop();
    Application::Quit();
}

}  // namespace rd
