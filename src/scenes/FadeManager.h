#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class FadeChannelSO;
class Image;

/// The full-screen fade: in goes from transparent to black, out from black to transparent.
class FadeManager : public Behaviour {
public:
    FadeChannelSO* _fadeChannelSO = nullptr;
    Ref<Image> _imageComponent;

    void OnEnable() override;
    void OnDisable() override;
    /// The colour is not used.
    void InitiateFade(bool fadeIn, float duration, Color desiredColor);
};

}  // namespace rd
