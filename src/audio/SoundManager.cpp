#include "audio/SoundManager.h"

#include <limits>
#include <string>

#include "base/EnumText.h"
#include "platform/core/Trace.h"

namespace rd {

AudioCueKey SoundManager::PlaySFX(TypeSound typeSound) {
    Trace::Event("sfx", "sound", NameOrNumber(typeSound));
    AudioCueKey key{m_nextKey, nullptr};
    m_nextKey = m_nextKey == std::numeric_limits<int>::max() ? 0 : m_nextKey + 1;
    return key;
}

AudioCueKey SoundManager::PlaySFX(TypeSound typeSound, const Vector3&) { return PlaySFX(typeSound); }

void SoundManager::StopSFX(const AudioCueKey& key) {
    if (key == AudioCueKey::Invalid) return;
    Trace::Event("sfx_stop", "key", key.Value);
}

}  // namespace rd
