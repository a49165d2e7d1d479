#pragma once
// The whole game with helpers for the reward screens: a lobby with its prompts put away, a level
// won with chosen bones broken or money collected, and presses on buttons by object name.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "level/DoorBonus.h"
#include "meta/PanelDailyReward.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerBone.h"
#include "player/PlayerController.h"
#include "services/PanelRateUs.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace rd::test {

class MetaFixture : public GameFixture {
protected:
    /// Starts the game on `save` (a save.chop text; empty: a fresh save) and closes the prompts.
    void Lobby(const std::string& save = "") {
        if (!save.empty()) WriteSave(save);
        StartUp();
        UIManager::I()->Hide<PanelDailyReward>();
        UIManager::I()->Hide<PanelRateUs>();
        RunFor(0.6f);
    }
    /// Plays, breaks each bone listed once per mention, adds `collected` money (as a door would),
    /// then wins.
    void Win(const std::vector<TypeBone>& breaks, int32_t collected = 0) {
        // Breaks back to back, without the fall's pacing, outrun the effect pools.
        AllowLog(LogLevel::Warning, "PLEASE ADD MORE POOL");
        GameMaster::I()->StartGame();
        RunFrames(1);
        GamePlayController* game = GamePlayController::I();
        for (TypeBone bone : breaks) {
            PlayerBone* target = nullptr;
            for (PlayerBone* b : game->PlayerController()->GetComponentsInChildren<PlayerBone>(true))
                if (b->TypeBone() == bone) target = b;
            ASSERT_NE(target, nullptr);
            game->BreakBone(*target, target->transform().position(), Vector3(0, 1, 0), Vector3(0, -10, 0));
        }
        if (collected) {
            GameObject* go = GameObject::Create("Door");
            auto* door = go->AddComponent<DoorBonus>();
            door->_typeBonus = TypeBonus::Add;
            door->_value = collected;
            game->CollectBonus(*door);
        }
        GameMaster::I()->GameWin();
        RunFrames(1);
    }

    template <class P>
    P& Panel() {
        return *UIManager::I()->GetPanel<P>();
    }
    template <class P>
    bool Shown() {
        P* p = UIManager::I()->GetPanel<P>();
        return p && p->gameObject().activeInHierarchy();
    }
    /// The button of that object name under `root`, or null.
    static Button* FindButton(Component& root, const std::string& name) {
        for (Button* b : root.GetComponentsInChildren<Button>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    /// What a tap does: the click, only on a button that is shown and interactable.
    static bool Press(Component& root, const std::string& name) {
        Button* b = FindButton(root, name);
        if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
        b->Click();
        return true;
    }
    static bool Visible(Component& root, const std::string& name) {
        Button* b = FindButton(root, name);
        return b && b->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text() : "<none>"; }
    nlohmann::json Saved() const { return nlohmann::json::parse(ReadFile("save.chop")); }
    /// The trace's "sfx" sounds, "money" values and "analytics" events in order, as "kind:value".
    std::vector<std::string> Steps(size_t from = 0) const {
        std::vector<std::string> out;
        std::vector<nlohmann::json> lines = Trace();
        for (size_t i = from; i < lines.size(); ++i) {
            const nlohmann::json& e = lines[i];
            if (e["ev"] == "sfx") out.push_back("sfx:" + e["sound"].get<std::string>());
            if (e["ev"] == "money") out.push_back("money:" + std::to_string(e["value"].get<int64_t>()));
            if (e["ev"] == "analytics") out.push_back("analytics:" + e["event"].get<std::string>());
            if (e["ev"] == "panel_show") out.push_back("show:" + e["panel"].get<std::string>());
        }
        return out;
    }
};

}  // namespace rd::test
