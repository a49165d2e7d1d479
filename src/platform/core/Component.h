#pragma once
// Base of everything attached to a game object. The engine calls the lifecycle hooks below:
// Awake once when the object is first active, OnEnable/OnDisable as the component becomes
// active-and-enabled or stops being so, Start once before the component's first Update,
// OnDestroy when it is destroyed (only if it was awakened). A component that does not override
// Update, FixedUpdate or LateUpdate is dropped from that list after the first call, so idle
// components cost nothing per frame.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"

namespace rd {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return m_live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Lifecycle hooks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { m_flags |= kNoUpdate; }
    virtual void FixedUpdate() { m_flags |= kNoFixedUpdate; }
    virtual void LateUpdate() { m_flags |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}

    /// Copies this component's settings onto another of the same class. Identity (object,
    /// handle, lifecycle state) is never copied. Components without settings copy nothing.
    virtual void CopySettingsTo(Component&) const {}

    bool IsPendingDestroy() const { return m_pendingDestroy; }

private:
    friend class GameObject;
    friend class Engine;

    enum : uint8_t { kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4 };

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_live = false;  ///< OnEnable ran and OnDisable has not since
    bool m_pendingDestroy = false;
    bool m_pendingDestroyDone = false;  ///< OnDestroy has run
    uint8_t m_flags = 0;
    int32_t m_listIndex[4] = {-1, -1, -1, -1};  ///< slots in the engine's start/update/fixed/late lists
};

/// `c` as a T, or null: dynamic_cast's answer, remembered per run-time class (keyed by its
/// type_info's address) so that lookups on hot paths cost a few pointer compares, not a walk of
/// the class hierarchy with name compares.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    bool is = type == &typeid(T);
    if (!is) {
        // A class's address with the answer in its low bit (type_info is pointer-aligned).
        static_assert(alignof(std::type_info) >= 2);
        constexpr unsigned kKnown = 16;
        thread_local uintptr_t known[kKnown] = {};
        thread_local unsigned next = 0;
        const uintptr_t key = reinterpret_cast<uintptr_t>(type);
        unsigned i = 0;
        while (i < kKnown && (known[i] & ~uintptr_t(1)) != key) ++i;
        if (i < kKnown) {
            is = known[i] & 1;
        } else {
            is = dynamic_cast<T*>(c) != nullptr;
            known[next] = key | uintptr_t(is);
            next = (next + 1) % kKnown;
        }
    }
    if (!is) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);  // an interface beside Component: the cast finds its place
}

}  // namespace rd
