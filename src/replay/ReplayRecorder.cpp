/*
 * Captures a level while it is played and hands the result to ReplayStore. OnPlayGame fills the
 * header and starts the input tape, the late-phase Tick adds breaks and checksums, and Finish
 * closes the tape and writes the file once the game state leaves Playing. One m_file is reused
 * from level to level, with m_recording marking whether it is being filled. OnGameReady must have
 * noted its frame before play starts, because the lobby wait is measured from it.
 */
#include "replay/ReplayRecorder.h"

#include "base/EventManager.h"
#include "base/Saturating.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "persistence/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputTape.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/GameConfig.h"
#include "player/PlayerBonusLevel.h"
#include "player/PlayerController.h"
#include "player/RagdollControl.h"
#include "replay/ReplayStore.h"
#include "replay/ViewTrackRecorder.h"

namespace rd {

ReplayRecorder::ReplayRecorder(Engine& engine) : m_engine(engine) {}

ReplayRecorder::~ReplayRecorder() {
    EventManager::OnPlayGame.Unsubscribe(this, &ReplayRecorder::OnPlayGame);
    EventManager::OnGameReady.Unsubscribe(this, &ReplayRecorder::OnGameReady);
    if (m_systemId) m_engine.RemoveSystem(m_systemId);
    if (m_recording) InputTape::Stop();
}

void ReplayRecorder::Start() {
    // A second call does nothing, so the handlers are not subscribed twice.
    if (m_systemId) return;
    EventManager::OnPlayGame.Subscribe(this, &ReplayRecorder::OnPlayGame);
    EventManager::OnGameReady.Subscribe(this, &ReplayRecorder::OnGameReady);
    m_systemId = m_engine.AddSystem(EnginePhase::Late, [this] { Tick(); });
    // About ten minutes of checksums, so a level never allocates while it records.
    m_file.checksums.reserve(600);
    // Clearing a vector keeps its capacity, so the room reserved here serves later levels too.
    m_file.breaks.reserve(64);
}

void ReplayRecorder::OnGameReady() {
    m_readyFrame = Time::frameCount();
}

void ReplayRecorder::OnPlayGame() {
    // A replay playing back is not recorded again.
    if (InputTape::mode() == InputTape::Mode::Play) return;
    GameMaster* master = GameMaster::I();
    if (!master) return;
    m_file.physicsVersion = kPhysicsVersion;
    m_file.level = GameMaster::LEVEL();
    m_file.seed = master->levelSeed();
    // -1 stands for no skin known when there is no DataManager.
    m_file.skin = DataManager::I() ? DataManager::I()->SaveData().IDSkinSelected : -1;
    m_file.money = GameMaster::MONEY();
    m_file.fixedAccumulator = Time::fixedAccumulator();
    // What the level animates before play (the character's idle) depends on how long it waited.
    m_file.lobbyFrames = Time::frameCount() - m_readyFrame;
    m_file.checksums.clear();
    m_file.breaks.clear();
    m_broken.clear();
    // This frame becomes index 0, the origin for the break frames, the checksum positions and
    // endFrame.
    InputTape::StartRecording(Time::frameCount());
    m_recording = true;
}

uint32_t ReplayRecorder::RagdollChecksum() {
    // With no game or no ragdoll the checksum is taken over an empty list, so recording and
    // playback still have a value to compare. ReplayPlayer calls this same function, which keeps
    // both sides on the same choice of bodies.
    static const std::vector<Ref<Rigidbody>> none;
    GamePlayController* game = GamePlayController::I();
    if (!game) return PhysicsWorld::StateChecksum(none);
    RagdollControl* ragdoll = nullptr;
    if (game->IsLevelBonus())
        ragdoll = game->_playerBonusLevel ? game->_playerBonusLevel->_ragdollControl.get() : nullptr;
    else if (PlayerController* player = game->PlayerController())
        ragdoll = player->RagdollControl();
    return PhysicsWorld::StateChecksum(ragdoll ? ragdoll->_rigidbodys : none);
}

void ReplayRecorder::Tick() {
    if (!m_recording) return;
    const int index = InputTape::FrameIndex(Time::frameCount());
    GameMaster* master = GameMaster::I();
    // The first frame seen outside Playing is the end frame. It returns before the checksum step,
    // so no checksum is stored for it.
    if (!master || master->TypeStateGame() != TypeStateGame::Playing) {
        Finish(index);
        return;
    }
    NoteBreaks(index);
    if ((index + 1) % ReplayFile::kChecksumFrames == 0) {
        m_file.checksums.push_back(RagdollChecksum());
    }
}

void ReplayRecorder::NoteBreaks(int frame) {
    GamePlayController* game = GamePlayController::I();
    if (!game || !game->BoneBreakDict()) return;
    GameConfig* config = GameConfig::I();
    for (const auto& [bone, count] : *game->BoneBreakDict()) {
        // A bone not seen before starts at 0. The loop then adds one entry for each new break: a
        // count going from 1 to 3 within a frame gives two entries with that same frame.
        int32_t& seen = m_broken[bone];
        for (; seen < count; ++seen) {
            std::optional<int32_t> price = config ? config->GetMoneyByBone(bone) : std::nullopt;
            // The amount is five times the bone's price, held at the integer limit instead of
            // wrapping. A bone without a price counts as 0.
            m_file.breaks.push_back({frame, Saturating::Mul(price.value_or(0), int32_t(5))});
        }
    }
}

void ReplayRecorder::Finish(int endFrame) {
    m_recording = false;
    // Tick leaves before its own NoteBreaks call on the last frame, so breaks made in that frame
    // are picked up here.
    NoteBreaks(endFrame);
    m_file.endFrame = endFrame;
    m_file.input = InputTape::Stop();
    std::vector<uint8_t> track;
    // Without a recorder or a finished track the bytes stay empty, and the store then writes the
    // replay alone.
    if (ViewTrackRecorder* view = m_engine.FindModule<ViewTrackRecorder>())
        if (const ViewTrack* t = view->Finish()) track = EncodeViewTrack(*t);
    m_lastPath = ReplayStore::Write(m_file.level, EncodeReplay(m_file), track);
    if (!m_lastPath.empty()) Log::Info("Replay: saved " + m_lastPath);
}

}  // namespace rd
