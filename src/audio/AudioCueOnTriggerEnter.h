#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace rd {

/// Plays the AudioCue of its object when a collider of an object tagged `_tagToDetect` enters.
class AudioCueOnTriggerEnter : public Behaviour {
public:
    std::string _tagToDetect = "Player";

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rd
