#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class AudioConfigurationSO;

/// Gives the audio source on its object the settings of `config` when it starts.
class AudioConfigApplier : public Behaviour {
public:
    AudioConfigurationSO* config = nullptr;

    void Start() override;
};

}  // namespace rd
