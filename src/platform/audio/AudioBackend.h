#pragma once
// Where the mixed sound goes. The audio module owns playback (positions, ends, loops, gains); a
// backend only renders voices. Voices are numbered 0 .. voiceCount()-1.
#include <string>

#include "platform/core/Math.h"

namespace rd {

class AudioClip;

struct VoiceParams {
    float gain = 1;   ///< linear, every volume, group and attenuation applied
    float pitch = 1;  ///< playback rate, > 0
    /// Direction of the sound from the listener, in the listener's space (x right, y up, z
    /// forward); zero length is straight ahead.
    Vector3 direction{0, 0, 1};
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int voiceCount() const = 0;
    /// Makes the clip ready to start without delay (uploads it).
    virtual void Prepare(const AudioClip&) {}
    virtual void Start(int voice, const AudioClip& clip, float offset, const VoiceParams& params) = 0;
    virtual void Set(int voice, const VoiceParams& params) = 0;
    virtual void Seek(int voice, float offset) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Stop(int voice) = 0;
    /// The clock moved on by `seconds`: an offline backend renders that much sound.
    virtual void Advance(double) {}
    /// Ends the output (closes a file); false with a reason when it could not be completed.
    virtual bool Close(std::string&) { return true; }
};

}  // namespace rd
