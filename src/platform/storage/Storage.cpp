#include "platform/storage/Storage.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rd {
namespace fs = std::filesystem;

namespace {
std::string& RootRef() {
    static std::string root;
    return root;
}
}  // namespace

std::string Storage::DefaultRoot() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // Phones give each app its own writable folder; HOME and XDG mean nothing there.
    if (char* pref = SDL_GetPrefPath("Ragdrop", "ragdrop")) {
        std::string folder = pref;
        SDL_free(pref);
        return folder;
    }
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ragdrop";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ragdrop";
    return "ragdrop-data";
}

bool Storage::SetRoot(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!fs::is_directory(path, ec)) return false;
    RootRef() = path;
    return true;
}

const std::string& Storage::Root() {
    if (RootRef().empty()) SetRoot(DefaultRoot());
    return RootRef();
}

std::string Storage::PathOf(const std::string& name) { return (fs::path(Root()) / name).string(); }

bool Storage::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Storage::ReadAllText(const std::string& path, std::string& out) {
    // A folder opens as a stream on Linux and reads as empty; it is not a file.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

bool Storage::WriteAllText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), std::streamsize(text.size()));
    out.flush();
    return bool(out);
}

bool Storage::WriteAndSync(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += size_t(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

void Storage::SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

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
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Storage::Move(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<std::string> Storage::List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rd
