#pragma once
#include <string>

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

private:
    static inline int s_targetFrameRate = 60;
    static inline bool s_quitRequested = false;
    static inline std::string s_identifier = "com.ragdrop.game";
    static inline std::string s_version = "0.1";
};

}  // namespace rd
