#include "app/AutoPlay.h"

#include <cmath>
#include <limits>

#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "level/DoorBonus.h"
#include "level/GameLevel.h"
#include "level/LevelPrimitive.h"
#include "level/Tag.h"
#include "meta/PanelBestDeal.h"
#include "meta/PanelDailyReward.h"
#include "meta/PanelGameWin.h"
#include "meta/PanelGameWinBonus.h"
#include "meta/PanelLeaderBoard.h"
#include "meta/PanelShop.h"
#include "meta/PanelSpin.h"
#include "meta/SkinConfig.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/PointerSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIEventSystem.h"
#include "player/PlayerBonusLevel.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/RagdollControl.h"
#include "services/PanelRateUs.h"
#include "ui/PanelHome.h"
#include "ui/PanelHomeBonus.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

constexpr int kStickFinger = 0;
constexpr float kStickReach = 150;      // screen pixels of drag: a full push of the ring
constexpr float kReaction = 0.6f;       // seconds a person takes to react to a new screen
constexpr float kDailyPatience = 4.0f;  // seconds to wait for the plain daily claim to show
constexpr float kDragPixelsPerFrame = 12;
constexpr int kTapFinger = 1;
constexpr float kDeadEnd = 30;      // unscaled s on the menus without anything to tap: the run fails
constexpr float kLevelLimit = 600;  // unscaled s of play without a win: the run fails
constexpr float kReadBoard = 1.5f;  // s a person watches the leaderboard slide
constexpr float kWatchWheel = 8;    // s a person watches the lucky-spin wheel turn
constexpr int kShopEvery = 3;       // lobbies between visits to the shop
constexpr int kSpinEvery = 4;       // lobbies between visits to the lucky spin

// The level's pieces of type T in hierarchy order, inactive ones too (they are skipped on use).
// A level makes all its pieces when it is built, so one walk a level does.
template <class T>
void ScanOnce(GameLevel& level, Ref<GameLevel>& scanned, std::vector<T*>& scratch,
              std::vector<Ref<T>>& found) {
    if (scanned.get() == &level) return;
    scanned = &level;
    scratch.clear();
    level.gameObject().GetComponentsInChildren<T>(scratch, true);
    found.assign(scratch.begin(), scratch.end());
}

// What a walk of the live hierarchy would have returned now.
template <class T>
T* Live(const Ref<T>& ref) {
    T* t = ref.get();
    return t && !t->IsPendingDestroy() && t->gameObject().activeInHierarchy() ? t : nullptr;
}

Transform* FindDeep(Transform& t, const char* name) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

template <class P>
P* ShownPanel() {
    UIManager* ui = UIManager::I();
    return ui ? ui->Shown<P>() : nullptr;
}

}  // namespace

AutoPlay::AutoPlay(Engine& engine) : m_engine(engine) {}

AutoPlay::~AutoPlay() {
    if (m_systemId) m_engine.RemoveSystem(m_systemId);
    PointerSource::hooks = {};
}

float AutoPlay::Chance() {
    return float(m_random() >> 8) / float(1u << 24);
}

void AutoPlay::Start(std::optional<int> levels) {
    m_levels = levels;
    // The bot's own generator: its choices leave the game's draws (and so a replay) untouched.
    m_random.seed(Random::NextUInt());
    if (!m_systemId) m_systemId = m_engine.AddSystem(EnginePhase::Input, [this] { Tick(); });
    PointerSource::hooks.down = [this] { return m_pointerWentDown; };
    PointerSource::hooks.held = [this] { return m_pointerDown; };
    PointerSource::hooks.position = [this] { return m_pointer; };
}

void AutoPlay::Tick() {
    m_pointerWentDown = false;
    GameMaster* master = GameMaster::I();
    if (!master) return;
    int state = int(master->TypeStateGame());
    if (state != m_lastState) {
        m_lastState = state;
        m_stateSince = Time::time();
        m_lastProgress = Time::unscaledTime();
        if (state == int(TypeStateGame::Lobby)) {
            // The level after the last one asked for has loaded: every reward was taken.
            if (m_levels && m_wins >= *m_levels) {
                Application::Quit();
                return;
            }
            ResetLevel();
            ++m_lobbies;
            m_errand = m_lobbies % kShopEvery == 0   ? Errand::Shop
                       : m_lobbies % kSpinEvery == 2 ? Errand::Spin
                                                     : Errand::None;
            m_errandOpened = false;
            m_errandTaps = 0;
        }
        if (state == int(TypeStateGame::GameWin)) ++m_wins;
    }
    Watchdog(state);
    if (!m_failure.empty()) return;
    switch (master->TypeStateGame()) {
        case TypeStateGame::Lobby:
            Lobby();
            break;
        case TypeStateGame::Playing: {
            GamePlayController* game = GamePlayController::I();
            if (!game) break;
            if (game->IsLevelBonus()) {
                Bonus();
            } else {
                PlayerController* player = game->PlayerController();
                if (player && player->PlayerMovement() && player->PlayerMovement()->_isFall)
                    Fall();
                else
                    Walk();
            }
            break;
        }
        case TypeStateGame::GameWin:
            AfterWin();
            break;
        default:
            break;
    }
}

