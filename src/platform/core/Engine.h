#pragma once
// The frame loop. One frame, in order:
//   pending scene loads/unloads -> Start of new components -> fixed steps (each: FixedUpdate,
//   the physics systems, WaitForFixedUpdate coroutines) -> input systems -> Update ->
//   coroutines and delayed calls -> tween systems -> LateUpdate -> late systems (cameras) ->
//   render -> end-of-frame coroutines -> deferred destroys.
// Platform libraries plug in as modules that register systems for those phases.
#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/Object.h"

namespace rd {

class Component;
class GameObject;
class Behaviour;
class CoroutineScheduler;
class Transform;

enum class EnginePhase { FixedStep, Input, Tweens, Late, Render, EndOfFrame, Count };

/// A platform service that lives as long as the engine (physics world, tween manager, ...).
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

class Engine {
public:
    explicit Engine(std::unique_ptr<FrameClock> clock = std::make_unique<SimulatedClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this run; null before one is made.
    static Engine* I() { return s_instance; }

    /// Runs one whole frame.
    void Frame();

    /// Registers work for a phase; lower `order` runs first. Returns an id for RemoveSystem.
    int AddSystem(EnginePhase phase, std::function<void()> fn, int order = 0);
    void RemoveSystem(int id);

    /// The module of type T, made on first use with T(Engine&).
    template <class T>
    T& GetModule() {
        auto it = m_modules.find(typeid(T));
        if (it != m_modules.end()) return static_cast<T&>(*it->second);
        auto module = std::make_unique<T>(*this);
        T& ref = *module;
        m_moduleOrder.push_back(typeid(T));
        m_modules.emplace(typeid(T), std::move(module));
        return ref;
    }
    template <class T>
    T* FindModule() {
        auto it = m_modules.find(typeid(T));
        return it == m_modules.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// Objects made inside a build scope are awakened together when the outermost scope ends,
    /// after their builder has set their fields (scene builders, prefabs).
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    bool building() const { return m_buildDepth > 0; }

    CoroutineScheduler& coroutines() { return *m_coroutines; }
    size_t objectCount() const { return m_objects.size(); }
    /// Components in the per-frame Update list; idle ones (no Update of their own) drop out after
    /// their first call. Exact between frames.
    size_t updateListSize() const { return m_lists[kUpdate].size(); }

    /// Calls fn, catching and logging any exception with the object's name: one component's
    /// failure never stops the frame.
    template <class F>
    static void Guard(const Object* context, const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportException(context, what, e.what());
        } catch (...) {
            ReportException(context, what, "unknown exception");
        }
    }
    static void ReportException(const Object* context, const char* what, const char* message);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend void Destroy(Object*);

    enum List { kStart, kUpdate, kFixed, kLate, kListCount };

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void OnComponentAttached(Component& c);
    void RefreshActive(GameObject& object, bool parentActive);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void Register(Component& c, List list);
    void Unregister(Component& c, List list);
    void RunList(List list);
    void RunStarts();
    void RunSystems(EnginePhase phase);
    void FixedStep();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void ProcessDestroys();
    void QueueDestroy(Object* object);

    static inline Engine* s_instance = nullptr;

    std::unique_ptr<FrameClock> m_clock;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_lists[kListCount];
    bool m_listDirty[kListCount] = {};
    struct System {
        int id;
        int order;
        std::function<void()> fn;
    };
    std::vector<System> m_systems[int(EnginePhase::Count)];
    int m_nextSystemId = 1;
    std::vector<Component*> m_startBatch;
    std::vector<ObjectHandle> m_destroyQueue;
    std::vector<ObjectHandle> m_destroyBatch;
    std::vector<GameObject*> m_pendingBuild;
    /// Children being walked by RefreshActive, a stack shared by its nested calls.
    std::vector<Transform*> m_refreshChildren;
    int m_buildDepth = 0;
    std::unique_ptr<CoroutineScheduler> m_coroutines;
    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> m_modules;
    std::vector<std::type_index> m_moduleOrder;
};

}  // namespace rd
