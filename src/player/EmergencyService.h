#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class Transform;

/// The emergency vehicle: inactive until shown, then drives up beside the character and wins
/// the level. No flow of the game calls it.
class EmergencyService : public Behaviour {
public:
    void Show(Transform* rootIK);

private:
    Coroutine IE_Arrive(Vector3 p, Vector3 f, Vector3 r);
};

}  // namespace rd
