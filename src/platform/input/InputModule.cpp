/*
 * Drains SDL's event queue in the engine's Input phase and translates it for Input, while quit and
 * focus changes go to Application. The constructor registers a system that pumps first and then
 * calls Input::ProcessFrame, so what SDL delivers now is visible to the game in this same frame.
 * Positions are converted from SDL's top-left origin to screen pixels with a bottom-left origin
 * before they are queued. The left mouse button comes in as a finger, so the mouse cases handle
 * just hover, the wheel and the other two buttons.
 */
#include "platform/input/InputModule.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace rd {
namespace {

// On false `key` is left untouched, so callers must test the result before using it. Keycodes
// follow the keyboard layout, not the physical key position. Android's back button counts as
// Escape.
bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = Key::Escape;
            return true;
        case SDLK_r:
            key = Key::R;
            return true;
        case SDLK_F3:
            key = Key::F3;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_RETURN:
            key = Key::Return;
            return true;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_a:
            key = Key::A;
            return true;
        case SDLK_d:
            key = Key::D;
            return true;
        case SDLK_s:
            key = Key::S;
            return true;
        case SDLK_w:
            key = Key::W;
            return true;
        case SDLK_p:
            key = Key::P;
            return true;
        default:
            return false;
    }
}

// Window pixels (top-left origin) to screen pixels (bottom-left origin, drawable size).
Vector2 FromWindow(SDL_Window* window, int x, int y) {
    // The size of 1 stands in when the window is null or reports zero, which keeps the divisions
    // below valid.
    int ww = 1, wh = 1;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    // The drawable can be larger than the window on high-DPI displays. With an 800x600 window and
    // a 1600x1200 screen both scales are 2, so a y of 100 becomes 1200 - 200 = 1000.
    float sx = float(Screen::width()) / float(ww > 0 ? ww : 1),
          sy = float(Screen::height()) / float(wh > 0 ? wh : 1);
    return {float(x) * sx, float(Screen::height()) - float(y) * sy};
}

}  // namespace

InputModule::InputModule(Engine& engine) : m_engine(engine) {
    // SDL makes finger events from the mouse, and the second hint stops it making mouse events
    // from fingers. With both directions on, one touch could arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Pumping after ProcessFrame would delay device input by a frame. The lambda holds `this`, so
    // the destructor has to remove the system.
    m_systemId = engine.AddSystem(EnginePhase::Input, [this] {
        PumpDeviceEvents();
        Input::ProcessFrame();
    });
}

InputModule::~InputModule() {
    m_engine.RemoveSystem(m_systemId);
}

void InputModule::PumpDeviceEvents() {
    // Without SDL video there is nothing to poll, but the system still runs ProcessFrame, so
    // injected events work in headless runs.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The tap runs before the switch, so it also sees events that no case below handles.
        if (m_tap) m_tap(e);
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                // A minimised or hidden window counts as unfocused, even if no separate focus-lost
                // event comes with it.
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        Application::SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        Application::SetFocused(true);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                Application::SetFocused(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Application::SetFocused(true);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            // The folded id must match across press, motion and lift. It uses at most 48 bits,
            // below the injected range at 2^62: touch device 1 with finger 2 gives 2^32 + 2.
            case SDL_FINGERUP: {
                PointerEventType type = e.type == SDL_FINGERDOWN ? PointerEventType::Down
                                        : e.type == SDL_FINGERUP ? PointerEventType::Up
                                                                 : PointerEventType::Move;
                // Fold the device and finger into one id; injected fingers use a range of their own.
                int64_t source =
                    (int64_t(e.tfinger.touchId & 0xFFFF) << 32) ^ int64_t(e.tfinger.fingerId & 0xFFFFFFFF);
                // SDL gives finger positions as fractions of the window from the top left, so a y
                // of 0.25 on a screen 1000 high becomes 750.
                float x = e.tfinger.x * float(Screen::width());
                float y = (1.0f - e.tfinger.y) * float(Screen::height());
                Input::QueuePointer(type, source, x, y);
                break;
            }
            case SDL_MOUSEMOTION:
                // Skips mouse events that SDL made from a touch, since the finger events already
                // carry them.
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Vector2 p = FromWindow(SDL_GetWindowFromID(e.motion.windowID), e.motion.x, e.motion.y);
                    Input::InjectMouseMove(p.x, p.y);
                }
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    // With flipped (natural) scrolling SDL reports the opposite sign; multiplying
                    // by -1 keeps y > 0 meaning away from the user.
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    Input::InjectScroll(float(e.wheel.x) * flip, float(e.wheel.y) * flip);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID) {
                    bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    // The left button is not forwarded here, because its finger events already
                    // drive button 0.
                    if (e.button.button == SDL_BUTTON_RIGHT) Input::InjectMouseButton(1, down);
                    if (e.button.button == SDL_BUTTON_MIDDLE) Input::InjectMouseButton(2, down);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Testing `repeat` keeps a held F11 from toggling over and over. The break also
                // keeps the key from reaching the game.
                if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11) {
                    // Fullscreen on the desktop's own mode, so no display mode change.
                    if (SDL_Window* window = SDL_GetWindowFromID(e.key.windowID)) {
                        // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain fullscreen bit, so
                        // either kind of fullscreen counts and is switched back to a window.
                        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    }
                    break;
                }
                Key key;
                // Auto-repeat is dropped, so Input gets one press per physical press. `key` has a
                // value only once MapKey returns true.
                if (e.key.repeat == 0 && MapKey(e.key.keysym.sym, key))
                    Input::InjectKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace rd
