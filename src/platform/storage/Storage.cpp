/*
 * Holds the data folder's path and passes whole-file operations to the FileOps in use. The folder
 * is chosen by SetRoot, or on the first call to Root when none was set, and PathOf builds on it;
 * the file operations take full paths and do not add it. The error text from FileOps is dropped
 * here, so callers learn only success or failure. Folder creation and List use std::filesystem
 * directly and bypass an installed FileOps.
 */
#include "platform/storage/Storage.h"

#include <SDL.h>

#include "platform/storage/SystemFileOps.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace rd {
namespace fs = std::filesystem;

namespace {
std::string& RootRef() {
    static std::string root;
    return root;
}

FileOps*& Installed() {
    static FileOps* ops = nullptr;
    return ops;
}
}  // namespace

FileOps& Storage::Ops() {
    static SystemFileOps system;
    FileOps* ops = Installed();
    return ops ? *ops : system;
}

void Storage::SetOps(FileOps* ops) {
    Installed() = ops;
}

std::string Storage::DefaultRoot() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // Phones give each app its own writable folder; HOME and XDG mean nothing there.
    if (char* pref = SDL_GetPrefPath("Ragdrop", "ragdrop")) {
        std::string folder = pref;
        SDL_free(pref);
        return folder;
    }
#endif
    // A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/ragdrop;
    // with neither variable the folder is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ragdrop";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/ragdrop";
    return "ragdrop-data";
}

bool Storage::SetRoot(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // This check decides, not the result of the creation, so a folder that already exists is
    // accepted. On failure the former root stays.
    if (!fs::is_directory(path, ec)) return false;
    RootRef() = path;
    return true;
}

const std::string& Storage::Root() {
    // If the default folder cannot be made the root stays empty, and the next call tries again.
    if (RootRef().empty()) SetRoot(DefaultRoot());
    return RootRef();
}

std::string Storage::PathOf(const std::string& name) {
    return (fs::path(Root()) / name).string();
}

bool Storage::Exists(const std::string& path) {
    PathKind kind;
    std::string error;
    return Ops().Stat(path, kind, error) && kind == PathKind::File;
}

bool Storage::ReadAllText(const std::string& path, std::string& out) {
    std::string error;
    return Ops().Read(path, out, error);
}

bool Storage::WriteAllText(const std::string& path, const std::string& text) {
    std::string error;
    return Ops().Write(path, text, false, error);
}

bool Storage::WriteAndSync(const std::string& path, const std::string& text) {
    std::string error;
    return Ops().Write(path, text, true, error);
}

void Storage::SyncFolder(const std::string& folder) {
    std::string error;
    Ops().SyncFolder(folder, error);
}

// The temporary file sits in the same folder because a rename cannot cross file systems. It is
// flushed before the rename, so `path` never names content that is not yet on disk. The folder is
// flushed last, and a failure there does not change the result.
bool Storage::WriteAllTextAtomic(const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp";
    if (!WriteAndSync(temp, text)) {
        Delete(temp);
        return false;
    }
    if (!Move(temp, path)) {
        Delete(temp);
        return false;
    }
    SyncFolder(fs::path(path).parent_path().string());
    return true;
}

bool Storage::Delete(const std::string& path) {
    std::string error;
    return Ops().Remove(path, error);
}

bool Storage::Move(const std::string& from, const std::string& to) {
    std::string error;
    return Ops().Rename(from, to, error);
}

// Names only, subfolders included, sorted because directory order is unspecified. A folder that
// cannot be opened gives an empty list; an error midway ends the list early.
std::vector<std::string> Storage::List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rd
