#pragma once
// Additive scene loading by name or build index. Requests are queued and carried out at the start
// of a later frame, in request order, never inside the call that made them. A scene's content
// comes from the builder registered under its name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace rd {

enum class LoadSceneMode { Single, Additive };

/// A pending load or unload. `allowSceneActivation` false holds a load at progress 0.9 (and the
/// requests queued after it) until it is set true.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;
    Scene* scene = nullptr;  ///< the scene loaded or unloaded

private:
    friend class SceneManager;
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Additive;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    /// Registers a scene; a negative build index takes the next free one.
    static void Register(const std::string& name, SceneBuilder builder, int buildIndex = -1);
    static bool IsRegistered(const std::string& name);
    static int BuildIndexOf(const std::string& name);
    static std::string NameOfBuildIndex(int buildIndex);
    static int sceneCountInBuildSettings();

    /// Null (and an error logged) when no scene of that name is registered.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name,
                                            LoadSceneMode mode = LoadSceneMode::Additive);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Null when no loaded scene has that name.
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    static AsyncOperationPtr UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    /// Loaded scenes in load order, then the scene of objects kept across loads, then the scene of
    /// objects made while no scene was active (each of the last two only when it holds objects).
    static const std::vector<Scene*>& LoadedScenes();

    /// Loads and unloads asked for and not finished yet.
    static size_t pendingOperationCount();

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();

    /// The scene of objects kept across loads.
    static Scene* DontDestroyScene();
    /// Holds objects made while no scene is active (tests, start-up); never unloaded, never active.
    static Scene* LooseScene();

private:
    friend class Engine;
    static void ProcessPending();
    static void Reset();
    /// Destroys every root of a scene being unloaded, including roots made by the callbacks of
    /// that destruction.
    static void DestroyContent(Scene& scene);
};

}  // namespace rd
