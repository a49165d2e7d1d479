/*
 * Runs a state machine over a transform hierarchy and turns the current state's sine channels into
 * bone poses. Setters only store parameter values; Update reads them to choose a transition, then
 * advances the time, fires events and poses. SetController, Rebind and OnEnable merely raise
 * flags, and the next Update does the binding and the entry. Parameter values, bindings and the
 * channel map are indexed in parallel with the controller's own lists, so they are valid only for
 * the controller they were built from.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rd {
namespace {

// Pre-order search: a child's whole subtree is tried before its next sibling, so with duplicate
// names the first in that order wins. The starting transform itself is not tested.
Transform* FindDeep(Transform& t, const std::string& name) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

// currentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;

}  // namespace

Vector3 AnimationChannel::Evaluate(float t, float length) const {
    float u = length > 0 ? t / length : 0;
    // With base 0, amplitude 10, one cycle and length 2, t = 0.5 gives u = 0.25, a sine of 1 and
    // the value 10.
    return base + amplitude * std::sin(2.0f * Mathf::PI * (cycles * u + phase));
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_values.clear();
    if (m_controller)
        for (const AnimatorParameter& p : m_controller->parameters) m_values.push_back(p.defaultValue);
    m_bound = false;
    m_needsEntry = true;
    // The old index means nothing in the new controller; left in place, the next Enter would run
    // exit callbacks on an unrelated state.
    m_state = -1;
}

int Animator::ParameterIndex(const std::string& name) const {
    if (m_controller)
        for (size_t i = 0; i < m_controller->parameters.size(); ++i)
            if (m_controller->parameters[i].name == name) return int(i);
    // Remembers the name so that a lookup repeated every frame logs once. The list is mutable
    // because the const getters come through here too.
    if (std::find(m_warned.begin(), m_warned.end(), name) == m_warned.end()) {
        m_warned.push_back(name);
        Log::Warning("Animator on " + gameObject().name() + ": parameter '" + name + "' does not exist");
    }
    return -1;
}

void Animator::SetFloat(const std::string& name, float value) {
    int i = ParameterIndex(name);
    if (i >= 0) m_values[size_t(i)] = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    SetFloat(name, float(value));
}
void Animator::SetBool(const std::string& name, bool value) {
    SetFloat(name, value ? 1.0f : 0.0f);
}
void Animator::SetTrigger(const std::string& name) {
    // The value stays 1 until a transition that tests it is taken or ResetTrigger clears it, so a
    // trigger set early is not lost.
    SetFloat(name, 1.0f);
}
void Animator::ResetTrigger(const std::string& name) {
    SetFloat(name, 0.0f);
}
float Animator::GetFloat(const std::string& name) const {
    int i = ParameterIndex(name);
    return i >= 0 ? m_values[size_t(i)] : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    // Rounds rather than truncates, so a stored 2.9999 reads as 3.
    return int(std::lround(GetFloat(name)));
}
bool Animator::GetBool(const std::string& name) const {
    return GetFloat(name) != 0.0f;
}

const std::string& Animator::currentStateName() const {
    if (!m_controller || m_state < 0) return kNoState;
    return m_controller->states[size_t(m_state)].name;
}

bool Animator::Play(const std::string& stateName) {
    if (!m_controller) return false;
    int s = m_controller->FindState(stateName);
    if (s < 0) return false;
    // Cancels a pending entry; otherwise the next Update would replace this state with the default
    // one. OnStateMachineEnter is therefore not called on this path.
    m_needsEntry = false;
    Enter(s);
    return true;
}

void Animator::Rebind() {
    // The rest poses are read in the next Update, so bone changes made before then are included.
    m_bound = false;
    m_needsEntry = true;
}

void Animator::OnEnable() {
    m_needsEntry = true;
}

void Animator::Bind() {
    m_bindings.clear();
    m_channelBinding.clear();
    m_receivers.clear();
    for (const auto& c : gameObject().components())
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get())) m_receivers.push_back(r);
    if (!m_controller) return;
    std::vector<std::string> paths;
    for (const AnimatorState& s : m_controller->states) {
        std::vector<int>& map = m_channelBinding.emplace_back();
        for (const AnimationChannel& ch : s.clip.channels) {
            auto it = std::find(paths.begin(), paths.end(), ch.path);
            if (it != paths.end()) {
                // States that share a path share one binding, so the rest pose is taken once and
                // the bone is set once per frame.
                map.push_back(int(it - paths.begin()));
                continue;
            }
            Transform* bone = ch.path.empty() ? &transform() : FindDeep(transform(), ch.path);
            paths.push_back(ch.path);
            Binding b;
            b.bone = bone;
            if (bone) {
                b.restPosition = bone->localPosition();
                b.restRotation = bone->localRotation();
                b.restScale = bone->localScale();
            }
            // A path with no bone still gets a binding. This keeps paths and m_bindings the same
            // length, which the index pushed above for a repeated path relies on.
            m_bindings.push_back(b);
            map.push_back(int(m_bindings.size()) - 1);
        }
    }
    m_bound = true;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = -1;
        for (size_t k = 0; k < m_controller->parameters.size(); ++k)
            if (m_controller->parameters[k].name == c.parameter) i = int(k);
        // A condition on an unknown parameter blocks its transition, without a warning.
        if (i < 0) return false;
        float v = m_values[size_t(i)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::If:
                ok = v != 0;
                break;
            case AnimatorCondition::IfNot:
                ok = v == 0;
                break;
            case AnimatorCondition::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorCondition::Less:
                ok = v < c.threshold;
                break;
            case AnimatorCondition::Equals:
                // Both sides are rounded, so 1.4 equals a threshold of 1 while 1.6 does not.
                ok = std::lround(v) == std::lround(c.threshold);
                break;
            case AnimatorCondition::NotEqual:
                ok = std::lround(v) != std::lround(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime && m_state >= 0) {
        const AnimationClip& clip = m_controller->states[size_t(m_state)].clip;
        // m_time is not wrapped at the loop point. In a 2 second clip, 1.5 seconds gives 0.75, and
        // an exit time of 1 stays satisfied after the first pass.
        if (m_time / clip.length < t.exitTime) return false;
    }
    return true;
}

void Animator::Enter(int state) {
    // Exit callbacks run while m_state and m_time still describe the state being left; the enter
    // callbacks below already see the new state at time 0.
    if (m_state >= 0)
        for (const auto& b : m_controller->states[size_t(m_state)].behaviours) b->OnStateExit(*this, m_state);
    m_state = state;
    m_time = 0;
    for (const auto& b : m_controller->behaviours) b->OnStateEnter(*this, state);
    for (const auto& b : m_controller->states[size_t(state)].behaviours) b->OnStateEnter(*this, state);
}

void Animator::FireEvents(float from, float to) {
    const AnimationClip& clip = m_controller->states[size_t(m_state)].clip;
    if (clip.events.empty() || m_receivers.empty()) return;
    // The interval excludes its start and includes its end, so an event exactly on the boundary
    // between two steps fires in the first one only.
    auto fire = [&](float a, float b) {
        for (const AnimationEvent& e : clip.events)
            if (e.time > a && e.time <= b)
                for (IAnimationEventReceiver* r : m_receivers) r->OnAnimationEvent(e.functionName);
    };
    if (!clip.loop) {
        // Once the time is past the end, from is at least the clip length and the interval is
        // empty, so a finished clip fires nothing more.
        fire(from, std::min(to, clip.length));
        return;
    }
    // Wrap both ends into the clip; a long step may pass the loop point several times.
    float start = std::fmod(from, clip.length);
    float span = to - from;
    // With length 1, a step from 0.9 to 2.2 fires over 0.9 to 1, then the full clip, then 0 to
    // about 0.2.
    while (span > 0) {
        float end = std::min(start + span, clip.length);
        fire(start, end);
        span -= end - start;
        start = 0;
        if (end < clip.length) break;
        start = -1e-6f;  // an event at time 0 fires once per loop
    }
}

void Animator::Pose() {
    if (m_state < 0) return;
    // Each bone is set once, as setting marks its whole subtree changed; the values are those the
    // rest pose and then each channel in turn would have left.
    for (Binding& b : m_bindings) {
        // Starting from rest keeps offsets from adding up over frames, and returns bones that only
        // an earlier state moved.
        b.position = b.restPosition;
        b.rotation = b.restRotation;
        b.scale = b.restScale;
    }
    const AnimatorState& s = m_controller->states[size_t(m_state)];
    // A looping clip wraps; any other holds its final pose.
    float t = s.clip.loop ? std::fmod(m_time, s.clip.length) : std::min(m_time, s.clip.length);
    const std::vector<int>& map = m_channelBinding[size_t(m_state)];
    for (size_t i = 0; i < s.clip.channels.size(); ++i) {
        Binding& b = m_bindings[size_t(map[i])];
        if (!b.bone) continue;
        const AnimationChannel& ch = s.clip.channels[i];
        Vector3 v = ch.Evaluate(t, s.clip.length);
        switch (ch.property) {
            case AnimProperty::LocalEuler:
                // Rotations compose in channel order, so swapping two Euler channels on one bone
                // can change the result.
                b.rotation = glm::normalize(b.rotation) * EulerDegrees(v);
                break;
            case AnimProperty::LocalPosition:
                b.position += v;
                break;
            case AnimProperty::LocalScale:
                b.scale *= v;
                break;
        }
    }
    for (Binding& b : m_bindings)
        if (b.bone) b.bone->SetLocalPose(b.position, b.rotation, b.scale);
}

void Animator::Update() {
    // An empty state list must stop here, as the clamp below needs a last index of at least 0.
    if (!m_controller || m_controller->states.empty()) return;
    if (!m_bound) Bind();
    if (m_needsEntry) {
        m_needsEntry = false;
        // With no current state, Enter skips the exit callbacks when the machine is re-entered.
        m_state = -1;
        for (const auto& b : m_controller->behaviours) b->OnStateMachineEnter(*this);
        Enter(std::clamp(m_controller->defaultState, 0, int(m_controller->states.size()) - 1));
    } else {
        for (const AnimatorTransition& t : m_controller->transitions) {
            if (t.from != AnimatorTransition::anyState && t.from != m_state) continue;
            // Without this, a condition that stays true would restart the target state in every
            // update.
            if (t.from == AnimatorTransition::anyState && t.to == m_state) continue;
            if (!ConditionsHold(t)) continue;
            for (const AnimatorCondition& c : t.conditions) {
                int i = -1;
                for (size_t k = 0; k < m_controller->parameters.size(); ++k)
                    if (m_controller->parameters[k].name == c.parameter) i = int(k);
                if (i >= 0 && m_controller->parameters[size_t(i)].type == AnimatorParameterType::Trigger)
                    m_values[size_t(i)] = 0;
            }
            Enter(t.to);
            // At most one transition is taken per update; the time step below then already counts
            // for the new state.
            break;
        }
        const AnimatorState& s = m_controller->states[size_t(m_state)];
        float before = m_time;
        m_time += Time::deltaTime() * s.speed;
        FireEvents(before, m_time);
        // A negative state means that an event called SetController, so the bindings no longer
        // match and posing waits for the next Update.
        if (!isActiveAndEnabled() || m_state < 0) return;  // an event may have switched us off
    }
    Pose();
}

}  // namespace rd
