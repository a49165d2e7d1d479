/*
 * Holds a scene's identity, its loaded flag and plain pointers to its root objects, which it does
 * not delete. Other code can only read these; the friend classes change them.
 */
#pragma once
#include <string>
#include <vector>

namespace rd {

class GameObject;

/// A loaded scene: a name, a build index and its root objects in order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_isLoaded; }
    const std::vector<GameObject*>& roots() const { return m_roots; }
    int rootCount() const { return int(m_roots.size()); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject*);

    // Does not look for duplicates; RemoveRoot erases every entry equal to its argument.
    void AddRoot(GameObject* object) { m_roots.push_back(object); }
    void RemoveRoot(GameObject* object);

    std::string m_name;
    int m_buildIndex;
    // Still false while the scene's builder runs; SceneManager sets it afterwards.
    bool m_isLoaded = false;
    std::vector<GameObject*> m_roots;
};

}  // namespace rd
