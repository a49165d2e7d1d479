#pragma once
#include "base/Singleton.h"

namespace rd {

class TransformPoolSO;

/// Prewarms four transform pools under itself when created. Nothing else reads them.
class PoolManager : public Singleton<PoolManager> {
public:
    TransformPoolSO* _enemyPool = nullptr;
    TransformPoolSO* _goldBarPool = nullptr;
    TransformPoolSO* _coinPool = nullptr;
    TransformPoolSO* _bombPool = nullptr;

    TransformPoolSO* EnemyPool() const { return _enemyPool; }
    TransformPoolSO* GoldBarPool() const { return _goldBarPool; }
    TransformPoolSO* CoinPool() const { return _coinPool; }
    TransformPoolSO* BombPool() const { return _bombPool; }

    void Awake() override;
};

}  // namespace rd
