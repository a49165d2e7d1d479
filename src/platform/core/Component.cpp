/*
 * Answers tag and transform lookups through the owning game object, which must be set by then, and
 * turns changes of the enabled flag into engine activation or deactivation.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace rd {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}
const std::string& Component::tag() const {
    return m_gameObject->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return m_gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    // Stored before the early return below, so a change made without an engine or object is still
    // kept.
    m_enabled = value;
    Engine* engine = Engine::I();
    if (!engine || !m_gameObject || m_pendingDestroy) return;
    if (value && m_gameObject->activeInHierarchy() && !m_gameObject->m_pendingActivation)
        engine->Activate(*this);
    else if (!value && m_live)
        engine->Deactivate(*this);
}

}  // namespace rd
