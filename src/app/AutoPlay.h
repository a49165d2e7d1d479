#pragma once
// The autoplay bot: plays as a person would, only through taps on buttons (pointer events to the
// interface, each traced as "tap") and joystick drags. In the lobby it claims the daily reward,
// puts off the rating prompt, now and then spins the free spin or buys a skin it can afford in the
// shop, and taps Play; on a normal level it holds the joystick to walk off the platform, then now
// and then steers the fall toward the next obstacle below, or off a ledge it rests on; on a bonus
// level it drags (the primary pointer) toward the best door of the next row. After a win it takes
// the multiplied and the plain reward in turn and goes on (leaderboard Next; the best deal taken
// every other time). A screen it cannot leave ends the run with failure(); with `levels` set it
// quits once the level after that many wins has loaded.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rd {

class DoorBonus;
class GameLevel;
class LevelPrimitive;

class AutoPlay final : public EngineModule {
public:
    explicit AutoPlay(Engine& engine);
    ~AutoPlay() override;

    /// Starts playing; `levels`: quit after that many won levels.
    void Start(std::optional<int> levels);
    int wins() const { return m_wins; }
    /// Buttons tapped so far.
    int taps() const { return m_taps; }
    /// Why the run could not go on (empty while it can).
    const std::string& failure() const { return m_failure; }

private:
    /// Uniform in [0, 1).
    float Chance();
    void Tick();
    void Lobby();
    void Walk();
    void Fall();
    void Bonus();
    void AfterWin();
    /// Taps the named button under `root` (pointer down and up over it) and traces it; false when
    /// it is missing, hidden, disabled or covered.
    bool Tap(Component* root, const char* button);
    /// Takes the daily reward and puts off the rating prompt; true while one is in the way.
    bool Menus();
    /// The lobby's errands before Play; true while one is under way.
    bool Shop();
    bool Spin();
    /// Ends the run when nothing could be tapped for too long.
    void Watchdog(int state);
    void Fail(const std::string& why);
    /// Holds the joystick pointer at `offset` screen pixels from where it went down; zero lifts it.
    void Joystick(const Vector2& offset);
    void ResetLevel();

    Engine& m_engine;
    int m_systemId = 0;
    std::optional<int> m_levels;
    int m_wins = 0;
    int m_taps = 0;
    int m_lastState = -1;
    float m_stateSince = 0;

    // Joystick finger (interface pointer events).
    bool m_stickDown = false;
    Vector2 m_stickOrigin{0.0f};
    // Fall steering.
    float m_nextDecision = 0;
    std::mt19937 m_random;
    Vector2 m_steer{0.0f};
    float m_slowSince = -1;
    // Bonus drag: the primary pointer as PointerSource reads it.
    bool m_pointerDown = false, m_pointerWentDown = false;
    Vector2 m_pointer{540.0f, 600.0f};
    Vector2 m_pointerOld{540.0f, 600.0f};
    float m_lastTap = -1;      ///< unscaled s
    float m_lastProgress = 0;  ///< unscaled s of the last tap or state change
    std::string m_screen;      ///< the topmost panel the bot is reading
    float m_screenSince = 0;   ///< unscaled s
    int m_menuTaps = 0;
    int m_dailyClaims = 0;      ///< alternates the doubled and the plain daily claim
    float m_dailySeen = -1.0f;  ///< unscaled time the daily reward was first seen, or -1
    int m_lobbies = 0;
    enum class Errand { None, Shop, Spin } m_errand = Errand::None;
    bool m_errandOpened = false;
    int m_errandTaps = 0;
    float m_errandWait = 0;  ///< unscaled s until which the bot watches (the wheel turning)
    int m_bestDeals = 0;
    std::string m_failure;
    // The level's pieces, walked for once a level (the scratch vectors keep the walks from
    // allocating after the first level).
    Ref<GameLevel> m_primitivesOf, m_doorsOf;
    std::vector<Ref<LevelPrimitive>> m_primitives;
    std::vector<Ref<DoorBonus>> m_doors;
    std::vector<LevelPrimitive*> m_scratchPrimitives;
    std::vector<DoorBonus*> m_scratchDoors;
};

}  // namespace rd