void AutoPlay::ResetLevel() {
    m_stickDown = false;
    m_pointerDown = false;
    m_nextDecision = 0;
    m_steer = Vector2(0.0f);
    m_slowSince = -1;
}

void AutoPlay::Fail(const std::string& why) {
    if (!m_failure.empty()) return;
    m_failure = why;
    Log::Error("autoplay: " + why);
    Application::Quit();
}

void AutoPlay::Watchdog(int state) {
    float idle = Time::unscaledTime() - m_lastProgress;
    if (state == int(TypeStateGame::Playing)) {
        if (idle > kLevelLimit)
            Fail("level " + std::to_string(GameMaster::LEVEL() + 1) + " was not won after " +
                 std::to_string(int(kLevelLimit)) + " s of play");
        return;
    }
    if (idle <= kDeadEnd) return;
    std::string shown;
    if (UIManager* ui = UIManager::I())
        for (const Ref<PanelBase>& panel : ui->_panelBases)
            if (panel && panel->gameObject().activeInHierarchy())
                shown += (shown.empty() ? "" : ", ") + panel->PanelName();
    Fail("no way on: nothing to tap for " + std::to_string(int(kDeadEnd)) + " s on " +
         (shown.empty() ? std::string("an empty screen") : shown));
}

bool AutoPlay::Tap(Component* root, const char* button) {
    if (!root) return false;
    Transform* found = FindDeep(root->transform(), button);
    auto* rect = found ? dynamic_cast<RectTransform*>(found) : nullptr;
    Button* b = found ? found->gameObject().GetComponent<Button>() : nullptr;
    if (!rect || !b || !b->IsInteractable() || !found->gameObject().activeInHierarchy()) return false;
    UIEventSystem& events = UIEventSystem::I();
    Vector2 at = RectTransformUtility::ScreenRect(*rect).center();
    Graphic* hit = events.Raycast(at);
    if (!hit || !(hit->transform().IsChildOf(found) || &hit->transform() == found)) return false;  // covered
    Trace::Event("tap", "button", button);
    events.HandlePointer(kTapFinger, PointerPhase::Began, at);
    events.HandlePointer(kTapFinger, PointerPhase::Ended, at);
    m_lastTap = Time::unscaledTime();
    m_lastProgress = m_lastTap;
    ++m_taps;
    return true;
}

bool AutoPlay::Menus() {
    // One tap at a time, as a person reads each screen first.
    if (Time::unscaledTime() - m_lastTap < kReaction) return true;
    PanelDailyReward* daily = ShownPanel<PanelDailyReward>();
    PanelRateUs* rate = ShownPanel<PanelRateUs>();
    if (!daily && !rate) {
        m_menuTaps = 0;
        m_dailySeen = -1.0f;
        return false;
    }
    if (daily && m_dailySeen < 0) m_dailySeen = Time::unscaledTime();
    // Claim the reward, doubled through the video one day and plainly the next (the plain claim
    // shows after a delay, so wait for it a little); a screen that stays after a claim is closed.
    if (daily && m_menuTaps < 1) {
        const bool doubled = m_dailyClaims % 2 == 0;
        if ((doubled && Tap(daily, "ClaimX2")) || (!doubled && Tap(daily, "Claim"))) {
            ++m_dailyClaims;
            ++m_menuTaps;
            return true;
        }
        if (Time::unscaledTime() - m_dailySeen < kDailyPatience) return true;
    }
    if (Tap(daily, "Close") || Tap(rate, "RateLater")) ++m_menuTaps;
    return true;
}

bool AutoPlay::Shop() {
    PanelShop* shop = ShownPanel<PanelShop>();
    if (!shop) {
        if (m_errandOpened) return false;  // closed: done
        m_errandOpened = Tap(ShownPanel<PanelHome>(), "Shop");
        return m_errandOpened;
    }
    // The dearest skin the balance pays for, as a person reading the prices would pick; then wear it.
    SkinConfig* skins = SkinConfig::I();
    if (!skins) return false;
    const SkinInfo* pick = nullptr;
    for (const SkinInfo& info : skins->SkinInfos())
        if (info.IsUnlockByGold && !info.IsUnlocked() && info.GoldUnlock <= GameMaster::MONEY() &&
            (!pick || info.GoldUnlock > pick->GoldUnlock))
            pick = &info;
    if (m_errandTaps == 0 && pick) {
        Transform* tile = FindDeep(shop->transform(), ("Skin" + pick->Name).c_str());
        if (tile && Tap(tile, "Buy")) ++m_errandTaps;
        return true;
    }
    for (const SkinInfo& info : skins->SkinInfos()) {
        Transform* tile =
            m_errandTaps == 1 ? FindDeep(shop->transform(), ("Skin" + info.Name).c_str()) : nullptr;
        if (tile && info.IsUnlocked() && info.IsUnlockByGold && Tap(tile, "Select")) {
            ++m_errandTaps;
            return true;
        }
    }
    m_errandTaps = 2;
    Tap(shop, "Close");
    return true;
}

