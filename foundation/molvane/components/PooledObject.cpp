/*
 * Ties a copy to the first pool assigned to it, so that both its return and its destruction are
 * passed on to that pool.
 */
#include "foundation/molvane/components/PooledObject.h"

#include "engine/core/GameObject.h"
#include "foundation/molvane/components/Pool.h"

namespace molvane {

void PooledObject::SetPool(Pool* pool) {
    if (!_pool) _pool = engine::Ref<Pool>(pool);
}

void PooledObject::ReturnToPool() {
    if (Pool* pool = _pool.get()) {
        pool->ReturnToPool(this);
        return;
    }
    engine::Destroy(gameObject());
}

void PooledObject::OnDestroy() {
    if (Pool* pool = _pool.get()) pool->HandlePooledObjectOnDestroy(this);
}

}  // namespace molvane
