/*
 * Opens the SDL surfaces, windows and renderers that frames are drawn to, and turns SDL events
 * into calls on the engine's director and the window's text callbacks. Both target classes build
 * in steps and leave their pointers null when a step fails, so callers test renderer() instead of
 * catching an error. Destruction runs the other way, renderer before the surface or window it
 * draws on. In a running program pumpEvents feeds input in, drawing goes through renderer(), and
 * present shows the result.
 */
#include "platform/render/sdl/SdlTargets.h"

#include "platform/engine/Director.h"
#include "platform/host/core/Log.h"

#include <SDL_image.h>
#include <cmath>

namespace render {

// For a window, call this before present(): SDL does not promise what the back buffer holds once
// it has been shown.
bool savePng(SDL_Renderer* target, const std::string& path) {
    int w = 0;
    int h = 0;
    if (target == nullptr || SDL_GetRendererOutputSize(target, &w, &h) != 0) {
        host::logLine("screenshot: no renderer");
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The && chain stops at the first failing step, so pixels are never read into a null surface
    // and a failed read is never written as a file.
    bool ok =
        shot != nullptr &&
        SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) {
        host::logLine("screenshot not written: " + path + ": " + SDL_GetError());
    }
    SDL_FreeSurface(shot);
    return ok;
}

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into surface_, so surface() gives the drawn pixels without a
    // read-back.
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        host::logLine(std::string("offscreen target not made: ") + SDL_GetError());
    }
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(surface_);
}

// Each failure returns early with the later pointers still null; the other methods rely on that to
// tell how far opening got.
Window::Window(const std::string& title, engine::Size designSize, double scale, bool software)
    : design_(designSize) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        host::logLine(std::string("window not opened: ") + SDL_GetError());
        return;
    }
    // Rounded to the nearest pixel instead of cut off: a design width of 333 at scale 1.5 is 499.5
    // and gives 500.
    const int w = static_cast<int>(std::lround(designSize.width * scale));
    const int h = static_cast<int>(std::lround(designSize.height * scale));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (window_ == nullptr) {
        host::logLine(std::string("window not opened: ") + SDL_GetError());
        return;
    }
    const Uint32 flags =
        software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // A machine without an accelerated driver still gets a picture; asking for software a second
    // time would be pointless, hence the test.
    if (renderer_ == nullptr && !software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        host::logLine(std::string("window renderer not made: ") + SDL_GetError());
    }
    // SDL can start with text input already active on desktops. Left on, pumpEvents would send
    // Enter and Backspace to the text callbacks instead of the engine's keyboard.
    SDL_StopTextInput();
}

Window::~Window() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// This also switches the routing in pumpEvents, which asks SDL whether text input is active before
// it hands out Enter and Backspace.
void Window::setTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// SDL counts y down from the top and the engine counts it up from the bottom, so y is flipped
// before scaling. With a 480x320 window over a 960x640 design, the click (120, 100) becomes (240,
// 440).
engine::Vec2 Window::toDesign(int x, int y) const {
    int w = 1;
    int h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const engine::Size visible = engine::director().winSize();
    // The lower bound of 1 keeps a window of zero size from causing a division by zero.
    return {x * visible.width / std::max(w, 1), (h - y) * visible.height / std::max(h, 1)};
}

namespace {

engine::Key keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
        return engine::Key::Escape;
    case SDLK_AC_BACK:
        return engine::Key::Back;
    case SDLK_MENU:
        return engine::Key::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return engine::Key::Enter;
    case SDLK_SPACE:
        return engine::Key::Space;
    default:
        return engine::Key::Other;
    }
}

} // namespace

bool Window::pumpEvents() {
    // Without a window the answer is false from the start. The close request is not stored: a
    // later call starts from window_ again, so the caller must act on the first false.
    bool open = window_ != nullptr;
    engine::TouchDispatcher& touch = engine::director().touch();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            // The loop goes on after a close request, so events queued behind it are still
            // delivered.
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The flag stays set until takeExposed() clears it, so several window events in a
                // row cost one redraw.
                exposed_ = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                touch.touchBegan(toDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts as a touch only while the left button is held; plain hovering has no
            // counterpart in touches.
            if ((e.motion.state & SDL_BUTTON_LMASK) != 0) {
                touch.touchMoved(toDesign(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                touch.touchEnded(toDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_TEXTINPUT:
            // Calling an empty std::function throws, so each callback is tested before use.
            if (input_.text) {
                input_.text(e.text.text);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode code = e.key.keysym.sym;
            // While text is typed, the editing keys belong to the text.
            if (SDL_IsTextInputActive() == SDL_TRUE) {
                if (code == SDLK_BACKSPACE) {
                    // Key repeats are let through here, so holding Backspace goes on deleting. The
                    // release is swallowed along with the press, and the engine's keyboard sees
                    // neither.
                    if (down && input_.backspace) {
                        input_.backspace();
                    }
                    break;
                }
                if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
                    if (down && input_.enter) {
                        input_.enter();
                    }
                    break;
                }
            }
            // A held key reports one press and one release; the repeats SDL generates in between
            // are dropped.
            if (e.key.repeat == 0) {
                down ? engine::director().keyboard().keyPressed(keyOf(code))
                     : engine::director().keyboard().keyReleased(keyOf(code));
            }
            break;
        }
        default:
            break;
        }
    }
    return open;
}

void Window::present() {
    if (renderer_ != nullptr) {
        SDL_RenderPresent(renderer_);
    }
}

int Window::refreshRate() const {
    // Zeroed first; SDL itself uses a rate of 0 for unspecified, so callers handle one value for
    // both a failure and an unknown rate.
    SDL_DisplayMode mode{};
    if (window_ == nullptr || SDL_GetWindowDisplayMode(window_, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

} // namespace render
