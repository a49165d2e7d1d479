/*
 * Filters links by scheme before passing them to SDL, and logs them instead when there is no real
 * window.
 */
#include "platform/services/Links.h"

#include <SDL.h>

#include <array>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/render/Display.h"

namespace rd {

bool Links::CanOpen(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, colon);
    static constexpr std::array<std::string_view, 3> kAllowed = {"market", "https", "http"};
    for (std::string_view allowed : kAllowed) {
        if (allowed.size() != scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(scheme[i])) == allowed[i];
        // Something must follow the colon: "http:" is refused, while "http:x" passes.
        if (same) return url.size() > colon + 1;
    }
    return false;
}

bool Links::OpenURL(const std::string& url) {
    if (!CanOpen(url)) {
        Log::Warning("Link not opened (only market:, https: and http: links are): " + url);
        return false;
    }
    if (!Display::isOpen() || Display::mode() != DisplayMode::Window) {
        // Counts as opened, so callers take the same path with or without a window.
        Log::Info("Open link: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("The system could not open the link " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace rd