bool AutoPlay::Spin() {
    PanelSpin* spin = ShownPanel<PanelSpin>();
    if (!spin) {
        if (m_errandOpened) return false;
        m_errandOpened = Tap(ShownPanel<PanelHome>(), "Spin");
        return m_errandOpened;
    }
    if (Time::unscaledTime() < m_errandWait) return true;  // the wheel turns
    if (m_errandTaps == 0 && Tap(spin, "FreeSpin")) {
        ++m_errandTaps;
        m_errandWait = Time::unscaledTime() + kWatchWheel;
        return true;
    }
    m_errandTaps = 1;
    Tap(spin, "Close");
    return true;
}

void AutoPlay::Lobby() {
    GamePlayController* game = GamePlayController::I();
    if (!game || !game->IsGameReady() || Time::time() - m_stateSince < kReaction) return;
    if (Menus()) return;
    if (m_errand == Errand::Shop && Shop()) return;
    if (m_errand == Errand::Spin && Spin()) return;
    m_errand = Errand::None;
    // The level's pieces are looked up now, as a player looks before starting: not during play.
    if (GameLevel* level = game->GameLevel()) {
        ScanOnce(*level, m_primitivesOf, m_scratchPrimitives, m_primitives);
        ScanOnce(*level, m_doorsOf, m_scratchDoors, m_doors);
    }
    if (!Tap(ShownPanel<PanelHome>(), "Play")) Tap(ShownPanel<PanelHomeBonus>(), "Play");
}

void AutoPlay::Joystick(const Vector2& offset) {
    UIEventSystem& events = UIEventSystem::I();
    if (offset == Vector2(0.0f)) {
        if (m_stickDown) events.HandlePointer(kStickFinger, PointerPhase::Ended, m_stickOrigin);
        m_stickDown = false;
        return;
    }
    if (!m_stickDown) {
        PanelInGame* panel = ShownPanel<PanelInGame>();
        auto* area = panel && panel->Joystick()
                         ? dynamic_cast<RectTransform*>(&panel->Joystick()->transform())
                         : nullptr;
        if (!area) return;
        m_stickOrigin = RectTransformUtility::ScreenRect(*area).center();
        events.HandlePointer(kStickFinger, PointerPhase::Began, m_stickOrigin);
        m_stickDown = true;
    }
    events.HandlePointer(kStickFinger, PointerPhase::Moved, m_stickOrigin + offset);
}

void AutoPlay::Walk() {
    if (Time::time() - m_stateSince < kReaction) return;
    // Straight ahead (+z, up on the screen) to the platform's edge.
    Joystick(Vector2(0, kStickReach));
}

void AutoPlay::Fall() {
    GamePlayController* game = GamePlayController::I();
    PlayerController* player = game ? game->PlayerController() : nullptr;
    RagdollControl* ragdoll = player ? player->RagdollControl() : nullptr;
    Rigidbody* root = ragdoll ? ragdoll->RootRigidbody() : nullptr;
    GameLevel* level = game ? game->GameLevel() : nullptr;
    if (!root || !level || game->_isEndGame) {
        Joystick(Vector2(0.0f));
        return;
    }
    const float now = Time::time();
    Vector3 p = root->transform().position();
    // Resting on something: push off it toward open air.
    bool slow = glm::length(root->velocity()) < 1.0f;
    if (!slow)
        m_slowSince = -1;
    else if (m_slowSince < 0)
        m_slowSince = now;
    bool stuck = slow && now - m_slowSince > 1.0f;

    if (now >= m_nextDecision || stuck) {
        m_nextDecision = now + 0.8f + 1.2f * Chance();
        // The highest obstacle below, to aim the fall at it.
        const LevelPrimitive* below = nullptr;
        const LevelPrimitive* support = nullptr;
        float best = -std::numeric_limits<float>::infinity();
        float supportDist = std::numeric_limits<float>::infinity();
        ScanOnce(*level, m_primitivesOf, m_scratchPrimitives, m_primitives);
        for (const Ref<LevelPrimitive>& ref : m_primitives) {
            LevelPrimitive* prim = Live(ref);
            if (!prim || prim->isTrigger || prim->CompareTag(Tag::StartGround) ||
                prim->CompareTag(Tag::EndGround))
                continue;
            Vector3 c = prim->transform().position();
            float top = c.y + prim->size.y * 0.5f;
            float horizontal = glm::length(Vector2(c.x - p.x, c.z - p.z));
            if (top < p.y - 1.5f && top > best) {
                best = top;
                below = prim;
            }
            if (std::abs(top - p.y) < 1.5f && horizontal < supportDist) {
                supportDist = horizontal;
                support = prim;
            }
        }
        Vector2 dir(0.0f);
        if (stuck) {
            Vector2 away = support ? Vector2(p.x - support->transform().position().x,
                                             p.z - support->transform().position().z)
                                   : Vector2(0, 1);
            dir = glm::length(away) > 0.1f ? glm::normalize(away) : Vector2(0, 1);
            m_nextDecision = now + 1.0f;
        } else if (below && Chance() < 0.7f) {
            Vector2 to(below->transform().position().x - p.x, below->transform().position().z - p.z);
            dir = glm::length(to) > 0.5f ? glm::normalize(to) : Vector2(0.0f);
        }
        m_steer = dir;
    }
    Joystick(m_steer * kStickReach);
}

