#pragma once
// The game's read-only files (data JSON, level files, sounds, fonts). Every read goes through
// SDL_RWops, so the same code reads a desktop folder or, on Android, the APK's assets.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;

namespace rd {

class AssetFiles {
public:
    /// Picks the asset folder: `override` when given (it must hold `probe`), else the first that
    /// holds `probe` of `<program folder>/../share/ragdrop` (installed) and, for a program inside the
    /// build folder, the source tree's data/. On Android the APK's asset root. False with a one-line reason.
    static bool Locate(const std::string& override, const std::string& probe, std::string& error);
    static void SetRoot(std::string folder) { s_root = std::move(folder); }
    /// The folder in use: the source tree's data/ until Locate or SetRoot picks another.
    static const std::string& Root() { return s_root; }
    /// `name` inside the asset folder.
    static std::string Path(const std::string& name);

    /// Opens a file for reading; null (with SDL's reason in `error`) when it cannot be.
    static SDL_RWops* Open(const std::string& path, std::string& error);
    /// Reads a whole file; false with a one-line reason.
    static bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
    static bool ReadText(const std::string& path, std::string& text, std::string& error);
    static bool Exists(const std::string& path);

private:
    static std::string s_root;
};

}  // namespace rd
