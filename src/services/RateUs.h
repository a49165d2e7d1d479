#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class Button;
class GameObject;

/// The rate button and its two descriptions inside the rate panel.
class RateUs : public Behaviour {
public:
    Button* btnRate = nullptr;
    GameObject* _desNormal = nullptr;
    GameObject* _desReward = nullptr;
};

}  // namespace rd
