#pragma once
// The ears of the scene, on the main camera. Sources are heard from the most recently enabled
// listener; with none, from the world origin facing +z.
#include "platform/core/Behaviour.h"

namespace rd {

class AudioListener : public Behaviour {
public:
    /// Scales every source that does not ignore the listener volume.
    static float volume;
    /// Holds every source that does not ignore the listener pause.
    static bool pause;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rd
