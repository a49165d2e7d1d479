/*
 * Stocks each assigned pool with a fixed number of members, its root placed under this object.
 */
#include "pooling/PoolManager.h"

#include "platform/core/GameObject.h"
#include "pooling/TransformPoolSO.h"

namespace rd {

void PoolManager::Awake() {
    Singleton<PoolManager>::Awake();
    if (!IsRegisteredInstance()) return;
    struct Entry {
        TransformPoolSO* pool;
        int count;
    };
    for (Entry e :
         {Entry{_enemyPool, 10}, Entry{_goldBarPool, 20}, Entry{_coinPool, 20}, Entry{_bombPool, 10}}) {
        // Pools are assets that can outlive a scene, so one may arrive here already stocked.
        if (!e.pool || e.pool->HasBeenPrewarmed()) continue;
        e.pool->SetParent(&transform());
        e.pool->Prewarm(e.count);
    }
}

}  // namespace rd
