#pragma once
// Derive a component from this (beside Behaviour) to hear when a renderer on the same object
// becomes visible to some camera, or stops being visible to every camera. Calls come after the
// frame's drawing, once per change.
namespace rd {

class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

}  // namespace rd
