#pragma once
#include <string>

#include "platform/core/Event.h"

namespace rd {

class Application {
public:
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    /// Asks the program to end after the current frame.
    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void ResetQuit() { s_quitRequested = false; }
    static const std::string& identifier() { return s_identifier; }
    /// The package identifier, from the build's service settings.
    static void SetIdentifier(std::string id) { s_identifier = std::move(id); }
    static const std::string& version() { return s_version; }

    /// The player is with the game: false while the window has lost focus or is minimised, or the
    /// phone app is in the background.
    static bool isFocused() { return s_focused; }
    /// Raises focusChanged when the state changes.
    static void SetFocused(bool focused) {
        if (focused == s_focused) return;
        s_focused = focused;
        focusChanged.Invoke(focused);
    }
    static inline Event<bool> focusChanged;

private:
    static inline int s_targetFrameRate = 60;
    static inline bool s_quitRequested = false;
    static inline std::string s_identifier = "com.ragdrop.game";
    static inline std::string s_version = "0.1";
    static inline bool s_focused = true;
};

}  // namespace rd
