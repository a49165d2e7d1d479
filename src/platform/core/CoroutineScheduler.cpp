/*
 * Keeps coroutines in m_entries and delayed calls in m_invokes, and advances both when the
 * engine's frame asks for a pass. A started coroutine runs at once to its first wait, which it
 * records in its promise, and is resumed when Ready finds that wait over; when it ends, a parent
 * waiting on it goes on in the same step. Coroutines can start or stop others while they run, so
 * stopping marks an entry and erasing waits until no resume or pass is under way. Starting can
 * also grow the vector, so entries are looked up again by id or index after such calls.
 */
#include "platform/core/CoroutineScheduler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rd {
namespace {
// Absorbs the rounding of summed frame times, so a 0.5 s wait ends on frame 30 at 60 fps.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

CoroutineScheduler::~CoroutineScheduler() {
    for (Entry& e : m_entries)
        if (e.handle) e.handle.destroy();
}

// Entries are appended with rising ids and compaction keeps their order, so a binary search finds
// them; the linear pass only matters after the id counter wrapped.
CoroutineScheduler::Entry* CoroutineScheduler::Find(CoroutineId id) {
    if (id == 0) return nullptr;
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& e, CoroutineId value) { return e.id < value; });
    if (it != m_entries.end() && it->id == id) return &*it;
    for (Entry& e : m_entries)
        if (e.id == id) return &e;
    return nullptr;
}
const CoroutineScheduler::Entry* CoroutineScheduler::Find(CoroutineId id) const {
    return const_cast<CoroutineScheduler*>(this)->Find(id);
}

bool CoroutineScheduler::IsCurrentStopped() const {
    const Entry* e = Find(m_current);
    return e && e->stopped;
}

CoroutineId CoroutineScheduler::Start(Behaviour& owner, Coroutine::Handle handle) {
    if (!handle) return 0;
    return Launch(owner.GetHandle(), handle, 0);
}

// Takes over the handle: with no coroutine being resumed there is no parent, so the frame is
// destroyed. The child gets its parent's owner, so StopAll on that owner reaches both.
CoroutineId CoroutineScheduler::StartChild(Coroutine::Handle handle) {
    Entry* parent = Find(m_current);
    if (!parent) {
        handle.destroy();
        return 0;
    }
    return Launch(parent->owner, handle, parent->id);
}

CoroutineId CoroutineScheduler::Launch(ObjectHandle owner, Coroutine::Handle handle, CoroutineId parent) {
    CoroutineId id = m_nextId++;
    // The counter skips 0 when it wraps, since 0 means no coroutine.
    if (m_nextId == 0) m_nextId = 1;
    m_entries.push_back({id, owner, handle, parent});
    if (!Resume(id)) {
        Finish(id);
        return 0;
    }
    return id;
}

// Runs the coroutine to its next suspension. False means it ended, failed or was stopped, and the
// caller then has to call Finish to free the frame. m_current is saved and restored because
// resumes nest when one coroutine starts another.
bool CoroutineScheduler::Resume(CoroutineId id) {
    Entry* e = Find(id);
    if (!e || !e->handle || e->stopped) return false;
    Coroutine::Handle handle = e->handle;
    CoroutineId previous = m_current;
    m_current = id;
    ++m_running;
    handle.resume();
    --m_running;
    m_current = previous;
    e = Find(id);
    if (!e || e->stopped) return false;
    if (handle.done()) {
        // The promise stored the error, so it is logged here and goes no further; a failed child
        // counts as ended and its waiting parent continues.
        if (std::exception_ptr ex = handle.promise().exception) {
            Object* owner = Object::Resolve(e->owner);
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& err) {
                Log::Error("Exception in coroutine of '" + (owner ? owner->name() : std::string("?")) +
                           "': " + err.what());
            } catch (...) {
                Log::Error("Exception in coroutine of '" + (owner ? owner->name() : std::string("?")) + "'");
            }
        }
        return false;
    }
    return true;
}

void CoroutineScheduler::Finish(CoroutineId id) {
    Entry* e = Find(id);
    if (!e) return;
    CoroutineId parent = e->parent;
    // Read before the mark is set below, to tell a natural end from a Stop. After a Stop the
    // parent is not resumed here; Ready releases it in an Update pass.
    bool wasStopped = e->stopped;
    if (e->handle) e->handle.destroy();
    e->handle = {};
    e->stopped = true;
    // A parent waiting on this child goes on at once, in the same pass.
    if (!wasStopped && parent != 0) {
        Entry* p = Find(parent);
        if (p && !p->stopped && p->handle.promise().wait.kind == WaitKind::Child &&
            p->handle.promise().wait.child == id) {
            // Recurses up the chain: if A waits on B and B on C, the end of C resumes B, and if B
            // then ends too, A resumes in the same call.
            if (!Resume(parent)) Finish(parent);
        }
    }
    if (m_running == 0 && m_passDepth == 0) Compact();
}

void CoroutineScheduler::Stop(CoroutineId id) {
    Entry* e = Find(id);
    if (!e || e->stopped) return;
    e->stopped = true;
    // Nested coroutines belong to their parent.
    for (Entry& other : m_entries)
        if (other.parent == id && !other.stopped) Stop(other.id);
    e = Find(id);
    bool running = false;
    for (CoroutineId c = m_current; c != 0;) {
        if (c == id) running = true;
        const Entry* ce = Find(c);
        c = ce ? ce->parent : 0;
    }
    // A coroutine on the resume stack is destroyed by its resumer once it suspends.
    if (e && !running && m_running == 0) {
        // Reached only with no resume in progress; otherwise the frame stays until Finish or
        // Compact destroys it, since a coroutine must not be destroyed while it executes.
        if (e->handle) e->handle.destroy();
        e->handle = {};
    }
}

