/*
 * Runs coroutine chains frame by frame. Starting a task wraps it in a shared entry, runs it at
 * once to its first wait and keeps the entry in a list. Tick then resumes the innermost frame of
 * each live chain whose wait is over, and removes dead entries at the end. Stopping goes through
 * Kill, which puts off destroying a frame that is still executing until Resume gets control back.
 * Outside code holds just weak references to entries, so an ended chain can still be asked about.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Task.h"

namespace engine {

// Timed and conditional waits also need a later frame than the one they began in, so even Wait(0)
// costs a frame. The 1e-6 absorbs rounding: a deadline of 2.0 is met at 1.9999995. An empty
// predicate ends either conditional wait on the next frame.
bool PromiseBase::WaitIsOver() const {
    switch (waitKind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return Time::frameCount() > waitFrame;
        case WaitKind::GameTime:
            return Time::frameCount() > waitFrame && Time::timeAsDouble() + 1e-6 >= waitUntil;
        case WaitKind::RealTime:
            return Time::frameCount() > waitFrame && Time::unscaledTimeAsDouble() + 1e-6 >= waitUntil;
        case WaitKind::Until:
            return Time::frameCount() > waitFrame && (!waitPredicate || waitPredicate());
        case WaitKind::While:
            return Time::frameCount() > waitFrame && (!waitPredicate || !waitPredicate());
    }
    return true;
}

// Called when a Task destroys its frame. Only a borrowed chain whose outermost frame is this one
// is ended; an awaited child shares its parent's entry but is not its root, so its destruction
// leaves the chain alone.
void DetachTaskEntry(PromiseBase& promise, std::coroutine_handle<> handle) {
    auto e = promise.entryRef.lock();
    if (e && e->root == handle && !e->ownsFrame) {
        e->alive = false;
        e->root = nullptr;
        e->leaf = nullptr;
    }
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineScheduler& RoutineScheduler::Current() {
    return Scene::Active().Routines();
}

RoutineHandle RoutineScheduler::Start(Task<void> task, Component* host) {
    if (!task.Valid()) return {};
    auto h = task.Release();
    auto e = std::make_shared<RoutineEntry>();
    e->root = h;
    e->rootPromise = &h.promise();
    e->ownsFrame = true;
    e->host = host;
    if (host) e->hostControl = host->Control();
    return StartEntry(std::move(e));
}

RoutineHandle RoutineScheduler::StartBorrowed(Task<void>& task, Component* host) {
    if (!task.Valid() || task.IsDone()) return {};
    auto h = task.RawHandle();
    auto e = std::make_shared<RoutineEntry>();
    e->root = h;
    e->rootPromise = &h.promise();
    e->ownsFrame = false;
    e->host = host;
    if (host) e->hostControl = host->Control();
    return StartEntry(std::move(e));
}

RoutineHandle RoutineScheduler::StartEntry(std::shared_ptr<RoutineEntry> e) {
    e->id = nextId_++;
    // The links and the list entry must exist before Resume, since the first run may await a
    // child, which copies them, or ask for CurrentEntry. If the task finishes in that first run,
    // the returned handle already reports not running.
    e->rootPromise->entry = e.get();
    e->rootPromise->entryRef = e;
    e->leaf = e->rootPromise;
    entries_.push_back(e);
    RoutineHandle handle{std::weak_ptr<RoutineEntry>(e)};
    Resume(e);
    return handle;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& e) {
    if (!e->alive || !e->leaf) return;
    // Resuming nests when a routine starts another one, so the outer entry is saved and restored.
    RoutineEntry* previous = current_;
    current_ = e.get();
    e->running = true;
    PromiseBase* leaf = e->leaf;
    // The old wait is cleared first; the resumed code sets a new one if it suspends again.
    leaf->waitKind = WaitKind::None;
    leaf->waitPredicate = nullptr;
    leaf->self.resume();
    e->running = false;
    current_ = previous;
    if (e->stopRequested) {
        e->stopRequested = false;
        Kill(*e);
    } else if (e->alive && e->rootPromise && e->rootPromise->done) {
        Finish(*e);
    }
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    if (e.rootPromise && e.rootPromise->error) {
        // Rethrowing is the way to read the message. The error is logged here and goes no further,
        // so the other chains keep running.
        try {
            std::rethrow_exception(e.rootPromise->error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("[Routine] A routine ended with an error: ") + ex.what());
        } catch (...) {
            Log::Error("[Routine] A routine ended with an unknown error");
        }
    }
    e.alive = false;
    if (e.ownsFrame && e.root) {
        // The entry forgets the frame before destroying it, because destructors of the routine's
        // locals can call back into the scheduler.
        auto root = e.root;
        e.root = nullptr;
        e.leaf = nullptr;
        root.destroy();
    }
}

void RoutineScheduler::Kill(RoutineEntry& e) {
    e.alive = false;
    // A frame must not be destroyed while it executes, as when a routine stops itself. The request
    // is noted, and Resume calls Kill again once the frame has suspended.
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    if (e.ownsFrame && e.root) {
        auto root = e.root;
        e.root = nullptr;
        e.leaf = nullptr;
        root.destroy();
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto e = handle.Entry().lock()) {
        if (e->alive || e->running) Kill(*e);
    }
}

void RoutineScheduler::StopAll(const Component* host) {
    // Hostless entries have a null host, so without this check a null argument would stop all of
    // them.
    if (!host) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto e = entries_[i];
        if (e->host == host && e->alive) Kill(*e);
    }
}

void RoutineScheduler::Tick() {
    // Chains started during this pass wait for the next Tick, as they have already run to their
    // first wait. The second bound covers a routine that calls Clear, which empties the list.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        // A shared copy is needed: a resumed routine may start others and make the vector
        // reallocate.
        auto e = entries_[i];
        if (!e->alive) continue;
        if (e->host) {
            // The control block is asked first, because the raw host pointer may dangle once the
            // component is gone.
            bool hostOk = e->hostControl && e->hostControl->alive && e->host->gameObject() &&
                          e->host->gameObject()->activeInHierarchy();
            if (!hostOk) {
                Kill(*e);
                continue;
            }
        }
        if (e->leaf && e->leaf->WaitIsOver()) Resume(e);
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(),
                       [](const std::shared_ptr<RoutineEntry>& e) { return !e->alive && !e->running; }),
        entries_.end());
}

void RoutineScheduler::Clear() {
    // The list is moved out first, so that destructors run by Kill cannot change the vector being
    // walked.
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all)
        if (e->alive) Kill(*e);
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (const auto& e : entries_)
        if (e->alive) ++n;
    return n;
}

Task<void> WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

namespace {
// Empty tasks count as done, matching StartBorrowed, which does not start them.
bool AllDone(const std::vector<Task<void>>* tasks) {
    for (const auto& t : *tasks)
        if (t.Valid() && !t.IsDone()) return false;
    return true;
}
}  // namespace

// The tasks are held in this coroutine's frame, so the pointer given to the predicate stays valid
// while it waits, and destroying the frame detaches their chains. This chain stands before its
// children in the list, so children that end during one Tick are noticed in the next.
Task<void> WhenAll(std::vector<Task<void>> tasks) {
    RoutineScheduler& scheduler = RoutineScheduler::Current();
    RoutineEntry* me = scheduler.CurrentEntry();
    Component* host = me ? me->host : nullptr;
    for (auto& t : tasks) scheduler.StartBorrowed(t, host);
    const std::vector<Task<void>>* list = &tasks;
    if (AllDone(list)) co_return;
    co_await WaitUntil([list] { return AllDone(list); });
    for (auto& t : tasks) {
        auto h = t.RawHandle();
        if (h && h.promise().error) std::rethrow_exception(h.promise().error);
    }
}

}  // namespace engine
