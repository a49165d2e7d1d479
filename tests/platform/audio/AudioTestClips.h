#pragma once
// Clips made in memory for the audio tests.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rd::test {

/// A mono sine of `seconds` at `frequency` Hz and linear `amplitude`, sampled at 22.05 kHz.
inline std::unique_ptr<AudioClip> ToneClip(float seconds, float frequency = 1000, float amplitude = 0.5f,
                                           const std::string& name = "tone") {
    const int rate = 22050;
    std::vector<int16_t> samples(size_t(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            int16_t(std::lround(32767.0 * amplitude * std::sin(2.0 * M_PI * frequency * double(i) / rate)));
    return std::make_unique<AudioClip>(name, std::move(samples), 1, rate);
}

}  // namespace rd::test
