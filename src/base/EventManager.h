#pragma once
// Global game events. Components subscribe when enabled and unsubscribe when disabled; a raise
// calls every subscriber in subscription order and does nothing without subscribers.
#include "platform/core/Event.h"

namespace rd {

class EventManager {
public:
    static inline Event<> OnChangeCoin;
    static inline Event<> OnGameReady;
    static inline Event<> OnGameEnd;
    static inline Event<> OnPlayGame;
    static inline Event<> OnChangeSkin;
    static inline Event<int> OnChangeSkinPreview;
    static inline Event<> OnSpin;

    static void ChangeCoin() { OnChangeCoin.Invoke(); }
    static void ChangeSkin() { OnChangeSkin.Invoke(); }
    static void ChangeSkinPreview(int id) { OnChangeSkinPreview.Invoke(id); }
    static void GameReady() { OnGameReady.Invoke(); }
    static void PlayGame() { OnPlayGame.Invoke(); }

    /// Drops every subscriber (between tests).
    static void ClearAll() {
        OnChangeCoin.Clear();
        OnGameReady.Clear();
        OnGameEnd.Clear();
        OnPlayGame.Clear();
        OnChangeSkin.Clear();
        OnChangeSkinPreview.Clear();
        OnSpin.Clear();
    }
};

}  // namespace rd
