#pragma once
// Position, rotation and scale of a game object relative to its parent. World poses are cached
// and recomputed lazily when a transform or one of its parents changed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rd {

class RectTransform;

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Hierarchy
    Transform* parent() const { return m_parent; }
    /// Reparents; keeps the world pose when worldPositionStays, else keeps the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    Transform* root();
    /// A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

    // Local pose
    const Vector3& localPosition() const { return m_localPosition; }
    const Quaternion& localRotation() const { return m_localRotation; }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    /// The three at once, as one change (the rotation normalized as SetLocalRotation does).
    void SetLocalPose(const Vector3& p, const Quaternion& q, const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    // World pose
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) {
        SetLocalRotation(m_localRotation * EulerDegrees(eulerDegrees));
    }
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    /// Bumped whenever this transform's world pose may have changed.
    uint32_t version() const;

    /// This as an interface rectangle, or null (cheaper than a dynamic_cast on layout paths).
    virtual RectTransform* asRectTransform() { return nullptr; }
    virtual const RectTransform* asRectTransform() const { return nullptr; }

protected:
    virtual void OnTransformChanged() {}
    /// Right after the parent changed (created under a parent or reparented), before anything else runs.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1.0f};
    mutable Matrix4 m_world{1.0f};
    mutable Quaternion m_worldRotation{1, 0, 0, 0};
    mutable bool m_dirty = true;
    uint32_t m_version = 0;
};

}  // namespace rd
