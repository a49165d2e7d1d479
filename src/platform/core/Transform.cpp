/*
 * Keeps the parent and child links between transforms and turns local poses into world poses on
 * demand. The local position, rotation and scale are what is stored; setters change them and call
 * MarkDirty, which flags the transform and its whole subtree. The next world read goes through
 * UpdateWorld, which asks the parent for its matrix first, so a stale chain is refreshed from the
 * top down. World setters convert their input into the parent's space and write the local fields.
 * SetParent relinks the tree, then brings scene membership, pose and active state into line with
 * the new parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace rd {

Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(m_children.size())) return nullptr;
    return m_children[size_t(index)];
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

// Depth-first with backtracking: for "A/B", head is "A" and the rest "B" is looked up in that
// child. When two children are named "A" and the first has no "B", the loop goes on to the second.
Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : m_children) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A root has no parent list to search, so a temporary one is built from the scene's root objects.
// The result is 0 when there is no scene or this is not found.
int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (m_parent) {
        list = &m_parent->m_children;
    } else if (Scene* scene = gameObject().scene()) {
        for (GameObject* r : scene->roots()) roots.push_back(&r->transform());
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : int(it - list->begin());
}

// The index counts positions after this has been taken out: in A, B, C, moving A to 1 gives B, A,
// C. Out-of-range values are clamped to the ends, and a root is left where it is. Order does not
// affect poses, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& c = m_parent->m_children;
    c.erase(std::find(c.begin(), c.end(), this));
    index = std::clamp(index, 0, int(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size is one past the last slot once this is removed; with 4 children, 4 is clamped to 3,
    // which is the end.
    if (m_parent) SetSiblingIndex(int(m_parent->m_children.size()));
}

// The walk starts at this transform, so it counts as its own child. SetParent relies on that to
// refuse parenting a transform to itself as well as to a descendant.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (gameObject().m_destroying) {
        Log::Error("Cannot set the parent of '" + gameObject().name() + "' while it is being destroyed.");
        return;
    }
    if (parent && parent->gameObject().m_destroying) {
        Log::Error("Cannot move '" + gameObject().name() + "' under '" + parent->gameObject().name() +
                   "' while that object is being destroyed; it is made a root object instead.");
        parent = nullptr;
    }
    // Setting the same parent again changes nothing, not even the sibling order.
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Taken while the old parent is still linked, since lossyScale walks m_parent and the poses
    // are relative to it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject& go = gameObject();
    if (m_parent) {
        auto& c = m_parent->m_children;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    } else if (go.scene()) {
        go.scene()->RemoveRoot(&go);
    }
    m_parent = parent;
    Scene* scene = nullptr;
    if (parent) {
        parent->m_children.push_back(this);
        scene = parent->gameObject().scene();
    } else {
        // A detached object becomes a root of the scene it was already in; the active scene is
        // used only when it had none.
        scene = go.scene() ? go.scene() : SceneManager::GetActiveScene();
        if (scene) scene->AddRoot(&go);
    }
    OnParentChanged();
    go.SetSceneRecursive(scene);
    if (worldPositionStays) {
        if (parent) {
            Quaternion pr = parent->rotation();
            m_localPosition = parent->InverseTransformPoint(worldPos);
            m_localRotation = glm::inverse(pr) * worldRot;
            // Divides out the parent's scale per axis: world scale 6 under a parent scale of 2
            // becomes local 3. An axis the parent scales to 0 gets 0 instead of a division by
            // zero.
            Vector3 ps = parent->lossyScale();
            m_localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                   ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            m_localPosition = worldPos;
            m_localRotation = worldRot;
            m_localScale = worldScale;
        }
    }
    MarkDirty();
    // While activation is pending, only the flag is recomputed here; otherwise the change goes
    // through the engine's RefreshActive.
    if (go.m_pendingActivation) {
        go.m_activeInHierarchy = go.activeSelf() && (!parent || parent->gameObject().activeInHierarchy());
    } else if (Engine* e = Engine::I()) {
        bool parentActive = !parent || parent->gameObject().activeInHierarchy();
        e->RefreshActive(go, parentActive);
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing stops rounding errors from building up when rotations are multiplied again and
    // again, as Rotate does.
    m_localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkDirty();
}
void Transform::SetLocalPose(const Vector3& p, const Quaternion& q, const Vector3& s) {
    m_localPosition = p;
    m_localRotation = glm::normalize(q);
    m_localScale = s;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    return EulerFromQuaternion(m_localRotation);
}
Vector3 Transform::eulerAngles() const {
    return EulerFromQuaternion(rotation());
}

void Transform::MarkDirty() {
    // Raised even when already dirty, so a caller comparing a remembered number still notices this
    // change.
    ++m_version;
    if (m_dirty) {
        // Children may still be clean if they were read since; walk them anyway.
    }
    m_dirty = true;
    OnTransformChanged();
    // Descendants' world poses depend on this one, so each gets its own version bump and
    // OnTransformChanged call. The cost grows with the subtree.
    for (Transform* c : m_children) c->MarkDirty();
}

uint32_t Transform::version() const {
    return m_version;
}

void Transform::UpdateWorld() const {
    if (!m_dirty) return;
    // Read right to left: a point is scaled, then rotated, then moved.
    Matrix4 local = glm::translate(Matrix4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                    glm::scale(Matrix4(1.0f), m_localScale);
    if (m_parent) {
        m_world = m_parent->localToWorldMatrix() * local;
        // Rotation is carried separately because the matrix also holds scale, from which a pure
        // rotation cannot be read directly.
        m_worldRotation = glm::normalize(m_parent->rotation() * m_localRotation);
    } else {
        m_world = local;
        m_worldRotation = m_localRotation;
    }
    m_dirty = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return m_world;
}
Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    UpdateWorld();
    return Vector3(m_world[3]);
}
Quaternion Transform::rotation() const {
    UpdateWorld();
    return m_worldRotation;
}
// Multiplies scales axis by axis and ignores rotations: local (3, 1, 1) under (2, 2, 2) gives (6,
// 2, 2). Under a rotated parent with uneven scale this is only an approximation.
Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (const Transform* p = m_parent; p; p = p->m_parent) s *= p->m_localScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}
// Writes both local fields before one MarkDirty, so the subtree is walked once instead of twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (m_parent) {
        m_localPosition = m_parent->InverseTransformPoint(p);
        m_localRotation = glm::normalize(glm::inverse(m_parent->rotation()) * q);
    } else {
        m_localPosition = p;
        m_localRotation = glm::normalize(q);
    }
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Inverts the matrix on each call; for many points, fetch worldToLocalMatrix once and reuse
    // it.
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Too close to the target for a direction to exist, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    Vector3 up = worldUp;
    // An up vector parallel to the view direction leaves the roll undefined. With the default up
    // this happens when looking straight up or down, and the z axis takes its place.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vector3(0, 0, 1);
    // quatLookAtLH points +z at the target, as a forward-is-+z engine expects.
    SetRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace rd
