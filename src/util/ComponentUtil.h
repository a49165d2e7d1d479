#pragma once
// Copying a component onto another object. Settings are copied through the component's own
// Component::CopySettingsTo (C++ has no field reflection); identity (object, handle, lifecycle
// state, tag) never is. The reflection helpers of an editor (listing a class's fields, firing an
// asset's events from an inspector) have no counterpart here.
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rd::Utils {

class ComponentUtil {
public:
    /// Uses the component of the source's run-time class on `destination`, or adds one, copies the
    /// source's settings and enabled flag onto it and returns it. Null (with an error) when that
    /// class cannot be made by type (it was never added with AddComponent<T>() or has no default
    /// constructor). A component added here is awakened before the copy, as any added component is.
    template <class T>
    static T* CopyComponent(const T& source, GameObject& destination) {
        const std::type_info& type = typeid(source);
        Component* copy = nullptr;
        for (const auto& c : destination.components()) {
            if (typeid(*c) == type && !c->IsPendingDestroy()) {
                copy = c.get();
                break;
            }
        }
        if (copy == &source) return const_cast<T*>(&source);
        if (!copy) copy = destination.AddComponentOfType(type);
        if (!copy) {
            Log::Error(std::string("CopyComponent: cannot add a component of type ") + type.name() + " to '" +
                       destination.name() + "'.");
            return nullptr;
        }
        source.CopySettingsTo(*copy);
        copy->SetEnabled(source.enabled());
        return dynamic_cast<T*>(copy);
    }
};

}  // namespace rd::Utils
