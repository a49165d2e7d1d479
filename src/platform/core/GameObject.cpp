/*
 * Builds scene-graph nodes and ties them to their parent, scene and engine. Creation finishes all
 * the links before activation, so code run by activation meets a complete object. Inside a build
 * scope activation is put off: m_pendingActivation makes SetActive and Attach record their change
 * without telling the engine. Destruction is only queued here, and a table of factories keyed by
 * run-time type backs AddComponentOfType.
 */
#include "platform/core/GameObject.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rd {

// The transform becomes component 0 without passing through Attach. Once Adopt has taken
// ownership, only the raw pointer is used.
GameObject* GameObject::CreateWith(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> transform) {
    Engine* engine = Engine::I();
    if (parent && parent->gameObject().m_destroying) {
        // It would be freed with the parent while still referenced, so it starts as a root.
        Log::Error("Cannot create '" + name + "' under '" + parent->gameObject().name() +
                   "' while that object is being destroyed; it is made a root object instead.");
        parent = nullptr;
    }
    auto object = std::unique_ptr<GameObject>(new GameObject());
    object->m_name = std::move(name);
    object->m_transform = transform.get();
    transform->m_gameObject = object.get();
    transform->SetName(object->m_name);
    object->m_components.push_back(std::move(transform));
    GameObject* raw = engine->Adopt(std::move(object));
    if (parent) {
        raw->m_transform->m_parent = parent;
        parent->m_children.push_back(raw->m_transform);
        raw->m_scene = parent->gameObject().scene();
    } else {
        raw->m_scene = SceneManager::GetActiveScene();
        if (!raw->m_scene) raw->m_scene = SceneManager::LooseScene();
        raw->m_scene->AddRoot(raw);
    }
    // Runs after the parent, the child list and the scene are set, so the hook can read all three.
    if (parent) raw->m_transform->OnParentChanged();
    raw->m_transform->MarkDirty();
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    if (engine->building()) {
        raw->m_pendingActivation = true;
        engine->m_pendingBuild.push_back(raw);
        // The flag is already right for queries during the build, though the object has not been
        // awakened.
        raw->m_activeInHierarchy = parentActive && raw->m_activeSelf;
    } else {
        engine->RefreshActive(*raw, parentActive);
    }
    return raw;
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    m_layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    Transform* parent = m_transform->parent();
    // Under an inactive parent, SetActive(true) changes activeSelf while activeInHierarchy stays
    // false.
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    if (m_pendingActivation) {
        m_activeInHierarchy = parentActive && value;
        return;
    }
    Engine::I()->RefreshActive(*this, parentActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_gameObject = this;
    c.SetName(m_name);
    m_components.push_back(std::move(component));
    // An object still waiting for activation keeps the component in its list without reporting it
    // now.
    if (!m_pendingActivation) Engine::I()->OnComponentAttached(c);
}

namespace {
using ComponentFactory = Component* (*)(GameObject&);
// A function-local static exists from its first use, whatever the order of static initialisation.
std::unordered_map<std::type_index, ComponentFactory>& Factories() {
    static std::unordered_map<std::type_index, ComponentFactory> factories;
    return factories;
}
}  // namespace

void GameObject::RegisterComponentFactory(const std::type_info& type, Factory factory) {
    // emplace keeps the first factory if the type is already present.
    Factories().emplace(std::type_index(type), factory);
}

Component* GameObject::AddComponentOfType(const std::type_info& type) {
    auto it = Factories().find(std::type_index(type));
    // The factory calls AddComponent<T>, so the new component goes through Attach as usual.
    return it == Factories().end() ? nullptr : it->second(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (Transform* child : m_transform->children()) child->gameObject().SetSceneRecursive(scene);
}

void Destroy(Object* object) {
    if (!object) return;
    if (Engine* e = Engine::I()) e->QueueDestroy(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only roots can be kept; a child is kept with its root.
    GameObject* root = &object->transform().root()->gameObject();
    Scene* keep = SceneManager::DontDestroyScene();
    if (root->scene() == keep) return;
    // The old scene must drop the root before SetSceneRecursive overwrites the pointer that leads
    // to it.
    if (root->scene()) root->scene()->RemoveRoot(root);
    keep->AddRoot(root);
    root->SetSceneRecursive(keep);
}

}  // namespace rd
