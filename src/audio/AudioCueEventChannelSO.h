#pragma once
// Play and control requests for audio cues. Each request has one handler or none; a request
// nobody handles logs a warning and yields the invalid key or false.
#include <functional>

#include "audio/AudioCueKey.h"
#include "base/EventChannelBaseSO.h"
#include "platform/core/Math.h"

namespace rd {

class AudioConfigurationSO;

using AudioCuePlayAction = std::function<AudioCueKey(AudioCueSO*, AudioConfigurationSO*, const Vector3&)>;
using AudioCueStopAction = std::function<bool(const AudioCueKey&)>;
using AudioCueFinishAction = std::function<bool(const AudioCueKey&)>;
using AudioCuePauseAction = std::function<bool(const AudioCueKey&)>;
using AudioCueResumeAction = std::function<bool(const AudioCueKey&)>;

class AudioCueEventChannelSO : public EventChannelBaseSO {
public:
    AudioCuePlayAction OnAudioCuePlayRequested;
    AudioCueStopAction OnAudioCueStopRequested;
    AudioCueFinishAction OnAudioCueFinishRequested;
    AudioCuePauseAction OnAudioCuePauseRequested;
    AudioCueResumeAction OnAudioCueResumeRequested;

    AudioCueKey RaisePlayEvent(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                               const Vector3& positionInSpace = Vector3(0));
    bool RaiseStopEvent(const AudioCueKey& audioCueKey);
    bool RaiseFinishEvent(const AudioCueKey& audioCueKey);
    bool RaisePauseEvent(const AudioCueKey& audioCueKey);
    bool RaiseResumeEvent(const AudioCueKey& audioCueKey);
};

}  // namespace rd
