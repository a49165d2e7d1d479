#pragma once
#include "platform/core/Prefab.h"
#include "pooling/FactorySO.h"

namespace rd {

class Transform;

/// Makes a copy of its template (no parent) and hands out the copy's transform.
class TransformFactorySO : public FactorySO<Transform*> {
public:
    Prefab _prefab;
    Transform* Create() override;
};

}  // namespace rd
