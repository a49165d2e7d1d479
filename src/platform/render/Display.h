#pragma once
// The program's picture: a resizable window, an offscreen GL context (SDL's offscreen video
// driver on Mesa EGL: no window system needed), or nothing at all (headless: Screen still has a
// size so cameras can do their viewport maths). One display per process; Open again after Close.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace rd {

enum class DisplayMode { Window, Offscreen, Headless };

class Display {
public:
    /// Opens the display and sets Screen's size. On failure returns false with a one-line reason.
    static bool Open(DisplayMode mode, int width, int height, std::string& error,
                     const char* title = "Ragdrop");
    static void Close();
    static bool isOpen() { return s_open; }
    static DisplayMode mode() { return s_mode; }
    /// A GL ES 3 context is current.
    static bool hasGL() { return s_open && s_mode != DisplayMode::Headless; }
    /// Shows the frame in the window.
    static void Present();
    /// The window's buffer swap waits for vertical sync.
    static bool vsync() { return s_open && s_vsync; }
    /// The window's icon from straight RGBA8 pixels, top row first (nothing without a window).
    static void SetIcon(const std::vector<uint8_t>& rgba, int size);
    /// The window's position and size in desktop units while it is an ordinary window (not
    /// fullscreen, maximised or minimised); false otherwise or without a window.
    static bool GetPlacement(int& x, int& y, int& width, int& height);
    /// Moves and sizes the window, kept on the desktop: a placement no display shows is ignored.
    static void SetPlacement(int x, int y, int width, int height);
    /// The driver's description ("OpenGL ES 3.2 Mesa ..., llvmpipe ...").
    static const std::string& rendererInfo() { return s_info; }
    /// The SDL window (the offscreen driver's too) and its SDL_GLContext; null without GL.
    static SDL_Window* sdlWindow();
    static void* glContext();

private:
    static inline bool s_open = false;
    static inline DisplayMode s_mode = DisplayMode::Headless;
    static inline bool s_vsync = false;
    static inline std::string s_info;
};

}  // namespace rd
