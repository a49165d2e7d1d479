#pragma once
#include <cstdint>

#include "base/Singleton.h"

namespace rd {

/// The layers of level geometry that break bones on impact.
class LayerManager : public Singleton<LayerManager> {
public:
    uint32_t _enviroment = 0;  ///< bit i set: layer i
    uint32_t Enviroment() const { return _enviroment; }
};

}  // namespace rd
