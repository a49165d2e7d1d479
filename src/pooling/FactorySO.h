#pragma once
#include "platform/core/Asset.h"
#include "pooling/IFactory.h"

namespace rd {

/// A factory asset; concrete factories make one kind of member.
template <class T>
class FactorySO : public Asset, public IFactory<T> {
public:
    T Create() override = 0;
};

}  // namespace rd
