#pragma once
#include "base/GameTypes.h"
#include "util/SerializedDictionary.h"

namespace rd {

class AudioCueSO;

/// The cue played for each sound name (asset data; assets live for the whole run).
class SoundDataDictionary : public SerializedDictionary<TypeSound, AudioCueSO*> {};

}  // namespace rd
