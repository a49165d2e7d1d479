#pragma once
#include "platform/core/Prefab.h"
#include "pooling/FactorySO.h"

namespace rd {

class SoundEmitter;

/// Makes a copy of its template (no parent) and hands out the copy's SoundEmitter.
class SoundEmitterFactorySO : public FactorySO<SoundEmitter*> {
public:
    Prefab _prefab;
    SoundEmitter* Create() override;
};

}  // namespace rd
