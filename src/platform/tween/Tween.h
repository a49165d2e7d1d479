#pragma once
// Tweens: one property animated to an end value over a duration with an ease.
//
//   Tweens::DOScale(transform, Vector3(1.15f), 0.15f).SetLoops(2, LoopType::Yoyo);
//   Tweens::Timer(0.5f).OnComplete([this] { Hide(); });
//
// A tween starts at the next tween update, never inside the call that made it, so even a
// zero-length tween completes at that update. Tweens use scaled time unless SetUpdate(true).
// A tween whose target object is destroyed is killed silently.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>

#include "platform/core/BlockPool.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace rd {

enum class LoopType { Restart, Yoyo };

/// What a tween animates: captures its start value, then applies eased progress.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Begin() {}
    /// `t` is the eased progress: 0 at the start value, 1 at the end value.
    virtual void Apply(float t) = 0;
    // From the pool: tweens are made during play.
    static void* operator new(std::size_t bytes) {
        if (void* p = BlockPool::Shared().Allocate(bytes)) return p;
        throw std::bad_alloc();
    }
    static void operator delete(void* p) noexcept { BlockPool::Shared().Free(p); }
};

class TweenManager;

/// Handle to a tween. Stays valid to hold after the tween ended; every call on an ended
/// tween does nothing.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `loops` -1 repeats forever; 1 plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaledTime);
    /// Kills by this id with TweenManager::Kill(id).
    Tween& SetId(const void* id);
    /// Killed silently once the object is destroyed.
    Tween& SetTarget(const Object* target);
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    /// Ends the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    /// Back to the start (delay included) and playing.
    void Restart();
    bool IsActive() const;
    bool IsPlaying() const;
    /// Seconds played in the current loop (delay excluded).
    float Elapsed() const;
    float Duration() const;
    int CompletedLoops() const;
    /// The driver, for typed access (ChangeValues).
    TweenDriver* driver() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

}  // namespace rd
