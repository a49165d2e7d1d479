#pragma once
#include <functional>

#include "platform/core/Behaviour.h"

namespace rd {

class Transform;

/// The lucky-spin prize wheel: `content` is the turning disc.
class SpinWheel : public Behaviour {
public:
    Transform* content = nullptr;
    bool spinning = false;
    float anglePerItem = 60;  ///< degrees
    float spinTime = 5;       ///< seconds, and whole turns
    std::function<void()> _callBack;
};

}  // namespace rd
