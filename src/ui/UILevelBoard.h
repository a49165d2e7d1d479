#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class Text;

/// "LEVEL " and the level number as the player counts it (from 1), set on the first frame.
class UILevelBoard : public Behaviour {
public:
    Ref<Text> _tmp;

    void Start() override;
};

}  // namespace rd
