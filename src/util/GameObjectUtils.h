#pragma once
#include "platform/core/GameObject.h"

namespace rd {

class GameObjectUtils {
public:
    /// The object's component of type T, or a new one when it has none.
    template <class T>
    static T* GetOrAddComponent(GameObject& obj) {
        if (T* existing = obj.GetComponent<T>()) return existing;
        return obj.AddComponent<T>();
    }
};

}  // namespace rd
