#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace rd {

class Camera;
class GameObject;

/// Kept for scenes that carry it; both actions do nothing.
class ScreenShootHelper : public Behaviour {
public:
    std::string _path;
    Ref<GameObject> _obj;

    void GenAvatarFromRT(Camera*, int, int) {}
    void Test() {}
};

}  // namespace rd
