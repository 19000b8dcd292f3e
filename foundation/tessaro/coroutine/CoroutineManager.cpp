/*
 * Runs routines started from plain code on one scene object and keeps a handle for each under a
 * number, so that a caller can stop it later. The entry of a routine that ended by itself stays in
 * the map until Start or RunningCount prunes it, or Stop is called with its number.
 */
#include "foundation/tessaro/coroutine/CoroutineManager.h"

#include "engine/core/GameObject.h"

namespace tessaro {

CoroutineManager::CoroutineManager() {
    Runner();
}

CoroutineRunner* CoroutineManager::Runner() {
    if (!_runner) {
        engine::GameObject* g = engine::GameObject::Create("[Tessaro] Coroutine Runner");
        _runner = engine::Ref<CoroutineRunner>(g->AddComponent<CoroutineRunner>());
    }
    return _runner.get();
}

int CoroutineManager::Start(engine::Routine routine) {
    Prune();
    engine::RoutineHandle handle = Runner()->StartCoroutine(std::move(routine));
    if (!handle.IsRunning()) return 0;  // it ended at once (or could not start): nothing to stop later
    int id = nextId_++;
    _coroutines[id] = handle;
    return id;
}

void CoroutineManager::Stop(int id) {
    auto it = _coroutines.find(id);
    if (it == _coroutines.end()) return;
    // Reads _runner directly, because Runner() would create a scene object merely to stop
    // something on it.
    if (CoroutineRunner* r = _runner.get()) r->StopCoroutine(it->second);
    _coroutines.erase(it);
}

int CoroutineManager::RunningCount() {
    Prune();
    return static_cast<int>(_coroutines.size());
}

void CoroutineManager::Prune() {
    for (auto it = _coroutines.begin(); it != _coroutines.end();)
        it = it->second.IsRunning() ? std::next(it) : _coroutines.erase(it);
}

}  // namespace tessaro
