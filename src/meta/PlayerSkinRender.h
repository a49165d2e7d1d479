#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace rd {

class GameObject;

/// One skin's model under the character: the objects shown while it is worn.
class PlayerSkinRender : public Behaviour {
public:
    std::vector<Ref<GameObject>> _renders;

    void Show();
    void Hide();
};

}  // namespace rd
