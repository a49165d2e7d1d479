/*
 * Checks which instance a Singleton hands out and how long that instance lives. Scenes with a
 * Manager are loaded and unloaded to see the first one register, a later one remove itself, and
 * `m_IsNeedDestroy` decide whether the instance goes with its scene. A second type that skips
 * registration checks the search made by I().
 */
#include <gtest/gtest.h>

#include "base/Singleton.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class Manager : public Singleton<Manager> {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

/// Never registers itself, so I() has to search.
class Unregistered : public Singleton<Unregistered> {
protected:
    void Awake() override {}
};

class SingletonTest : public test::EngineFixture {
protected:
    Ref<GameObject> lastObject;  ///< the object of the last manager made

    /// Loads a scene holding one Manager with the given flag; returns the manager.
    Ref<Manager> LoadSceneWithManager(const std::string& scene, bool needDestroy) {
        // The loader refers to this local, so the scene has to load within the one frame run
        // below, before the function returns.
        Ref<Manager> made;
        SceneManager::Register(scene, [&](Scene&) {
            auto* m = GameObject::Create(scene + " manager")->AddComponent<Manager>();
            m->m_IsNeedDestroy = needDestroy;  // set before Awake, as scene data is
            made = m;
            lastObject = &m->gameObject();
        });
        SceneManager::LoadSceneAsync(scene);
        RunFrames(1);
        return made;
    }
};

TEST_F(SingletonTest, FirstInstanceRegistersAndASecondDestroysItsOwnObject) {
    Ref<Manager> first = LoadSceneWithManager("A", true);
    Ref<Manager> second = LoadSceneWithManager("B", true);
    ASSERT_TRUE(first);
    EXPECT_EQ(Manager::I(), first.get());
    EXPECT_FALSE(second);
    // The whole object of the second manager is gone, not just its component.
    EXPECT_FALSE(lastObject);
    EXPECT_EQ(first->enables, 1);
}

TEST_F(SingletonTest, SecondInstanceIsNeverEnabled) {
    LoadSceneWithManager("A", true);
    GameObject* other = GameObject::Create("other");
    // Adding the component to an inactive object delays Awake until SetActive(true), so the
    // duplicate meets a manager that is already registered.
    other->SetActive(false);
    auto* duplicate = other->AddComponent<Manager>();
    other->SetActive(true);
    EXPECT_EQ(duplicate->enables, 0);
}

TEST_F(SingletonTest, InstanceThatNeedsNoDestroySurvivesItsSceneUnload) {
    Ref<Manager> kept = LoadSceneWithManager("A", false);
    SceneManager::UnloadSceneAsync("A");
    RunFrames(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Manager::I(), kept.get());
    // With the flag false the object is moved out of scene A, which is why the unload does not
    // reach it.
    EXPECT_EQ(kept->gameObject().scene(), SceneManager::DontDestroyScene());
}

TEST_F(SingletonTest, InstanceThatNeedsDestroyGoesWithItsSceneAndUnregisters) {
    LoadSceneWithManager("A", true);
    SceneManager::UnloadSceneAsync("A");
    RunFrames(1);
    // The destroyed manager must also have cleared its registration, or the next scene's instance
    // would be taken for a duplicate.
    EXPECT_EQ(Manager::I(), nullptr);
    // A new scene's instance takes the role.
    Ref<Manager> next = LoadSceneWithManager("B", true);
    EXPECT_EQ(Manager::I(), next.get());
}

TEST_F(SingletonTest, IFindsAnActiveInstanceWhenNoneIsRegistered) {
    EXPECT_EQ(Unregistered::I(), nullptr);
    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    inactive->AddComponent<Unregistered>();
    // The search passes over inactive objects, so the result is still null although an instance
    // exists.
    EXPECT_EQ(Unregistered::I(), nullptr);
    auto* active = GameObject::Create("active")->AddComponent<Unregistered>();
    EXPECT_EQ(Unregistered::I(), active);
}

}  // namespace
}  // namespace rd
