#pragma once
#include "audio/SoundEmitter.h"
#include "pooling/ComponentPoolSO.h"
#include "pooling/SoundEmitterFactorySO.h"

namespace rd {

class SoundEmitterPoolSO : public ComponentPoolSO<SoundEmitter> {
public:
    SoundEmitterFactorySO* _factory = nullptr;

    IFactory<SoundEmitter*>* Factory() const override { return _factory; }
    /// Keeps the factory only when it is a SoundEmitterFactorySO.
    void SetFactory(IFactory<SoundEmitter*>* factory) override {
        _factory = dynamic_cast<SoundEmitterFactorySO*>(factory);
    }
};

}  // namespace rd
