#pragma once
// Runs every tween once per frame (after the coroutines, before LateUpdate). Tweens live in a
// pool of slots that are reused, so a steady frame allocates nothing.
#include <deque>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace rd {

class TweenManager final : public EngineModule {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    static TweenManager& I() { return Engine::I()->GetModule<TweenManager>(); }

    Tween Create(std::unique_ptr<TweenDriver> driver, float duration);
    /// Advances every tween; called by the engine each frame.
    void Update(float scaledDelta, float unscaledDelta);

    /// Kills the tweens with this id or target; returns how many.
    int Kill(const void* idOrTarget, bool complete = false);
    int KillAll(bool complete = false);
    int ActiveCount() const;

private:
    friend class Tween;
    struct Data {
        uint32_t generation = 0;
        bool active = false;
        bool playing = true;
        bool started = false;
        bool killed = false;
        bool autoKill = true;
        bool unscaled = false;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        int completedLoops = 0;
        float duration = 0;
        float delay = 0;
        double delayElapsed = 0;  ///< seconds; double so summed frame times stay exact enough
        double elapsed = 0;       ///< seconds played in the current loop
        const void* id = nullptr;
        ObjectHandle target;
        bool hasTarget = false;
        std::unique_ptr<TweenDriver> driver;
        std::function<void()> onStart, onUpdate, onComplete, onKill;
    };

    Data* Get(const Tween& t);
    const Data* Get(const Tween& t) const;
    void Step(Data& d, float delta);
    void Finish(Data& d, bool runComplete);
    void Release(uint32_t index);
    float Progress(const Data& d) const;
    /// The drivers of a tween whose target was destroyed hold dangling references; they must not run.
    static bool TargetGone(const Data& d) { return d.hasTarget && !Object::Resolve(d.target); }

    std::deque<Data> m_slots;  // deque: callbacks may create tweens while a Data is in use
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_order;  ///< active slots in creation order
    int m_systemId = 0;
    bool m_updating = false;
};

}  // namespace rd
