#pragma once
// The autoplay bot: plays as a person would, through the same inputs. In the lobby it takes the
// daily reward, puts off the rating prompt and taps Play; on a normal level it holds the joystick (pointer events to the interface) to walk off
// the platform, then now and then steers the fall toward the next obstacle below, or off a ledge
// it rests on; on a bonus level it drags (the primary pointer) toward the best door of the next
// row. After a win it collects the reward and goes on (leaderboard Next, best deal No thanks);
// with `levels` set it quits after that many wins.
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace rd {

class DoorBonus;
class LevelPrimitive;

class AutoPlay final : public EngineModule {
public:
    explicit AutoPlay(Engine& engine);
    ~AutoPlay() override;

    /// Starts playing; `levels`: quit after that many won levels.
    void Start(std::optional<int> levels);
    int wins() const { return m_wins; }

private:
    void Tick();
    void Lobby();
    void Walk();
    void Fall();
    void Bonus();
    void AfterWin();
    /// Taps the named button under a shown panel (pointer down and up over it); false when it is
    /// missing, disabled or covered.
    bool Tap(Component* panel, const char* button);
    /// Takes the daily reward and puts off the rating prompt; true while one is in the way.
    bool Menus();
    /// Holds the joystick pointer at `offset` screen pixels from where it went down; zero lifts it.
    void Joystick(const Vector2& offset);
    void ResetLevel();

    Engine& m_engine;
    int m_systemId = 0;
    std::optional<int> m_levels;
    int m_wins = 0;
    int m_lastState = -1;
    float m_stateSince = 0;

    // Joystick finger (interface pointer events).
    bool m_stickDown = false;
    Vector2 m_stickOrigin{0.0f};
    // Fall steering.
    float m_nextDecision = 0;
    Vector2 m_steer{0.0f};
    float m_slowSince = -1;
    // Bonus drag: the primary pointer as PointerSource reads it.
    bool m_pointerDown = false, m_pointerWentDown = false;
    Vector2 m_pointer{540.0f, 600.0f};
    Vector2 m_pointerOld{540.0f, 600.0f};
    bool m_reloadAsked = false;
    float m_lastTap = -1;  ///< unscaled s
    int m_menuTaps = 0;
    // Kept between frames so the scans of the level allocate nothing.
    std::vector<LevelPrimitive*> m_primitives;
    std::vector<DoorBonus*> m_doors;
};

}  // namespace rd
