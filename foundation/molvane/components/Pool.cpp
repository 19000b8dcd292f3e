/*
 * Reuses copies of a template object instead of instantiating one for each request. Idle copies
 * wait in a queue and handed-out copies sit in an active list, oldest first. GetPooledObject moves
 * a copy from the first to the second and ReturnToPool moves it back. Both lists hold references
 * that may have gone empty, so readers check them.
 */
#include "foundation/molvane/components/Pool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/molvane/components/PooledObject.h"

namespace molvane {

void Pool::Awake() {
    if (_initializeAtAwake) InitializePool();
}

PooledObject* Pool::MakeCopy() {
    PooledObject* original = _objectToPool.get();
    if (!original) {
        engine::Log::Error("[Pool] '" + gameObject()->name() + "' has no object to pool");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), transform());
    PooledObject* pooled = copy ? copy->GetComponent<PooledObject>() : nullptr;
    if (!pooled) {
        if (copy) engine::Destroy(copy);
        engine::Log::Error("[Pool] The copy made by '" + gameObject()->name() + "' carries no PooledObject");
        return nullptr;
    }
    // Records the owner; ReturnToPool refuses objects whose pool is not this one.
    pooled->SetPool(this);
    return pooled;
}

void Pool::InitializePool() {
    for (int i = 0; i < _initPoolSize; ++i) {
        PooledObject* copy = MakeCopy();
        // A failed copy ends the filling, since the next attempt would use the same template and
        // log the same error again.
        if (!copy) return;
        copy->gameObject()->SetActive(false);
        _poolQueue.emplace_back(copy);
    }
}

PooledObject* Pool::GetPooledObject() {
    PooledObject* handed = nullptr;
    // Discards references whose object has been destroyed until a live one turns up or the queue
    // runs out.
    while (!handed && !_poolQueue.empty()) {
        handed = _poolQueue.front().get();
        _poolQueue.pop_front();
    }
    if (handed) {
        handed->gameObject()->SetActive(true);
    } else if (_autoExpandPool) {
        handed = MakeCopy();
        if (handed) handed->gameObject()->SetActive(true);
    } else {
        // With expansion off, the longest-active copy is taken over while still active. Given A,
        // B, C in use, A is handed out and the list becomes B, C, A. If nothing live remains, the
        // result is null.
        while (!handed && !_activeObjects.empty()) {
            handed = _activeObjects.front().get();
            _activeObjects.erase(_activeObjects.begin());
        }
    }
    if (handed) _activeObjects.emplace_back(handed);
    return handed;
}

void Pool::ReturnToPool(PooledObject* pooledObject) {
    if (!pooledObject || pooledObject->GetPool() != this) return;
    // A copy already waiting in the pool would otherwise be handed to two callers.
    if (std::any_of(_poolQueue.begin(), _poolQueue.end(),
                    [pooledObject](const auto& r) { return r.get() == pooledObject; })) {
        engine::Log::Error("[Pool] '" + pooledObject->gameObject()->name() + "' was returned to '" +
                           gameObject()->name() + "' twice; the second return is ignored");
        return;
    }
    pooledObject->gameObject()->SetActive(false);
    // The user may have moved the copy elsewhere in the scene, so it is put back under the pool.
    pooledObject->transform()->SetParent(transform());
    _poolQueue.emplace_back(pooledObject);
    auto it = std::find_if(_activeObjects.begin(), _activeObjects.end(),
                           [pooledObject](const auto& r) { return r.get() == pooledObject; });
    if (it != _activeObjects.end()) _activeObjects.erase(it);
}

void Pool::ReturnAllToPool() {
    // Iterates over a copy because ReturnToPool erases from _activeObjects, which would invalidate
    // the loop's iterators.
    auto snapshot = _activeObjects;
    for (auto& r : snapshot)
        if (PooledObject* p = r.get()) ReturnToPool(p);
}

// Only the active list is cleaned here; an idle copy's empty reference is dropped later by
// GetPooledObject.
void Pool::HandlePooledObjectOnDestroy(PooledObject* pooledObject) {
    auto it = std::find_if(_activeObjects.begin(), _activeObjects.end(),
                           [pooledObject](const auto& r) { return r.get() == pooledObject; });
    if (it != _activeObjects.end()) _activeObjects.erase(it);
}

// Counts live references only, so the result can be smaller than the queue's length.
int Pool::IdleCount() const {
    return static_cast<int>(
        std::count_if(_poolQueue.begin(), _poolQueue.end(), [](const auto& r) { return r; }));
}

std::vector<PooledObject*> Pool::ActiveObjects() const {
    std::vector<PooledObject*> out;
    for (const auto& r : _activeObjects)
        if (r) out.push_back(r.get());
    return out;
}

}  // namespace molvane
