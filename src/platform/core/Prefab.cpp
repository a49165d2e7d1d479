/*
 * Makes objects by running a prefab's builder between BeginBuild and EndBuild. The other two
 * overloads go through the first and open an outer pair of their own, so the placement, name,
 * scale and active state they set are in place before the outer EndBuild.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rd {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Log::Error("Instantiate: the prefab '" + prefab.name + "' has no builder.");
        return nullptr;
    }
    Engine* engine = Engine::I();
    engine->BeginBuild();
    GameObject* root = nullptr;
    Engine::Guard(nullptr, "prefab builder", [&] { root = prefab.build(parent); });
    // Keeps the prefab's address, not a copy, so the Prefab must stay alive for as long as the
    // object may be copied.
    if (root) root->m_prefab = &prefab;
    engine->EndBuild();
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    Engine* engine = Engine::I();
    engine->BeginBuild();
    GameObject* root = Instantiate(prefab, parent);
    if (root) root->transform().SetPositionAndRotation(position, rotation);
    engine->EndBuild();
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    if (!original.prefab()) {
        Log::Error("Instantiate: '" + original.name() + "' was not made from a prefab and cannot be copied.");
        return nullptr;
    }
    Engine* engine = Engine::I();
    engine->BeginBuild();
    // Runs the builder afresh: apart from the properties set below, nothing changed on the
    // original since it was built is carried over.
    GameObject* copy = Instantiate(*original.prefab(), parent);
    if (copy) {
        copy->SetName(original.name());
        copy->transform().SetPositionAndRotation(original.transform().position(),
                                                 original.transform().rotation());
        copy->transform().SetLocalScale(original.transform().localScale());
        copy->SetActive(original.activeSelf());
    }
    engine->EndBuild();
    return copy;
}

}  // namespace rd