void CoroutineScheduler::StopAll(const Behaviour& owner) {
    ObjectHandle h = owner.GetHandle();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].owner == h && !m_entries[i].stopped) Stop(m_entries[i].id);
    if (m_running == 0 && m_passDepth == 0) Compact();
}

bool CoroutineScheduler::Ready(const Entry& e, Pass pass) const {
    const WaitState& w = e.handle.promise().wait;
    int frame = Time::frameCount();
    switch (pass) {
        case Pass::FixedUpdate:
            return w.kind == WaitKind::FixedUpdate;
        case Pass::EndOfFrame:
            return w.kind == WaitKind::EndOfFrame;
        case Pass::Update:
            break;
    }
    // A wait begun in frame 10 can be over from frame 11 on, even WaitForSeconds(0). Child waits
    // are exempt and depend only on the child.
    if (w.frame >= frame && w.kind != WaitKind::Child) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return Time::timeAsDouble() + kTimeEpsilon >= w.until;
        case WaitKind::Realtime:
            return Time::unscaledTimeAsDouble() + kTimeEpsilon >= w.until;
        case WaitKind::Until:
            return w.predicate(w.predicateObject);
        case WaitKind::Child: {
            const Entry* child = Find(w.child);
            return !child || child->stopped;
        }
        default:
            return false;
    }
}

void CoroutineScheduler::Run(Pass pass) {
    // While m_passDepth is above 0 nothing is compacted, so index i keeps naming the same entry.
    // The count taken next leaves coroutines started during the pass for a later one.
    ++m_passDepth;
    size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.stopped || !e.handle) continue;
        Object* owner = Object::Resolve(e.owner);
        if (!owner) {
            Stop(e.id);
            continue;
        }
        bool ready = false;
        Engine::Guard(owner, "coroutine wait", [&] { ready = Ready(m_entries[i], pass); });
        if (!ready) continue;
        // Read through the index, not through e: a WaitUntil predicate can start a coroutine, and
        // the growing vector would leave e dangling.
        CoroutineId id = m_entries[i].id;
        if (!Resume(id)) Finish(id);
    }
    --m_passDepth;
    if (m_running == 0 && m_passDepth == 0) Compact();
}

void CoroutineScheduler::Compact() {
    auto dead = [](Entry& e) {
        if (!e.stopped) return false;
        if (e.handle) e.handle.destroy();
        return true;
    };
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), dead), m_entries.end());
}

void CoroutineScheduler::Invoke(Behaviour& owner, const Behaviour::MethodKey& key, Behaviour::MethodCall call,
                                float delay, float rate) {
    // A negative delay counts as 0. The frame number keeps the call from running in the frame that
    // scheduled it, and a negative rate means it runs once.
    m_invokes.push_back({owner.GetHandle(), key, call, Time::timeAsDouble() + double(std::max(0.0f, delay)),
                         rate, Time::frameCount()});
}

// A null key cancels all calls of the owner. They are only marked, so a delayed call may cancel
// others while RunInvokes is looping; it erases them at its end.
void CoroutineScheduler::CancelInvoke(const Behaviour& owner, const Behaviour::MethodKey* key) {
    for (DelayedCall& d : m_invokes)
        if (d.owner == owner.GetHandle() && (!key || d.key == *key)) d.cancelled = true;
}

bool CoroutineScheduler::IsInvoking(const Behaviour& owner, const Behaviour::MethodKey& key) const {
    for (const DelayedCall& d : m_invokes)
        if (!d.cancelled && d.owner == owner.GetHandle() && d.key == key) return true;
    return false;
}

void CoroutineScheduler::RunInvokes() {
    if (m_invokes.empty()) return;
    int frame = Time::frameCount();
    double now = Time::timeAsDouble();
    size_t count = m_invokes.size();
    for (size_t i = 0; i < count && i < m_invokes.size(); ++i) {
        DelayedCall& d = m_invokes[i];
        if (d.cancelled) continue;
        Object* owner = Object::Resolve(d.owner);
        if (!owner) {
            d.cancelled = true;
            continue;
        }
        // Destroy is deferred, but a call on an object already queued for destruction is dropped.
        auto* behaviour = static_cast<Behaviour*>(owner);
        if (behaviour->IsPendingDestroy() || behaviour->gameObject().IsPendingDestroy()) {
            d.cancelled = true;
            continue;
        }
        if (d.frame >= frame || now + kTimeEpsilon < d.due) continue;
        const bool repeating = d.rate >= 0;
        if (repeating) {
            // Counted from the due time, not from now, so lateness does not add up: due 2.0 with
            // rate 0.5, run at 2.01, gives 2.5. The floor keeps due rising when the rate is 0.
            d.due += std::max(double(d.rate), 1e-4);
            d.frame = frame;
        } else {
            d.cancelled = true;
        }
        // Copied out because the call may schedule more and grow the list.
        const Behaviour::MethodCall call = d.call;
        const Behaviour::MethodKey key = d.key;
        Engine::Guard(owner, "delayed call", [&] { call(*behaviour, key); });
    }
    m_invokes.erase(
        std::remove_if(m_invokes.begin(), m_invokes.end(), [](const DelayedCall& d) { return d.cancelled; }),
        m_invokes.end());
}

}  // namespace rd
