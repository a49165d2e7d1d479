#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class Transform;

/// The emergency vehicle; inactive until shown (its drive comes later).
class EmergencyService : public Behaviour {
public:
    void Show(Transform* rootIK);
};

}  // namespace rd
