/*
 * Keeps the registered scene builders, the loaded scenes and a queue of load and unload requests
 * in one static State. The Async calls only append an operation; ProcessPending later takes
 * operations from the front, builds or destroys the content, and then raises the scene event and
 * the operation's own completed event. Two special scenes, for kept objects and for objects made
 * with no active scene, are created on first use and stay outside the list of loaded scenes, so a
 * Single load leaves them alone.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace rd {
namespace {

struct Registered {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
};

struct State {
    std::vector<Registered> registry;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    // Non-owning pointers into scenes, keep and loose, valid only until one of those changes;
    // RefreshView rebuilds it.
    std::vector<Scene*> loadedView;
    std::unique_ptr<Scene> keep;
    std::unique_ptr<Scene> loose;
    Scene* active = nullptr;
    std::deque<AsyncOperationPtr> pending;
    Event<Scene*, LoadSceneMode> loaded;
    Event<Scene*> unloaded;
};

State& S() {
    static State s;
    return s;
}

const Registered* FindRegistered(const std::string& name) {
    for (const Registered& r : S().registry)
        if (r.name == name) return &r;
    return nullptr;
}

void RefreshView() {
    State& s = S();
    s.loadedView.clear();
    for (auto& scene : s.scenes) s.loadedView.push_back(scene.get());
    if (s.keep && !s.keep->roots().empty()) s.loadedView.push_back(s.keep.get());
    if (s.loose && !s.loose->roots().empty()) s.loadedView.push_back(s.loose.get());
}

}  // namespace

void Scene::RemoveRoot(GameObject* object) {
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), object), m_roots.end());
}

// Registering a known name again replaces its builder and index in place. A negative index becomes
// one more than the highest in use, so gaps are not filled: with 0 and 4 taken the result is 5.
// That also holds for a name registered again without an index, which gets a new number.
void SceneManager::Register(const std::string& name, SceneBuilder builder, int buildIndex) {
    State& s = S();
    if (buildIndex < 0) {
        buildIndex = 0;
        for (const Registered& r : s.registry) buildIndex = std::max(buildIndex, r.buildIndex + 1);
    }
    for (Registered& r : s.registry) {
        if (r.name == name) {
            r.builder = std::move(builder);
            r.buildIndex = buildIndex;
            return;
        }
    }
    s.registry.push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) {
    return FindRegistered(name) != nullptr;
}

int SceneManager::BuildIndexOf(const std::string& name) {
    const Registered* r = FindRegistered(name);
    return r ? r->buildIndex : -1;
}

// Indices are not checked for duplicates; if two scenes share one, the scene registered first is
// found.
std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    for (const Registered& r : S().registry)
        if (r.buildIndex == buildIndex) return r.name;
    return {};
}

int SceneManager::sceneCountInBuildSettings() {
    return int(S().registry.size());
}

size_t SceneManager::pendingOperationCount() {
    return S().pending.size();
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    const Registered* r = FindRegistered(name);
    if (!r) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->kind = AsyncOperation::Kind::Load;
    op->name = name;
    op->buildIndex = r->buildIndex;
    op->mode = mode;
    S().pending.push_back(op);
    return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    return LoadSceneAsync(name, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) return nullptr;
    return UnloadSceneAsync(scene);
}

// The scene must still exist, as its name is read here. Whether it is still loaded is checked when
// the request is carried out, not now.
AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || scene == S().keep.get() || scene == S().loose.get()) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->kind = AsyncOperation::Kind::Unload;
    op->name = scene->name();
    op->scene = scene;
    S().pending.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return S().active;
}

// A scene whose builder is still running is refused too, because its loaded flag is set after the
// builder.
bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == S().keep.get() || scene == S().loose.get()) return false;
    S().active = scene;
    return true;
}

// The same scene can be loaded additively more than once; this finds the oldest copy.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& scene : S().scenes)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& scene : S().scenes)
        if (scene->buildIndex() == buildIndex) return scene.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    return int(S().scenes.size());
}

// The index is a position in load order, not a build index.
Scene* SceneManager::GetSceneAt(int index) {
    auto& v = S().scenes;
    return index >= 0 && index < int(v.size()) ? v[size_t(index)].get() : nullptr;
}

// The returned vector is refilled on each call, so a loop over it must not call this again, and a
// caller that needs the list for longer should copy it.
const std::vector<Scene*>& SceneManager::LoadedScenes() {
    RefreshView();
    return S().loadedView;
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
    return S().loaded;
}
Event<Scene*>& SceneManager::sceneUnloaded() {
    return S().unloaded;
}

Scene* SceneManager::DontDestroyScene() {
    State& s = S();
    if (!s.keep) {
        // Never goes through a load operation, so it is marked loaded by hand; -1 keeps it apart
        // from registered build indices.
        s.keep = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        s.keep->m_isLoaded = true;
    }
    return s.keep.get();
}

Scene* SceneManager::LooseScene() {
    State& s = S();
    if (!s.loose) {
        s.loose = std::make_unique<Scene>("", -1);
        s.loose->m_isLoaded = true;
    }
    return s.loose.get();
}

void SceneManager::ProcessPending() {
    State& s = S();
    // Requests made while these run (for example by a builder or a completion handler) wait for
    // the next frame.
    size_t count = s.pending.size();
    for (size_t i = 0; i < count && !s.pending.empty(); ++i) {
        // This copy of the shared pointer keeps the operation alive after it leaves the queue,
        // even if the caller has dropped its own.
        AsyncOperationPtr op = s.pending.front();
        if (op->kind == AsyncOperation::Kind::Load) {
            if (!op->allowSceneActivation) {
                op->progress = 0.9f;
                break;  // holds the queue, as activation order must follow request order
            }
            s.pending.pop_front();
            // Looked up now, not at the request, so a builder registered again in between is the
            // one that runs.
            const Registered* r = FindRegistered(op->name);
            if (op->mode == LoadSceneMode::Single) {
                std::vector<Scene*> old;
                // Copied first, because each pass of the loop below erases from s.scenes.
                for (auto& sc : s.scenes) old.push_back(sc.get());
                for (Scene* sc : old) {
                    auto unload = std::make_shared<AsyncOperation>();
                    unload->kind = AsyncOperation::Kind::Unload;
                    unload->scene = sc;
                    unload->name = sc->name();
                    // Unload at once, ahead of the load.
                    DestroyContent(*sc);
                    Trace::Event("scene_unloaded", "name", sc->name());
                    // Handlers get a scene that is already empty but still allocated; it is freed
                    // by the erase below.
                    s.unloaded.Invoke(sc);
                    if (s.active == sc) s.active = nullptr;
                    s.scenes.erase(std::remove_if(s.scenes.begin(), s.scenes.end(),
                                                  [sc](auto& p) { return p.get() == sc; }),
                                   s.scenes.end());
                }
            }
            auto scene = std::make_unique<Scene>(op->name, op->buildIndex);
            Scene* raw = scene.get();
            s.scenes.push_back(std::move(scene));
            Scene* previousActive = s.active;
            // Objects made by the builder land in the new scene.
            s.active = raw;
            Engine* engine = Engine::I();
            engine->BeginBuild();
            if (r && r->builder) Engine::Guard(nullptr, "scene builder", [&] { r->builder(*raw); });
            raw->m_isLoaded = true;
            // A Single load has cleared the active scene, so the new scene takes its place. An
            // Additive load gives the role back to the scene that had it, and this overrides a
            // SetActiveScene made by the builder. Done before EndBuild, so whatever that runs sees
            // the final active scene.
            s.active = previousActive ? previousActive : raw;
            engine->EndBuild();
            // The operation is filled in before the events, so handlers already see it as done.
            op->scene = raw;
            op->progress = 1.0f;
            op->isDone = true;
            Trace::Event("scene_loaded", "name", raw->name());
            s.loaded.Invoke(raw, op->mode);
            op->completed.Invoke(*op);
        } else {
            s.pending.pop_front();
            Scene* sc = op->scene;
            auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [sc](auto& p) { return p.get() == sc; });
            // The scene can be gone by now, for example when a Single load queued earlier removed
            // it. The operation then completes without a sceneUnloaded event.
            if (it == s.scenes.end()) {
                op->isDone = true;
                op->progress = 1.0f;
                op->completed.Invoke(*op);
                continue;
            }
            DestroyContent(*sc);
            sc->m_isLoaded = false;
            Trace::Event("scene_unloaded", "name", sc->name());
            s.unloaded.Invoke(sc);
            // Holds the scene until the end of this branch, so it outlives its entry in the list
            // and the completed handlers.
            std::unique_ptr<Scene> owned = std::move(*it);
            s.scenes.erase(it);
            // The oldest scene still loaded takes over as active, or none if this was the last.
            if (s.active == sc) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
            op->scene = nullptr;
            op->isDone = true;
            op->progress = 1.0f;
            op->completed.Invoke(*op);
        }
    }
}

// Works in rounds: takes the handles of the present roots, destroys them, then looks again for
// roots made meanwhile. After 16 rounds the remaining objects move to the loose scene.
void SceneManager::DestroyContent(Scene& scene) {
    // By handle: one root's callbacks may destroy, reparent or create others.
    std::vector<ObjectHandle> roots;
    for (int round = 0; round < 16 && !scene.m_roots.empty(); ++round) {
        roots.clear();
        for (GameObject* root : scene.m_roots) roots.push_back(root->GetHandle());
        for (ObjectHandle h : roots) {
            auto* root = static_cast<GameObject*>(Object::Resolve(h));
            // Skips a root that an earlier callback destroyed, moved to another scene or put under
            // a parent.
            if (root && root->scene() == &scene && !root->transform().parent())
                Engine::I()->DestroyNow(*root);
        }
    }
    if (scene.m_roots.empty()) return;
    // Callbacks that keep making objects: keep those objects rather than leave them in a freed scene.
    Log::Error("Objects were still being created while the scene '" + scene.name() +
               "' was unloaded; they are kept outside any scene.");
    Scene* loose = LooseScene();
    std::vector<GameObject*> left = scene.m_roots;
    scene.m_roots.clear();
    for (GameObject* root : left) {
        loose->AddRoot(root);
        root->SetSceneRecursive(loose);
    }
}

// Drops scenes, requests and event handlers but keeps the registry, so the same scenes can be
// loaded again. Game objects are not destroyed here, as a scene only points to its roots.
void SceneManager::Reset() {
    State& s = S();
    s.scenes.clear();
    s.loadedView.clear();
    s.keep.reset();
    s.loose.reset();
    s.active = nullptr;
    s.pending.clear();
    s.loaded.Clear();
    s.unloaded.Clear();
}

}  // namespace rd
