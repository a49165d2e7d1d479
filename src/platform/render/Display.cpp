/*
 * Opens the process's one picture through SDL and tells Screen how large it is, following the
 * window's pixels in window mode. Open closes an earlier display, then either stops at the size
 * alone (headless) or makes an SDL window and an OpenGL ES 3.0 context, undoing the steps already
 * taken when a later one fails. Window and context live in file globals that the resize callback
 * shares with the methods. Open marks the context live and Close marks it gone, which tells GPU
 * copies whether their names may still be deleted, so GL work belongs between the two.
 */
#include "platform/render/Display.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/render/GLContext.h"
#include "platform/render/Screen.h"

namespace rd {
namespace {

SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;

// An event watch is called as SDL queues the event, so Screen follows a resize even while the main
// loop is not polling. The size is asked for in drawable pixels, which exceed the window's units
// on a high-DPI desktop.
int OnWindowEvent(void*, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED && g_window) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(g_window, &w, &h);
        Screen::SetSize(w, h);
    }
    return 0;
}

// A variable that is set but empty counts as unset.
bool HasWindowSystem() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

}  // namespace

bool Display::Open(DisplayMode mode, int width, int height, std::string& error, const char* title) {
    if (s_open) Close();
    Screen::SetSize(width, height);
    s_mode = mode;
    if (mode == DisplayMode::Headless) {
        s_open = true;
        return true;
    }
    if (mode == DisplayMode::Window && !HasWindowSystem()) {
        error = "no display available (DISPLAY and WAYLAND_DISPLAY are unset); use --offscreen or --headless";
        return false;
    }
    // The driver is chosen while the video subsystem starts, so the hint must come before
    // SDL_InitSubSystem.
    if (mode == DisplayMode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touch is the one pointer source: the mouse makes touches, touches make no mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error =
            mode == DisplayMode::Window
                ? std::string("no display available (") + SDL_GetError() + "); use --offscreen or --headless"
                : std::string("cannot start offscreen rendering: ") + SDL_GetError();
        return false;
    }
    // These attributes shape the window's pixel format as well as the context, so they are set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (mode == DisplayMode::Window) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    g_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!g_window) {
        error =
            mode == DisplayMode::Window
                ? std::string("no display available (") + SDL_GetError() + "); use --offscreen or --headless"
                : std::string("cannot make an offscreen surface: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    g_context = SDL_GL_CreateContext(g_window);
    if (!g_context) {
        error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_MakeCurrent(g_window, g_context);
    // A window waits for vertical sync where the driver offers it (no tearing); without it the
    // frame clock alone paces. Offscreen frames are never shown, so they never wait.
    s_vsync = mode == DisplayMode::Window && SDL_GL_SetSwapInterval(1) == 0;
    if (!s_vsync) SDL_GL_SetSwapInterval(0);
    // From here on GPU copies are stamped with this context's serial; a device made before this
    // call would be stamped 0.
    gl::SetContextLive(true);
    s_info = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Debug("Display: " + s_info + (s_vsync ? "; vsync" : "; frames paced by the clock"));
    if (mode == DisplayMode::Window) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(g_window, &w, &h);
        Screen::SetSize(w, h);
        SDL_AddEventWatch(OnWindowEvent, nullptr);
    }
    s_open = true;
    return true;
}

void Display::Close() {
    if (!s_open) return;
    s_open = false;
    if (s_mode == DisplayMode::Headless) return;
    if (s_mode == DisplayMode::Window) SDL_DelEventWatch(OnWindowEvent, nullptr);
    // Marked gone before it is deleted: a mesh or texture destroyed later then sees another serial
    // and makes no GL call.
    gl::SetContextLive(false);
    SDL_GL_DeleteContext(g_context);
    SDL_DestroyWindow(g_window);
    g_context = nullptr;
    g_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SDL_Window* Display::sdlWindow() {
    return hasGL() ? g_window : nullptr;
}

void* Display::glContext() {
    return hasGL() ? g_context : nullptr;
}

// The pixels must fill the square exactly, 4096 bytes for a size of 32, or the icon stays as it
// was. The surface borrows the caller's pixels, so freeing it leaves them alone.
void Display::SetIcon(const std::vector<uint8_t>& rgba, int size) {
    if (!g_window || s_mode != DisplayMode::Window || rgba.size() != size_t(size) * size_t(size) * 4) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size, size, 32,
                                                           size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(g_window, icon);
    SDL_FreeSurface(icon);
}

// The four outputs are left untouched when this returns false.
bool Display::GetPlacement(int& x, int& y, int& width, int& height) {
    if (!g_window || s_mode != DisplayMode::Window) return false;
    Uint32 flags = SDL_GetWindowFlags(g_window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return false;
    SDL_GetWindowPosition(g_window, &x, &y);
    SDL_GetWindowSize(g_window, &width, &height);
    return true;
}

void Display::SetPlacement(int x, int y, int width, int height) {
    if (!g_window || s_mode != DisplayMode::Window || width < 64 || height < 64) return;
    // The window's middle must be on some display (a monitor may have gone since).
    SDL_Point middle{x + width / 2, y + height / 2};
    // Testing the middle lets a window hang partly off the desktop: x = -100 with width 800 has
    // its middle at 300, which a display starting at 0 shows.
    bool shown = false;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n && !shown; ++i) {
        SDL_Rect bounds;
        shown = SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds);
    }
    if (!shown) return;
    SDL_SetWindowSize(g_window, width, height);
    SDL_SetWindowPosition(g_window, x, y);
}

void Display::Present() {
    if (g_window && s_mode == DisplayMode::Window) SDL_GL_SwapWindow(g_window);
}

}  // namespace rd
