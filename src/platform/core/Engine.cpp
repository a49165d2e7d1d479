/*
 * Owns the game objects and drives them through each frame: clock, scene changes, Start calls,
 * fixed steps, Update, coroutines, late and render systems, then deferred destruction. An object's
 * active state flows down its hierarchy through RefreshActive, which wakes components and hands
 * them to Activate or Deactivate; these put them on the per-callback lists or take them off.
 * Callbacks may change nearly all of this while it is being walked, so the code empties list slots
 * instead of erasing them, keeps handles that can be resolved again, and sets state flags before
 * it calls out. Destruction is queued during the frame and carried out at its end.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CoroutineScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace rd {

Engine::Engine(std::unique_ptr<FrameClock> clock) : m_clock(std::move(clock)) {
    assert(s_instance == nullptr && "one engine at a time");
    s_instance = this;
    m_refreshChildren.reserve(256);
    Time::s = Time::State{};
    Application::ResetQuit();
    Application::SetTargetFrameRate(60);
    m_coroutines = std::make_unique<CoroutineScheduler>();
    SceneManager::Reset();
    for (auto& list : m_lists) list.reserve(1024);
}

Engine::~Engine() {
    // Objects first (their OnDisable/OnDestroy may still use modules), then modules in reverse
    // order of creation.
    for (int guard = 0; guard < 8 && !m_objects.empty(); ++guard) {
        // Callbacks may create new objects, so the roots are collected again each round, up to 8
        // times. Handles are kept because a root may be gone before its turn.
        std::vector<ObjectHandle> roots;
        for (auto& o : m_objects)
            if (!o->transform().parent()) roots.push_back(o->GetHandle());
        for (ObjectHandle h : roots)
            if (auto* go = static_cast<GameObject*>(Object::Resolve(h))) DestroyNow(*go);
    }
    // The scheduler has to outlive the objects, because DestroyNow calls StopAll on it.
    m_coroutines.reset();
    for (auto it = m_moduleOrder.rbegin(); it != m_moduleOrder.rend(); ++it) m_modules.erase(*it);
    SceneManager::Reset();
    s_instance = nullptr;
}

void Engine::ReportException(const Object* context, const char* what, const char* message) {
    std::string name = context ? context->name() : std::string("?");
    Log::Error("Exception in " + std::string(what) + " of '" + name + "': " + message);
}

int Engine::AddSystem(EnginePhase phase, std::function<void()> fn, int order) {
    auto& list = m_systems[int(phase)];
    int id = m_nextSystemId++;
    // upper_bound puts a system after those of equal order, so ties run in the order they were
    // added: adding order 0 to 0, 0, 10 inserts at index 2.
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const System& s) { return o < s.order; });
    list.insert(at, System{id, order, std::move(fn)});
    return id;
}

void Engine::RemoveSystem(int id) {
    for (auto& list : m_systems)
        list.erase(std::remove_if(list.begin(), list.end(), [id](const System& s) { return s.id == id; }),
                   list.end());
}

void Engine::RunSystems(EnginePhase phase) {
    auto& list = m_systems[int(phase)];
    for (size_t i = 0; i < list.size(); ++i) Guard(nullptr, "engine system", list[i].fn);
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> object) {
    // m_engineIndex must match the object's position in m_objects; DestroyNow uses it to remove
    // the object without a search.
    object->m_engineIndex = m_objects.size();
    GameObject* raw = object.get();
    // The transform takes part in no per-frame list.
    Component& t = *raw->m_components[0];
    t.m_flags = Component::kNoUpdate | Component::kNoFixedUpdate | Component::kNoLateUpdate;
    t.m_started = true;
    m_objects.push_back(std::move(object));
    return raw;
}

void Engine::EndBuild() {
    // Builds nest, and only the outermost end activates the pending objects.
    if (--m_buildDepth > 0) return;
    std::vector<GameObject*> pending;
    pending.swap(m_pendingBuild);
    std::vector<ObjectHandle> handles;
    handles.reserve(pending.size());
    for (GameObject* go : pending) {
        go->m_pendingActivation = false;
        // Cleared first so that RefreshActive sees a change and runs the callbacks. If the parent
        // is pending too, its own walk activates this object, whichever of the two comes first in
        // the list.
        go->m_activeInHierarchy = false;
        handles.push_back(go->GetHandle());
    }
    for (ObjectHandle h : handles) {
        auto* go = static_cast<GameObject*>(Object::Resolve(h));
        if (!go || go->m_pendingDestroy) continue;
        Transform* parent = go->transform().parent();
        RefreshActive(*go, !parent || parent->gameObject().activeInHierarchy());
    }
}

void Engine::OnComponentAttached(Component& c) {
    GameObject& go = c.gameObject();
    if (!go.activeInHierarchy()) return;
    if (!c.m_awake) {
        // Set before the call so that Awake runs once even if it triggers activation again. The
        // state is tested anew afterwards because Awake may disable the component or its object.
        c.m_awake = true;
        Guard(&go, "Awake", [&c] { c.Awake(); });
    }
    if (c.m_enabled && go.activeInHierarchy() && !c.m_pendingDestroy) Activate(c);
}

void Engine::RefreshActive(GameObject& go, bool parentActive) {
    bool now = parentActive && go.m_activeSelf && !go.m_pendingDestroy;
    if (now == go.m_activeInHierarchy) return;
    go.m_activeInHierarchy = now;
    ObjectHandle self = go.GetHandle();
    if (now) {
        for (size_t i = 0; i < go.m_components.size(); ++i) {
            Component* c = go.m_components[i].get();
            if (c->m_pendingDestroy) continue;
            if (!c->m_awake) {
                c->m_awake = true;
                Guard(&go, "Awake", [c] { c->Awake(); });
            }
            // Awake may have destroyed or deactivated the object; a nested deactivation has then
            // already dealt with its components and children.
            if (!Object::Resolve(self) || !go.m_activeInHierarchy) return;
            if (c->m_enabled) Activate(*c);
        }
    } else {
        for (size_t i = 0; i < go.m_components.size(); ++i) {
            Component* c = go.m_components[i].get();
            Deactivate(*c);
            // Deactivate does not touch coroutines and returns early for a component that is not
            // live, so they are stopped separately.
            if (auto* b = dynamic_cast<Behaviour*>(c)) m_coroutines->StopAll(*b);
        }
    }
    // Children follow, walked from a copy since callbacks may reparent; the copy goes on a stack
    // the nested calls share, so a steady SetActive does not allocate.
    const std::vector<Transform*>& children = go.transform().children();
    const size_t begin = m_refreshChildren.size();
    m_refreshChildren.insert(m_refreshChildren.end(), children.begin(), children.end());
    const size_t end = m_refreshChildren.size();
    for (size_t i = begin; i < end; ++i) {
        // Indexed, because nested calls push onto the same vector and may move its storage; each
        // of them shrinks it back to its own begin.
        Transform* child = m_refreshChildren[i];
        if (child->parent() == &go.transform()) RefreshActive(child->gameObject(), go.m_activeInHierarchy);
    }
    m_refreshChildren.resize(begin);
}

void Engine::Activate(Component& c) {
    GameObject& go = c.gameObject();
    // An object queued for destruction (a second singleton destroying itself in Awake, say) is
    // never enabled, so it cannot subscribe to anything before it goes.
    auto blocked = [&] {
        return c.m_live || !c.m_enabled || !go.m_activeInHierarchy || c.m_pendingDestroy ||
               go.m_pendingDestroy;
    };
    if (blocked()) return;
    if (!c.m_awake) {
        c.m_awake = true;
        Guard(&go, "Awake", [&c] { c.Awake(); });
        if (blocked()) return;
    }
    // Set before OnEnable so that a component disabling itself there goes through Deactivate,
    // which clears the flag; the check after the call then keeps it off the lists.
    c.m_live = true;
    Guard(&go, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.m_live) return;
    if (!c.m_started) {
        Register(c, kStart);
    } else {
        Register(c, kUpdate);
        Register(c, kFixed);
        Register(c, kLate);
    }
}

void Engine::Deactivate(Component& c) {
    if (!c.m_live) return;
    // Cleared before OnDisable, so a nested call returns at once and each enabling is matched by
    // one OnDisable.
    c.m_live = false;
    for (int l = 0; l < kListCount; ++l) Unregister(c, List(l));
    Guard(&c.gameObject(), "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::Register(Component& c, List list) {
    if (c.m_listIndex[list] >= 0) return;
    if (list == kUpdate && (c.m_flags & Component::kNoUpdate)) return;
    if (list == kFixed && (c.m_flags & Component::kNoFixedUpdate)) return;
    if (list == kLate && (c.m_flags & Component::kNoLateUpdate)) return;
    c.m_listIndex[list] = int32_t(m_lists[list].size());
    m_lists[list].push_back(&c);
}

void Engine::Unregister(Component& c, List list) {
    int32_t index = c.m_listIndex[list];
    if (index < 0) return;
    // The slot is emptied, not erased, because RunList may be iterating and the other components'
    // indices must stay valid. RunList closes the gaps after its loop.
    m_lists[list][size_t(index)] = nullptr;
    c.m_listIndex[list] = -1;
    m_listDirty[list] = true;
}

void Engine::RunList(List list) {
    auto& v = m_lists[list];
    // Components registered by a callback land past count and first run in the next pass over this
    // list.
    const size_t count = v.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = v[i];
        if (!c) continue;
        switch (list) {
            case kUpdate:
                Guard(c, "Update", [c] { c->Update(); });
                break;
            case kFixed:
                Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
                break;
            case kLate:
                Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
                break;
            default:
                break;
        }
        uint8_t bit = list == kUpdate  ? Component::kNoUpdate
                      : list == kFixed ? Component::kNoFixedUpdate
                                       : Component::kNoLateUpdate;
        // A component whose skip flag for this list is set leaves it. The slot is compared first
        // because the callback may have unregistered it already.
        if (v[i] == c && (c->m_flags & bit)) Unregister(*c, list);
    }
    if (m_listDirty[list]) {
        m_listDirty[list] = false;
        size_t out = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i]) continue;
            v[i]->m_listIndex[list] = int32_t(out);
            v[out++] = v[i];
        }
        v.resize(out);
    }
}

void Engine::RunStarts() {
    auto& starts = m_lists[kStart];
    // A Start may activate further components, which land in the emptied list and start in the
    // next round. After 16 rounds the rest wait for the next call.
    for (int round = 0; round < 16 && !starts.empty(); ++round) {
        // Swapped with a kept buffer so neither list loses its capacity.
        std::vector<Component*>& batch = m_startBatch;
        batch.swap(starts);
        m_listDirty[kStart] = false;
        // Cleared so that a component switched off and on again during the batch can register
        // anew; m_started then keeps it from starting twice.
        for (Component* c : batch)
            if (c) c->m_listIndex[kStart] = -1;
        for (Component* c : batch) {
            if (!c || !c->m_live || c->m_started) continue;
            c->m_started = true;
            Guard(c, "Start", [c] { c->Start(); });
            if (!c->m_live) continue;
            Register(*c, kUpdate);
            Register(*c, kFixed);
            Register(*c, kLate);
        }
        batch.clear();
    }
}

void Engine::FixedStep() {
    Time::s.fixedTime += double(Time::s.fixedDeltaTime);
    Time::s.inFixed = true;
    RunList(kFixed);
    RunSystems(EnginePhase::FixedStep);
    m_coroutines->Run(CoroutineScheduler::Pass::FixedUpdate);
    Time::s.inFixed = false;
}

void Engine::Frame() {
    double raw = m_clock->NextFrame(Application::targetFrameRate());
    Time::State& t = Time::s;
    ++t.frameCount;
    t.unscaledDeltaTime = float(raw);
    t.unscaledTime += raw;
    // If maximumDeltaTime were 0.1, a 0.5 s hitch at timeScale 1 would move game time by 0.1 while
    // unscaledTime gained 0.5. The cap also bounds the fixed steps one frame can add.
    double scaled = std::min(raw * double(t.timeScale), double(Time::maximumDeltaTime));
    t.deltaTime = float(scaled);
    t.time += scaled;
    t.accumulator += scaled;

    SceneManager::ProcessPending();
    RunStarts();
    const double step = double(t.fixedDeltaTime);
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried into the next
    // frame. The 1e-9 absorbs rounding that would delay a step by a frame.
    while (t.accumulator + 1e-9 >= step) {
        t.accumulator -= step;
        FixedStep();
    }
    RunSystems(EnginePhase::Input);
    // Gives components activated by the fixed steps or input systems their Start before their
    // first Update.
    RunStarts();
    RunList(kUpdate);
    m_coroutines->Run(CoroutineScheduler::Pass::Update);
    m_coroutines->RunInvokes();
    RunSystems(EnginePhase::Tweens);
    RunList(kLate);
    RunSystems(EnginePhase::Late);
    RunSystems(EnginePhase::Render);
    m_coroutines->Run(CoroutineScheduler::Pass::EndOfFrame);
    ProcessDestroys();
    Trace::Flush();
}

// Only marks and queues; ProcessDestroys does the work. The flag makes a second request do
// nothing, and a null object fails both casts and is ignored.
void Engine::QueueDestroy(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->m_pendingDestroy) return;
        go->m_pendingDestroy = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->m_pendingDestroy) return;
        if (dynamic_cast<Transform*>(c) && c->m_gameObject->m_transform == c) {
            Log::Warning("Destroying the transform of '" + c->gameObject().name() +
                         "' is not allowed; destroy the object instead.");
            return;
        }
        c->m_pendingDestroy = true;
    } else {
        return;
    }
    m_destroyQueue.push_back(object->GetHandle());
}

void Engine::ProcessDestroys() {
    // OnDestroy may queue more, which the next round takes; what is left after 16 rounds stays
    // queued. Handles of objects already freed with their parent no longer resolve and are
    // skipped.
    for (int round = 0; round < 16 && !m_destroyQueue.empty(); ++round) {
        std::vector<ObjectHandle>& queue = m_destroyBatch;
        queue.swap(m_destroyQueue);
        for (ObjectHandle h : queue) {
            Object* o = Object::Resolve(h);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
        queue.clear();
    }
}

namespace {
// Lists parents before their children, an order that DestroyNow reverses when it frees.
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<ObjectHandle> handles;
    handles.reserve(subtree.size());
    // From here the subtree is fixed: the callbacks below cannot add to it or take from it, so
    // everything freed at the end is exactly what was collected.
    for (GameObject* go : subtree) {
        handles.push_back(go->GetHandle());
        go->m_destroying = true;
    }
    // OnDisable for everything, then OnDestroy, then free.
    for (GameObject* go : subtree) {
        go->m_pendingDestroy = true;
        if (go->m_activeInHierarchy) {
            go->m_activeInHierarchy = false;
            for (size_t i = 0; i < go->m_components.size(); ++i) {
                Component* c = go->m_components[i].get();
                Deactivate(*c);
                if (auto* b = dynamic_cast<Behaviour*>(c)) m_coroutines->StopAll(*b);
            }
        }
    }
    for (GameObject* go : subtree) {
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            Component* c = go->m_components[i].get();
            for (int l = 0; l < kListCount; ++l) Unregister(*c, List(l));
            // Repeated here because an OnDisable above may have started coroutines, and objects
            // that were already inactive were passed over.
            if (auto* b = dynamic_cast<Behaviour*>(c)) m_coroutines->StopAll(*b);
            if (c->m_awake && !c->m_pendingDestroyDone) {
                c->m_pendingDestroyDone = true;
                Guard(go, "OnDestroy", [c] { c->OnDestroy(); });
            }
        }
    }
    // Detach the root, then free children before parents.
    if (Transform* parent = root.transform().parent()) {
        auto& c = parent->m_children;
        c.erase(std::remove(c.begin(), c.end(), &root.transform()), c.end());
        root.transform().m_parent = nullptr;
    } else if (root.m_scene) {
        root.m_scene->RemoveRoot(&root);
    }
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        auto* go = static_cast<GameObject*>(Object::Resolve(*it));
        if (!go) continue;
        go->m_transform->m_children.clear();
        size_t index = go->m_engineIndex;
        // The last object fills the hole: removing index 2 of 5 moves index 4 to 2 and updates its
        // m_engineIndex. The removed object is held in owned and destroyed only once both lists
        // are consistent.
        std::unique_ptr<GameObject> owned = std::move(m_objects[index]);
        if (index + 1 != m_objects.size()) {
            m_objects[index] = std::move(m_objects.back());
            m_objects[index]->m_engineIndex = index;
        }
        m_objects.pop_back();
        // EndBuild walks raw pointers, so a freed object must not stay in the pending list.
        m_pendingBuild.erase(std::remove(m_pendingBuild.begin(), m_pendingBuild.end(), go),
                             m_pendingBuild.end());
        owned.reset();
    }
}

void Engine::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    Deactivate(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) m_coroutines->StopAll(*b);
    for (int l = 0; l < kListCount; ++l) Unregister(c, List(l));
    if (c.m_awake && !c.m_pendingDestroyDone) {
        c.m_pendingDestroyDone = true;
        Guard(&go, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    auto& list = go.m_components;
    // Erasing frees the component, so c must not be used after this.
    list.erase(std::remove_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; }),
               list.end());
}

}  // namespace rd
