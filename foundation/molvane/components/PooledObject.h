#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace molvane {

class Pool;

// A copy handed out by a Pool. The first pool assigned stays; later assignments are ignored.
class PooledObject : public engine::Cloneable<PooledObject> {
public:
    PooledObject() = default;
    // A clone is a new copy that no pool owns yet.
    PooledObject(const PooledObject& other) : engine::Cloneable<PooledObject>(other) {}

    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;

    Pool* GetPool() const { return _pool.get(); }
    void SetPool(Pool* pool);
    // Back to its pool; without one it destroys its own object.
    void ReturnToPool();

private:
    engine::Ref<Pool> _pool;
};

}  // namespace molvane
