#include "platform/assets/AssetFiles.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/core/Log.h"

namespace rd {
namespace {

// Larger files are no asset of ours; refusing them keeps a bad path from filling memory.
constexpr Sint64 kMaxAssetBytes = Sint64(256) << 20;

template <class Text>
bool ReadInto(const std::string& path, Text& out, std::string& error) {
    SDL_RWops* file = AssetFiles::Open(path, error);
    if (!file) return false;
    Sint64 size = SDL_RWsize(file);
    if (size < 0 || size > kMaxAssetBytes) {
        SDL_RWclose(file);
        error = path + ": not a readable file";
        return false;
    }
    out.resize(size_t(size));
    size_t read = size > 0 ? SDL_RWread(file, out.data(), 1, size_t(size)) : 0;
    SDL_RWclose(file);
    if (read != size_t(size)) {
        error =
            path + ": read stopped after " + std::to_string(read) + " of " + std::to_string(size) + " bytes";
        return false;
    }
    Log::Trace("Asset read: " + path);
    return true;
}

std::string ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder = base;
    SDL_free(base);
    return folder;
}

}  // namespace

std::string AssetFiles::s_root = RAGDROP_BUILD_ASSETS_DIR;

bool AssetFiles::Locate(const std::string& override, const std::string& probe, std::string& error) {
    namespace fs = std::filesystem;
    auto holds = [&](const std::string& folder) { return Exists((fs::path(folder) / probe).string()); };
    if (!override.empty()) {
        if (!holds(override)) {
            error = "option --assets: '" + override + "' holds no " + probe;
            return false;
        }
        SetRoot(override);
        Log::Debug("Assets: " + override);
        return true;
    }
#ifdef __ANDROID__
    // Relative paths open inside the APK's assets folder.
    SetRoot("");
    return true;
#else
    std::vector<std::string> candidates;
    std::string program = ProgramFolder();
    if (!program.empty())
        candidates.push_back((fs::path(program) / ".." / "share" / "ragdrop").lexically_normal().string());
    // Only a program inside the build folder runs on the source tree: an installed copy that
    // lost its data says so rather than reading a checkout that happens to be there.
    std::string build = fs::path(RAGDROP_BUILD_DIR).lexically_normal().string() + "/";
    if (program.empty() || program.rfind(build, 0) == 0) candidates.push_back(RAGDROP_BUILD_ASSETS_DIR);
    for (const std::string& folder : candidates) {
        if (!holds(folder)) continue;
        SetRoot(folder);
        Log::Debug("Assets: " + folder);
        return true;
    }
    error = "the game's data files (" + probe +
            ") are not beside the program; name their folder with --assets DIR";
    return false;
#endif
}

std::string AssetFiles::Path(const std::string& name) {
    if (s_root.empty()) return name;
    return (std::filesystem::path(s_root) / name).string();
}

SDL_RWops* AssetFiles::Open(const std::string& path, std::string& error) {
#ifndef __ANDROID__
    // A folder opens as a stream on Linux and reads as nothing; it is no asset.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a file";
        return nullptr;
    }
#endif
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) error = path + ": cannot be read (" + SDL_GetError() + ")";
    return file;
}

bool AssetFiles::ReadAll(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    return ReadInto(path, bytes, error);
}

bool AssetFiles::ReadText(const std::string& path, std::string& text, std::string& error) {
    return ReadInto(path, text, error);
}

bool AssetFiles::Exists(const std::string& path) {
    std::string error;
    SDL_RWops* file = Open(path, error);
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace rd
