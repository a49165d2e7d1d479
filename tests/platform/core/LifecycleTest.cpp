#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    std::string id;
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, ComponentOnActiveObjectRunsAwakeEnableStartThenUpdate) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->id = "a";
    RunFrames(2);
    // Awake and OnEnable ran inside AddComponent, before the id was set.
    EXPECT_EQ(g_calls, (std::vector<std::string>{".Awake", ".OnEnable", "a.Start", "a.Update", "a.Update"}));
}

}  // namespace
}  // namespace rd