void AutoPlay::Bonus() {
    GamePlayController* game = GamePlayController::I();
    PlayerBonusLevel* bonus = game ? game->_playerBonusLevel.get() : nullptr;
    if (!bonus || !bonus->_isActive) {
        m_pointerDown = false;
        return;
    }
    Vector3 p = bonus->transform().position();
    // The next row: the doors nearest ahead; its best door for the money now.
    const DoorBonus* target = nullptr;
    float rowZ = std::numeric_limits<float>::infinity();
    int bestValue = -1;
    GameLevel* level = FindObjectOfType<GameLevel>();
    if (level) ScanOnce(*level, m_doorsOf, m_scratchDoors, m_doors);
    for (const Ref<DoorBonus>& ref : m_doors) {
        DoorBonus* door = level ? Live(ref) : nullptr;
        if (!door) continue;
        float z = door->transform().position().z;
        if (z < p.z + 0.5f) continue;
        if (z < rowZ - 1.0f) {
            rowZ = z;
            target = nullptr;
            bestValue = -1;
        }
        if (std::abs(z - rowZ) > 1.0f) continue;
        int value = door->ProcessValue(game->MoneyCollect());
        if (value > bestValue) {
            bestValue = value;
            target = door;
        }
    }
    float dx = target ? target->transform().position().x - p.x : 0.0f;
    if (std::abs(dx) < 0.3f) {
        // Hold still for a frame so the drift stops, then lift.
        if (m_pointerDown && m_pointer != m_pointerOld) {
            m_pointerOld = m_pointer;
        } else {
            m_pointerDown = false;
        }
        return;
    }
    if (!m_pointerDown) {
        m_pointerDown = true;
        m_pointerWentDown = true;
        m_pointer = Vector2(540.0f, 600.0f);
        m_pointerOld = m_pointer;
        return;
    }
    m_pointerOld = m_pointer;
    m_pointer.x += dx > 0 ? kDragPixelsPerFrame : -kDragPixelsPerFrame;
}

void AutoPlay::AfterWin() {
    Joystick(Vector2(0.0f));
    m_pointerDown = false;
    const float now = Time::unscaledTime();
    if (now - m_lastTap < kReaction) return;
    // The topmost screen first: the win panel stays under the leaderboard and the best deal.
    PanelBestDeal* deal = ShownPanel<PanelBestDeal>();
    PanelLeaderBoard* board = deal ? nullptr : ShownPanel<PanelLeaderBoard>();
    PanelGameWin* win = deal || board ? nullptr : ShownPanel<PanelGameWin>();
    PanelGameWinBonus* bonus = deal || board || win ? nullptr : ShownPanel<PanelGameWinBonus>();
    std::string screen = deal ? "deal" : board ? "board" : win ? "win" : bonus ? "bonus" : "";
    if (screen != m_screen) {
        m_screen = screen;
        m_screenSince = now;
    }
    if (now - m_screenSince < kReaction) return;
    if (deal) {
        // Every other offer is taken; the others are declined once No thanks shows.
        if (m_bestDeals % 2 == 0 ? Tap(deal, "GetSkin") : Tap(deal, "NoThanks")) ++m_bestDeals;
        return;
    }
    if (board) {
        if (now - m_screenSince >= kReadBoard) Tap(board, "Next");
        return;
    }
    // The multiplied reward on odd wins, the plain one (once No thanks shows) on even wins.
    const char* choice = m_wins % 2 == 1 ? "Collect" : "NoThanks";
    if (win) Tap(win, choice);
    if (bonus) Tap(bonus, choice);
}

}  // namespace rd
