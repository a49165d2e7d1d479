#pragma once
// A named node of the scene graph: a transform, components, tag, layer and an active flag.
// Objects are owned by the engine; game code holds raw pointers within a frame and Ref<T>
// across frames. Destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace rd {

class Scene;
struct Prefab;

class GameObject final : public Object {
public:
    /// Creates an object under `parent` (or as a root of the active scene) with a transform of
    /// type TTransform (Transform, or a derived kind such as a UI rectangle).
    template <class TTransform = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
    }
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    ~GameObject() override;

    Transform& transform() const { return *m_transform; }
    template <class T>
    T* rectTransform() const {
        return static_cast<T*>(m_transform);
    }

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    /// Layers are 0..31; other values are clamped into that range.
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool value);

    /// Never null: objects made while no scene is active belong to SceneManager::LooseScene().
    Scene* scene() const { return m_scene; }
    /// The prefab this object was instantiated from, if any.
    const Prefab* prefab() const { return m_prefab; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        if constexpr (std::is_default_constructible_v<T>) RegisterFactory<T>();
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->m_pendingDestroy)
                if (T* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (!c->m_pendingDestroy)
                if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        GetComponents<T>(out);
        for (Transform* child : m_transform->children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = m_transform; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    /// Adds a default-made component of the run-time class `type`. Null when no component of that
    /// class was ever added with AddComponent<T>() (which registers the class) or the class has no
    /// default constructor.
    Component* AddComponentOfType(const std::type_info& type);

    bool IsPendingDestroy() const { return m_pendingDestroy; }
    /// Its destruction (OnDisable/OnDestroy callbacks, then freeing) is under way: nothing can be
    /// created under it or moved into or out of it.
    bool IsBeingDestroyed() const { return m_destroying; }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    friend GameObject* Instantiate(const Prefab&, Transform*);

    GameObject() = default;
    void Attach(std::unique_ptr<Component> component);
    using Factory = Component* (*)(GameObject&);
    static void RegisterComponentFactory(const std::type_info& type, Factory factory);
    template <class T>
    static void RegisterFactory() {
        static const bool registered =
            (RegisterComponentFactory(typeid(T),
                                      [](GameObject& g) -> Component* { return g.AddComponent<T>(); }),
             true);
        (void)registered;
    }
    void SetSceneRecursive(Scene* scene);

    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;  ///< [0] is the transform
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_pendingDestroy = false;
    bool m_destroying = false;
    bool m_pendingActivation = false;  ///< created inside a build scope, not yet awakened
    Scene* m_scene = nullptr;
    const Prefab* m_prefab = nullptr;
    size_t m_engineIndex = 0;
};

/// Destroys a game object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
/// Keeps a root object (and its children) alive across scene unloads.
void DontDestroyOnLoad(GameObject* object);

/// The first active component of type T in the loaded scenes, in hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// Component helpers that need GameObject.
template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace rd

#include "platform/core/SceneManager.h"

namespace rd {
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->roots())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
}  // namespace rd
