#pragma once
// Opening a link in the system: only store (market:), https: and http: links, handed to SDL
// (never to a shell). With a window the system opens it; offscreen and headless runs only log
// "Open link: <url>", so tests and scripted runs never start a browser.
#include <string>
#include <string_view>

namespace rd {

class Links {
public:
    /// The link's scheme is market, https or http (any case).
    static bool CanOpen(std::string_view url);
    /// False, with a warning, for a link of any other kind or when the system refuses it.
    static bool OpenURL(const std::string& url);
};

}  // namespace rd
