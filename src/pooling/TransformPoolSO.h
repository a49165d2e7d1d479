#pragma once
#include "platform/core/Transform.h"
#include "pooling/ComponentPoolSO.h"
#include "pooling/TransformFactorySO.h"

namespace rd {

class TransformPoolSO : public ComponentPoolSO<Transform> {
public:
    TransformFactorySO* _factory = nullptr;

    IFactory<Transform*>* Factory() const override { return _factory; }
    /// Keeps the factory only when it is a TransformFactorySO.
    void SetFactory(IFactory<Transform*>* factory) override {
        _factory = dynamic_cast<TransformFactorySO*>(factory);
    }
};

}  // namespace rd
