#pragma once
#include <array>

#include "ui/ToogleBase.h"

namespace rd {

class GameObject;

/// On: element 0 active, element 1 inactive; off: the reverse.
class ToogleSoundGameObject : public ToogleBase {
public:
    std::array<Ref<GameObject>, 2> _objectOnOff{};

protected:
    void Draw(bool animate) override;
};

}  // namespace rd
