#pragma once
// A template object: a named builder that makes a fresh hierarchy. Instantiate runs the builder
// inside a build scope, so the new objects are awakened after the builder has set their fields.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace rd {

class GameObject;
class Transform;

struct Prefab {
    std::string name;
    /// Builds the hierarchy under `parent` and returns its root.
    std::function<GameObject*(Transform* parent)> build;

    explicit operator bool() const { return bool(build); }
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// A new copy of an object made from a prefab (null, with an error, for other objects).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace rd
