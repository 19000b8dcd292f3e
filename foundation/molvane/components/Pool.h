#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace molvane {

class PooledObject;

// Recycles copies of one template object: idle copies wait inactive under the pool (first in, first
// out); handed-out copies are active and listed oldest first.
class Pool : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
    void Awake() override;

    void InitializePool();
    // An idle copy, a new one when the pool may grow, else the oldest handed-out copy again (still
    // active); null only when the pool may not grow and nothing is handed out.
    PooledObject* GetPooledObject();
    // Takes a copy back; a copy of another pool is ignored, and a copy already back in the pool is
    // refused with a log line.
    void ReturnToPool(PooledObject* pooledObject);
    void ReturnAllToPool();
    void HandlePooledObjectOnDestroy(PooledObject* pooledObject);

    PooledObject* ObjectToPool() const { return _objectToPool.get(); }
    void SetObjectToPool(PooledObject* p) { _objectToPool = engine::Ref<PooledObject>(p); }
    int IdleCount() const;
    std::vector<PooledObject*> ActiveObjects() const;

    bool _initializeAtAwake = true;
    bool _autoExpandPool = true;
    int _initPoolSize = 5;

private:
    PooledObject* MakeCopy();
    engine::Ref<PooledObject> _objectToPool;
    std::deque<engine::Ref<PooledObject>> _poolQueue;
    std::vector<engine::Ref<PooledObject>> _activeObjects;
};

}  // namespace molvane
