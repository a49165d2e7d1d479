#pragma once
// Runs the coroutines of all behaviours. Each pass resumes the coroutines whose wait is over;
// a coroutine stopped while it runs is destroyed once it suspends.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"

namespace rd {

class CoroutineScheduler {
public:
    ~CoroutineScheduler();

    /// Runs the coroutine at once up to its first wait; returns 0 when it already finished.
    CoroutineId Start(Behaviour& owner, Coroutine::Handle handle);
    /// Starts a nested coroutine for the coroutine being resumed; 0 when it already finished.
    CoroutineId StartChild(Coroutine::Handle handle);
    void Stop(CoroutineId id);
    void StopAll(const Behaviour& owner);

    enum class Pass { Update, FixedUpdate, EndOfFrame };
    void Run(Pass pass);

    /// Delayed calls by key; run in the Update pass.
    void Invoke(Behaviour& owner, const Behaviour::MethodKey& key, Behaviour::MethodCall call, float delay,
                float rate);
    void CancelInvoke(const Behaviour& owner, const Behaviour::MethodKey* key);
    bool IsInvoking(const Behaviour& owner, const Behaviour::MethodKey& key) const;
    void RunInvokes();

    size_t runningCount() const { return m_entries.size(); }
    /// The coroutine being resumed right now (0 outside a resume).
    CoroutineId current() const { return m_current; }
    /// The coroutine being resumed was stopped while it ran.
    bool IsCurrentStopped() const;

private:
    struct Entry {
        CoroutineId id;
        ObjectHandle owner;
        Coroutine::Handle handle;
        CoroutineId parent;
        bool stopped = false;
    };
    struct DelayedCall {
        ObjectHandle owner;
        Behaviour::MethodKey key;
        Behaviour::MethodCall call;
        double due;
        float rate;
        int frame;
        bool cancelled = false;
    };

    bool Ready(const Entry& e, Pass pass) const;
    /// Resumes an entry; returns false when it has finished (or failed).
    bool Resume(CoroutineId id);
    CoroutineId Launch(ObjectHandle owner, Coroutine::Handle handle, CoroutineId parent);
    void Finish(CoroutineId id);
    void Compact();
    Entry* Find(CoroutineId id);
    const Entry* Find(CoroutineId id) const;

    std::vector<Entry> m_entries;
    std::vector<DelayedCall> m_invokes;
    CoroutineId m_nextId = 1;
    CoroutineId m_current = 0;
    int m_running = 0;
    int m_passDepth = 0;
};

}  // namespace rd
