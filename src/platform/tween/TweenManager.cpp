/*
 * Runs the tweens. Create puts a driver and its settings into a pooled slot, Update steps the live
 * slots in creation order, and Step takes each one through delay, start, loops and completion,
 * handing eased progress to the driver. Ending a tween only marks its slot as killed; the sweep at
 * the end of Update frees it and runs onKill, so slot data stays in place while callbacks run.
 * Tween handles hold an index and a generation and look their slot up through Get on each call.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace rd {
namespace {
// Absorbs the rounding of summed frame times, as the coroutine waits do: a 1 s tween ends on
// frame 60 at 60 fps.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TweenManager::TweenManager(Engine& engine) {
    m_order.reserve(256);
    m_systemId = engine.AddSystem(EnginePhase::Tweens,
                                  [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// The registered system captures this, so it has to leave the engine before the manager goes. With
// no engine left there is nothing to remove it from.
TweenManager::~TweenManager() {
    if (Engine* e = Engine::I()) e->RemoveSystem(m_systemId);
}

Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = uint32_t(m_slots.size());
        m_slots.emplace_back();
    }
    Data& d = m_slots[index];
    // A new generation per reuse makes handles to the slot's earlier tween stop matching. Zero is
    // skipped on wrap because it marks a default-constructed handle.
    uint32_t generation = d.generation + 1 == 0 ? 1 : d.generation + 1;
    d = Data{};
    d.generation = generation;
    d.active = true;
    d.duration = duration < 0 ? 0 : duration;
    d.driver = std::move(driver);
    m_order.push_back(index);
    return Tween(index, generation);
}

// A killed tween counts as ended at once, although its slot keeps its data until the sweep.
TweenManager::Data* TweenManager::Get(const Tween& t) {
    if (t.m_generation == 0 || t.m_index >= m_slots.size()) return nullptr;
    Data& d = m_slots[t.m_index];
    return d.active && !d.killed && d.generation == t.m_generation ? &d : nullptr;
}
const TweenManager::Data* TweenManager::Get(const Tween& t) const {
    return const_cast<TweenManager*>(this)->Get(t);
}

// A backward yoyo loop mirrors the time, not the eased value, so it retraces the same curve: 0.5 s
// into the second loop of a 2 s tween, p is 0.25 and the ease is evaluated at 0.75.
float TweenManager::Progress(const Data& d) const {
    float p = d.duration > 0 ? float(std::clamp(d.elapsed / double(d.duration), 0.0, 1.0)) : 1.0f;
    bool backwards = d.loopType == LoopType::Yoyo && (d.completedLoops % 2) == 1;
    return EaseEvaluate(d.ease, backwards ? 1.0f - p : p);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (m_order.empty()) return;
    m_updating = true;
    // Taken once, so tweens added by callbacks lie past it and take their first step in the next
    // update.
    const size_t count = m_order.size();
    for (size_t i = 0; i < count; ++i) {
        Data& d = m_slots[m_order[i]];
        if (!d.active || d.killed) continue;
        // Tested ahead of the playing flag, so a paused tween is also dropped once its target is
        // gone.
        if (TargetGone(d)) {
            d.killed = true;
            continue;
        }
        if (!d.playing) continue;
        Step(d, d.unscaled ? unscaledDelta : scaledDelta);
    }
    m_updating = false;
    size_t out = 0;
    // Compacts in place and keeps creation order. The size is read again on each pass because
    // Release runs onKill, which may append tweens that must be kept too.
    for (size_t i = 0; i < m_order.size(); ++i) {
        uint32_t index = m_order[i];
        if (m_slots[index].killed)
            Release(index);
        else
            m_order[out++] = index;
    }
    m_order.resize(out);
}

void TweenManager::Step(Data& d, float frameDelta) {
    double delta = frameDelta;
    const double delay = d.delay;
    if (d.delayElapsed < delay) {
        d.delayElapsed += delta;
        if (d.delayElapsed + kTimeEpsilon < delay) return;
        // Time beyond the delay is played: with a 0.5 s delay and 0.2 s frames, the third frame
        // reaches 0.6 s and passes on 0.1 s.
        delta = std::max(0.0, d.delayElapsed - delay);
        d.delayElapsed = delay;
    }
    if (!d.started) {
        d.started = true;
        if (d.driver) d.driver->Begin();
        if (d.onStart) d.onStart();
        // onStart may have killed or paused the tween; then no time is played and nothing is
        // applied.
        if (d.killed || !d.playing) return;
    }
    d.elapsed += delta;
    const double duration = d.duration;
    // One long frame can finish several loops: an endless 0.1 s tween given 0.25 s completes two
    // and keeps 0.05 s for the third.
    while (d.elapsed + kTimeEpsilon >= duration) {
        ++d.completedLoops;
        if (d.loops >= 0 && d.completedLoops >= d.loops) {
            d.elapsed = duration;
            // The last loop ends at the end value, or back at the start after an even yoyo.
            bool atStart = d.loopType == LoopType::Yoyo && (d.completedLoops % 2) == 0;
            if (d.driver) d.driver->Apply(atStart ? 0.0f : 1.0f);
            if (d.onUpdate) d.onUpdate();
            Finish(d, true);
            return;
        }
        if (d.duration <= 0) {  // an endless zero-length loop completes once per update
            d.elapsed = 0;
            break;
        }
        // The epsilon lets a loop end slightly early, which would leave a tiny negative remainder
        // without the clamp.
        d.elapsed = std::max(0.0, d.elapsed - duration);
    }
    if (d.driver) d.driver->Apply(Progress(d));
    if (d.onUpdate) d.onUpdate();
}

void TweenManager::Finish(Data& d, bool runComplete) {
    if (runComplete && d.onComplete) {
        // Called from a copy: the callback may kill or restart this tween. A tween that dies now
        // hands its callback over instead (a copy of a large capture would allocate).
        std::function<void()> fn = d.autoKill ? std::move(d.onComplete) : d.onComplete;
        fn();
    }
    // A kept tween holds on to its slot, paused, so its handle can still restart it.
    if (d.autoKill)
        d.killed = true;
    else
        d.playing = false;
}

// onKill is moved out before the reset and called last, when the slot is already on the free list;
// it may create a tween that takes this very slot. The generation survives the reset so that
// Create can count on from it.
void TweenManager::Release(uint32_t index) {
    Data& d = m_slots[index];
    std::function<void()> onKill = std::move(d.onKill);
    uint32_t generation = d.generation;
    d = Data{};
    d.generation = generation;
    m_free.push_back(index);
    if (onKill) onKill();
}

int TweenManager::Kill(const void* idOrTarget, bool complete) {
    // Null would match every tween that has no id.
    if (!idOrTarget) return 0;
    int n = 0;
    for (uint32_t index : m_order) {
        Data& d = m_slots[index];
        if (!d.active || d.killed) continue;
        // idOrTarget is not null here, so a destroyed target, which resolves to null, cannot
        // match.
        bool match =
            d.id == idOrTarget || (d.hasTarget && static_cast<const Object*>(idOrTarget) &&
                                   Object::Resolve(d.target) == static_cast<const Object*>(idOrTarget));
        if (!match) continue;
        Tween(index, d.generation).Kill(complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    // Walks by index and reads the size each time: tweens created by an onComplete that runs here
    // are appended to m_order and killed as well.
    for (size_t i = 0; i < m_order.size(); ++i) {
        Data& d = m_slots[m_order[i]];
        if (!d.active || d.killed) continue;
        Tween(m_order[i], d.generation).Kill(complete);
        ++n;
    }
    return n;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (uint32_t index : m_order)
        if (m_slots[index].active && !m_slots[index].killed) ++n;
    return n;
}

// ---- Tween handle ----

namespace {
// Null without an engine or manager, which turns calls on handles into no-ops.
TweenManager* Manager() {
    Engine* e = Engine::I();
    return e ? e->FindModule<TweenManager>() : nullptr;
}
}  // namespace

// Declares m and d in the calling method and returns early for an ended tween; void methods pass
// an empty argument.
#define RD_TWEEN_DATA(ret)                 \
    TweenManager* m = Manager();           \
    auto* d = m ? m->Get(*this) : nullptr; \
    if (!d) return ret

Tween& Tween::SetEase(Ease ease) {
    RD_TWEEN_DATA(*this);
    d->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    RD_TWEEN_DATA(*this);
    // The delay is compared with the delay time already waited, so raising it on a running tween
    // from 0.5 to 1 holds it for another 0.5 s.
    d->delay = seconds < 0 ? 0 : seconds;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    RD_TWEEN_DATA(*this);
    d->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    d->loopType = type;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    RD_TWEEN_DATA(*this);
    d->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetId(const void* id) {
    RD_TWEEN_DATA(*this);
    d->id = id;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    RD_TWEEN_DATA(*this);
    // Kept apart from the handle so that having no target differs from having a destroyed one.
    d->hasTarget = target != nullptr;
    d->target = target ? target->GetHandle() : ObjectHandle{};
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    RD_TWEEN_DATA(*this);
    d->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    RD_TWEEN_DATA(*this);
    d->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    RD_TWEEN_DATA(*this);
    d->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    RD_TWEEN_DATA(*this);
    d->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    RD_TWEEN_DATA(*this);
    d->onKill = std::move(fn);
    return *this;
}

// With `complete`, a tween that has not started still gets Begin, so its driver has a start value,
// but onStart and onUpdate are not called. A destroyed target skips the jump and onComplete.
void Tween::Kill(bool complete) {
    RD_TWEEN_DATA();
    if (complete && !TweenManager::TargetGone(*d)) {
        if (!d->started) {
            d->started = true;
            if (d->driver) d->driver->Begin();
        }
        // Same end as in Step: a yoyo of 2 loops finishes at its start value, one of 3 at its end
        // value. An endless tween jumps to the end value.
        bool atStart = d->loopType == LoopType::Yoyo && d->loops > 0 && (d->loops % 2) == 0;
        if (d->driver) d->driver->Apply(atStart ? 0.0f : 1.0f);
        if (d->onComplete) {
            std::function<void()> fn = d->onComplete;
            fn();
        }
    }
    // Looked up again because onComplete may already have ended this tween.
    d = m->Get(*this);
    if (!d) return;
    d->killed = true;
}

void Tween::Complete() {
    RD_TWEEN_DATA();
    if (d->loops < 0) return;  // an endless tween has no end to jump to
    // Read before Kill, whose callback could change it.
    bool autoKill = d->autoKill;
    Kill(true);
    if (!autoKill) {
        // A kept tween stays, paused at its end.
        TweenManager::Data& slot = m->m_slots[m_index];
        // Kill has only marked the slot, so the mark can be taken back before the sweep, provided
        // the slot still belongs to this handle.
        if (slot.generation == m_generation) {
            slot.killed = false;
            slot.playing = false;
            slot.elapsed = slot.duration;
        }
    }
}

void Tween::Pause() {
    RD_TWEEN_DATA();
    d->playing = false;
}
void Tween::Play() {
    RD_TWEEN_DATA();
    d->playing = true;
}
// The started flag stays set, so the driver keeps its first start value and onStart does not run
// again. A started tween shows its start value immediately, even if a delay follows.
void Tween::Restart() {
    RD_TWEEN_DATA();
    d->elapsed = 0;
    d->delayElapsed = 0;
    d->completedLoops = 0;
    d->playing = true;
    if (d->started && d->driver && !TweenManager::TargetGone(*d)) d->driver->Apply(0.0f);
}
bool Tween::IsActive() const {
    TweenManager* m = Manager();
    return m && m->Get(*this);
}
// Also true while the delay is running.
bool Tween::IsPlaying() const {
    TweenManager* m = Manager();
    auto* d = m ? m->Get(*this) : nullptr;
    return d && d->playing;
}
float Tween::Elapsed() const {
    TweenManager* m = Manager();
    auto* d = m ? m->Get(*this) : nullptr;
    return d ? float(d->elapsed) : 0.0f;
}
float Tween::Duration() const {
    TweenManager* m = Manager();
    auto* d = m ? m->Get(*this) : nullptr;
    return d ? d->duration : 0.0f;
}
int Tween::CompletedLoops() const {
    TweenManager* m = Manager();
    auto* d = m ? m->Get(*this) : nullptr;
    return d ? d->completedLoops : 0;
}
TweenDriver* Tween::driver() const {
    TweenManager* m = Manager();
    auto* d = m ? m->Get(*this) : nullptr;
    return d ? d->driver.get() : nullptr;
}

}  // namespace rd
