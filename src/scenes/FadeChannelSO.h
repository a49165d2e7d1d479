#pragma once
#include "platform/core/Asset.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace rd {

/// Full-screen fade requests: (fadeIn, duration in seconds, colour).
class FadeChannelSO : public Asset {
public:
    Event<bool, float, Color> OnEventRaised;

    /// An all-zero colour (the default argument) is sent as black.
    void FadeIn(float duration, Color color = Color()) {
        if (color == Color(0, 0, 0, 0)) color = Color::Black();
        Fade(true, duration, color);
    }
    void FadeOut(float duration, Color color = Color()) { Fade(false, duration, color); }

private:
    void Fade(bool fadeIn, float duration, Color color) { OnEventRaised.Invoke(fadeIn, duration, color); }
};

}  // namespace rd
