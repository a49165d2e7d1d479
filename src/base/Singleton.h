#pragma once
// Base of every scene singleton. The first instance registers itself when it is created
// (Awake); a later instance destroys its own object. With m_IsNeedDestroy false the instance
// survives scene loads. Derived classes that override Awake or OnDestroy call these first.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace rd {

template <class T>
class Singleton : public Behaviour {
public:
    /// false: the first instance survives scene loads; true: it lives and dies with its scene.
    bool m_IsNeedDestroy = false;

    /// The registered instance; when none, the first active one in the loaded scenes (or null).
    static T* I() {
        if (!m_Instance) m_Instance = FindObjectOfType<T>();
        return m_Instance.get();
    }

protected:
    /// False for a duplicate that is destroying itself.
    bool IsRegisteredInstance() const { return m_Instance.get() == static_cast<const T*>(this); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = self;
            if (!m_IsNeedDestroy) DontDestroyOnLoad(&gameObject());
        } else if (m_Instance.get() != self) {
            Destroy(&gameObject());
        }
    }
    void OnDestroy() override {
        if (m_Instance.get() == static_cast<T*>(this)) m_Instance.reset();
    }

private:
    static inline Ref<T> m_Instance;
};

}  // namespace rd
