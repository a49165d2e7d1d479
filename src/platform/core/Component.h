#pragma once
// Base of everything attached to a game object. The engine calls the lifecycle hooks below:
// Awake once when the object is first active, OnEnable/OnDisable as the component becomes
// active-and-enabled or stops being so, Start once before the component's first Update,
// OnDestroy when it is destroyed (only if it was awakened). A component that does not override
// Update, FixedUpdate or LateUpdate is dropped from that list after the first call, so idle
// components cost nothing per frame.
#include <cstdint>
#include <string>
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

}  // namespace rd
