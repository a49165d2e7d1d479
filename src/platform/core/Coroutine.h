#pragma once
// Cooperative timed sequences on C++20 coroutines.
//
//   Coroutine IE_EndGame() {
//       co_await WaitForSeconds(0.5f);
//       co_await WaitUntil([this] { return IsCanBreak(); });
//       co_await IE_Other();   // runs the nested sequence to its end
//   }
//   StartCoroutine(IE_EndGame());
//
// A wait made in one frame is never over before the next frame, except WaitForEndOfFrame and
// WaitForFixedUpdate, which resume later in the same frame. Scaled waits follow Time::timeScale.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <utility>

#include "platform/core/BlockPool.h"

namespace rd {

using CoroutineId = uint32_t;  ///< 0 is no coroutine

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, Until, EndOfFrame, FixedUpdate, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;       ///< Seconds / Realtime: the time at which the wait is over
    int frame = 0;          ///< frame in which the wait began
    CoroutineId child = 0;  ///< Child: the nested coroutine waited for
    bool (*predicate)(void*) = nullptr;
    void* predicateObject = nullptr;
};

class Coroutine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr exception;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        // Frames from the pool: a sequence started during play (a break's, a text's) reuses the
        // frame of one that ended.
        static void* operator new(std::size_t bytes) {
            if (void* p = BlockPool::Shared().Allocate(bytes)) return p;
            throw std::bad_alloc();
        }
        static void operator delete(void* p) noexcept { BlockPool::Shared().Free(p); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : m_handle(h) {}
    Coroutine(Coroutine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (m_handle) m_handle.destroy();
    }

    Handle Release() { return std::exchange(m_handle, {}); }
    explicit operator bool() const { return bool(m_handle); }

    /// Awaiting a coroutine runs it as a nested sequence of the same owner.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
        Handle child_handle() { return std::exchange(child, {}); }
        ~Awaiter() {
            if (child) child.destroy();
        }
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    Handle m_handle;
};

namespace detail {
int CurrentFrame();
double ScaledTime();
double RealTime();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = {WaitKind::NextFrame, 0, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = {WaitKind::Seconds, detail::ScaledTime() + double(seconds),
                            detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real (unscaled) time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = {WaitKind::Realtime, detail::RealTime() + double(seconds), detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

/// Waits until the predicate holds, tested once per frame after Update.
template <class F>
struct WaitUntil {
    F predicate;
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        WaitState& w = h.promise().wait;
        w = {WaitKind::Until, 0, detail::CurrentFrame()};
        w.predicate = [](void* self) { return bool(static_cast<WaitUntil*>(self)->predicate()); };
        w.predicateObject = this;
    }
    void await_resume() const noexcept {}
};

/// Waits while the predicate holds.
template <class F>
auto WaitWhile(F f) {
    auto negated = [f = std::move(f)]() mutable { return !f(); };
    return WaitUntil<decltype(negated)>(std::move(negated));
}

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = {WaitKind::EndOfFrame, 0, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = {WaitKind::FixedUpdate, 0, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

}  // namespace rd
