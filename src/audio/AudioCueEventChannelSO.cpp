/*
 * Forwards audio requests to the one handler stored for each kind and returns that handler's
 * answer. The four key-based requests share Raise, while play has its own path because it takes
 * other arguments and returns a key. The handler runs inside the call, so the caller has the
 * result at once.
 */
#include "audio/AudioCueEventChannelSO.h"

#include <string>

#include "platform/core/Log.h"

namespace rd {
namespace {

void WarnNobody(const char* kind) {
    Log::Warning(
        std::string("An AudioCue ") + kind +
        " event was requested, but nobody picked it up. Check why there is no AudioManager already loaded, "
        "and make sure it's listening on this AudioCue Event channel.");
}

// Takes handlers of all four key-based kinds, since their aliases name the same std::function
// type; kind only fills in the warning.
bool Raise(const AudioCueStopAction& handler, const AudioCueKey& key, const char* kind) {
    if (!handler) {
        WarnNobody(kind);
        return false;
    }
    return handler(key);
}

}  // namespace

AudioCueKey AudioCueEventChannelSO::RaisePlayEvent(AudioCueSO* audioCue,
                                                   AudioConfigurationSO* audioConfiguration,
                                                   const Vector3& positionInSpace) {
    if (!OnAudioCuePlayRequested) {
        WarnNobody("play");
        return AudioCueKey::Invalid;
    }
    return OnAudioCuePlayRequested(audioCue, audioConfiguration, positionInSpace);
}

bool AudioCueEventChannelSO::RaiseStopEvent(const AudioCueKey& key) {
    return Raise(OnAudioCueStopRequested, key, "stop");
}
bool AudioCueEventChannelSO::RaiseFinishEvent(const AudioCueKey& key) {
    return Raise(OnAudioCueFinishRequested, key, "finish");
}
bool AudioCueEventChannelSO::RaisePauseEvent(const AudioCueKey& key) {
    return Raise(OnAudioCuePauseRequested, key, "pause");
}
bool AudioCueEventChannelSO::RaiseResumeEvent(const AudioCueKey& key) {
    return Raise(OnAudioCueResumeRequested, key, "resume");
}

}  // namespace rd
