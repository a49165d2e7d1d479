#pragma once
// Tells the player, once in a run, that progress cannot be saved and why: a small card at the
// bottom of the screen that lets every tap through and fades away by itself. A failure at
// start-up waits for the game to be ready, so the card is not lost behind the loading screen.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace rd {

class CanvasGroup;
class SaveSystem;
class Text;

class UISaveNotice : public Behaviour {
public:
    Ref<GameObject> _card;  ///< shown while the notice is up
    Ref<CanvasGroup> _group;
    Ref<Text> _tmp;
    float _fadeTime = 0.3f;             ///< seconds, unscaled
    float _showTime = 6.0f;             ///< seconds fully shown, unscaled
    SaveSystem* _saveSystem = nullptr;  ///< lives for the whole run

    /// "Progress cannot be saved: <reason>"
    static std::string TextOf(const std::string& reason);
    bool IsShowing() const;

    void Start() override;
    void OnDestroy() override;

private:
    void OnGameReady();
    void OnSaveFailed(const std::string& reason);
    void ShowOnce();

    bool m_ready = false;
    bool m_shown = false;
    std::string m_reason;
};

}  // namespace rd
