#pragma once
// The whole game on level 0 with helpers for the character: the in-game joystick held through
// pointer events, and the safety figures of the ragdoll.
#include <algorithm>

#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "meta/PanelDailyReward.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIEventSystem.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/RagdollControl.h"
#include "services/PanelRateUs.h"
#include "support/GameFixture.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace rd::test {

class PlayerFixture : public GameFixture {
protected:
    void Play(GameData data = DefaultData()) {
        StartUp(std::move(data));
        // The lobby may show the daily reward or the rating prompt over the screen; put them away.
        UIManager::I()->Hide<PanelDailyReward>();
        UIManager::I()->Hide<PanelRateUs>();
        RunFor(0.6f);
        GameMaster::I()->StartGame();
        game = GamePlayController::I();
        player = game->PlayerController();
        ragdoll = player->RagdollControl();
        RunFrames(1);  // the in-game panel's joystick starts
    }
    /// Holds the joystick pushed by `offset` screen pixels (up = +z); zero lets go.
    void Stick(Vector2 offset) {
        UIEventSystem& events = UIEventSystem::I();
        if (offset == Vector2(0.0f)) {
            if (stickDown) events.HandlePointer(0, PointerPhase::Ended, stickOrigin);
            stickDown = false;
            return;
        }
        if (!stickDown) {
            auto* area = dynamic_cast<RectTransform*>(
                &UIManager::I()->GetPanel<PanelInGame>()->Joystick()->transform());
            stickOrigin = RectTransformUtility::ScreenRect(*area).center();
            events.HandlePointer(0, PointerPhase::Began, stickOrigin);
            stickDown = true;
        }
        events.HandlePointer(0, PointerPhase::Moved, stickOrigin + offset);
    }
    bool Falling() const { return player->PlayerMovement()->_isFall; }

    /// Worst figures of the ragdoll so far: top speed, lowest height, stretch of a joint as a
    /// multiple of its rest length.
    struct Safety {
        float maxSpeed = 0, minHeight = 1e9f, maxStretch = 0;
        void Sample(const RagdollControl& r, const std::vector<float>& rest) {
            for (size_t i = 0; i < r._rigidbodys.size(); ++i) {
                const Rigidbody* b = r._rigidbodys[i].get();
                maxSpeed = std::max(maxSpeed, glm::length(b->velocity()));
                minHeight = std::min(minHeight, b->transform().position().y);
                if (rest[i] > 0)
                    maxStretch = std::max(maxStretch, glm::distance(b->transform().position(),
                                                                    b->transform().parent()->position()) /
                                                          rest[i]);
            }
        }
        /// Rest distance of each body to its parent part (0 for the root).
        static std::vector<float> RestLengths(const RagdollControl& r) {
            std::vector<float> out;
            for (const Ref<Rigidbody>& b : r._rigidbodys)
                out.push_back(b->transform().parent()->gameObject().GetComponent<Rigidbody>()
                                  ? glm::length(b->transform().localPosition())
                                  : 0.0f);
            return out;
        }
    };

    GamePlayController* game = nullptr;
    PlayerController* player = nullptr;
    RagdollControl* ragdoll = nullptr;
    bool stickDown = false;
    Vector2 stickOrigin{0.0f};
};

}  // namespace rd::test
