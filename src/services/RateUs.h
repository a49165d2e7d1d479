#pragma once
// The rate button and its two descriptions inside the rate panel. A tap opens the store page
// (paying 2500 first when the facade's TypeRate is 1), hides the rate content 0.15 s later and
// records "IS_RATE", so the lobby asks no more.
#include "platform/core/Behaviour.h"

namespace rd {

class Button;
class GameObject;

class RateUs : public Behaviour {
public:
    Button* btnRate = nullptr;
    GameObject* _desNormal = nullptr;
    GameObject* _desReward = nullptr;

    static constexpr int kReward = 2500;
    static constexpr float kHideDelay = 0.15f;  ///< seconds of scaled time

    void Start() override;
    void OnShow();
    void OnHide();
    /// Starts the rate sequence.
    void RateForUs();

private:
    void OnRateClick();
    Coroutine IE_RateForUs();
};

}  // namespace rd
