#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/routine/RoutineHandle.h"
#include "engine/time/Time.h"

namespace engine {

class Component;
struct RoutineEntry;

// What a suspended routine waits for. The frame loop checks it once per frame, after Update.
enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, While };

struct PromiseBase {
    WaitKind waitKind = WaitKind::None;
    double waitUntil = 0;
    int waitFrame = 0;
    std::function<bool()> waitPredicate;

    RoutineEntry* entry = nullptr;         // the chain of awaits this frame belongs to
    std::weak_ptr<RoutineEntry> entryRef;  // the same, for checks after the chain may have ended
    PromiseBase* parent = nullptr;         // the routine awaiting this one
    std::coroutine_handle<> continuation;  // its frame
    std::coroutine_handle<> self;
    bool done = false;
    std::exception_ptr error;

    bool WaitIsOver() const;
    void SetWait(WaitKind kind) {
        waitKind = kind;
        waitFrame = Time::frameCount();
    }
};

// A started chain of routines: the outermost frame and the innermost one that waits.
struct RoutineEntry {
    std::coroutine_handle<> root;
    PromiseBase* rootPromise = nullptr;
    PromiseBase* leaf = nullptr;
    Component* host = nullptr;
    std::shared_ptr<struct ObjectControl> hostControl;
    bool ownsFrame = true;
    bool alive = true;
    bool running = false;
    bool stopRequested = false;
    uint64_t id = 0;
};

inline bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    return e && e->alive;
}

namespace detail {

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        PromiseBase& p = h.promise();
        p.done = true;
        if (p.continuation) {
            if (p.entry) p.entry->leaf = p.parent;
            return p.continuation;
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct Promise;

}  // namespace detail

void DetachTaskEntry(PromiseBase& promise, std::coroutine_handle<> handle);

// A frame-driven coroutine. It does nothing until it is awaited (`co_await task`), started on a
// host (`component->StartCoroutine(task)`) or run on its own (`std::move(task).Forget()`).
// Its frame is owned by the Task object, or by the frame loop once started there.
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return handle_ && handle_.promise().done; }

    // Runs the task on the frame loop with no host; it ends by itself.
    RoutineHandle Forget() &&;

    // The frame, for the scheduler (which then owns it).
    Handle Release() { return std::exchange(handle_, {}); }
    Handle RawHandle() const { return handle_; }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.promise().done; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            PromiseBase& pp = parent.promise();
            PromiseBase& cp = child.promise();
            cp.continuation = parent;
            cp.parent = &pp;
            cp.entry = pp.entry;
            cp.entryRef = pp.entryRef;
            if (pp.entry) pp.entry->leaf = &cp;
            return child;
        }
        T await_resume() {
            if constexpr (std::is_void_v<T>) {
                if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            } else {
                if (!child) return T{};
                auto& p = child.promise();
                if (p.error) std::rethrow_exception(p.error);
                return std::move(*p.value);
            }
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

private:
    void Destroy() {
        if (handle_) {
            DetachTaskEntry(handle_.promise(), handle_);
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

using Routine = Task<void>;

namespace detail {

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() {
        auto h = std::coroutine_handle<Promise>::from_promise(*this);
        self = h;
        return Task<T>(h);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    void unhandled_exception() { error = std::current_exception(); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() {
        auto h = std::coroutine_handle<Promise>::from_promise(*this);
        self = h;
        return Task<void>(h);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        PromiseBase& p = h.promise();
        p.SetWait(kind);
        if (kind == WaitKind::GameTime) p.waitUntil = Time::timeAsDouble() + amount;
        if (kind == WaitKind::RealTime) p.waitUntil = Time::unscaledTimeAsDouble() + amount;
        p.waitPredicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Waits until the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame};
}
// Waits `seconds` of game time (frozen while the time scale is 0); at least one frame.
inline detail::WaitAwaiter Wait(float seconds) {
    return {WaitKind::GameTime, seconds};
}
// Waits `seconds` of real time, whatever the time scale; at least one frame.
inline detail::WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::RealTime, seconds};
}
// Waits until the condition holds; it is checked once per frame, from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}
// Waits while the condition holds; checked once per frame, from the next frame on.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::While, 0, std::move(condition)};
}

// Waits `frames` frames (none when 0 or less).
Task<void> WaitFrames(int frames);

// Runs every task side by side (each as its own chain, on the host of the awaiting routine) and
// ends when all have ended.
Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace engine

#include "engine/routine/RoutineScheduler.h"

namespace engine {
template <class T>
RoutineHandle Task<T>::Forget() && {
    static_assert(std::is_void_v<T>, "only a Task<void> runs on its own");
    return RoutineScheduler::Current().Start(std::move(*this), nullptr);
}
}  // namespace engine
