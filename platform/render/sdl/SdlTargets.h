#pragma once

// Where the SDL2 backend draws. An offscreen target is a software renderer over a surface
// of its own: it needs no display and no video driver, so frames render the same way on a
// build machine as anywhere. A window is a real SDL window (under X11, or Xvfb) with its
// own renderer; it turns the mouse into touches and the keyboard into keys and text for
// the engine and the widget toolkit. Both can save what was drawn as a PNG.

#include "platform/engine/Geometry.h"

#include <SDL.h>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace render {

// Writes the target's current pixels as a PNG; false with a log line on failure.
bool savePng(SDL_Renderer* target, const std::string& path);

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // nullptr when it could not be made (with a log line).
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// What the window's input turns into. Touches and keys go to the director by default; text
// goes nowhere until the program connects it (to ui::textInput()).
struct WindowInput {
    std::function<void(std::string_view utf8)> text;
    std::function<void()> backspace;
    std::function<void()> enter;
};

class Window {
public:
    // The window shows the design size scaled by `scale`. software: draw with SDL's
    // software renderer (as under Xvfb), otherwise the best renderer there is.
    Window(const std::string& title, engine::Size designSize, double scale, bool software);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // nullptr when the window could not be opened (with a log line).
    SDL_Renderer* renderer() const { return renderer_; }
    void setInput(WindowInput input) { input_ = std::move(input); }
    // Starts or stops text entry (the keyboard hook of the toolkit's text input).
    void setTextInput(bool on);
    // Handles every waiting event; false once the window was asked to close.
    bool pumpEvents();
    // True once after the window system showed, uncovered or resized the window (what it
    // shows must be drawn again).
    bool takeExposed() { return std::exchange(exposed_, false); }
    void present();
    // The refresh rate of the display the window is on, in frames a second; 0 when the
    // display names none.
    int refreshRate() const;

private:
    engine::Vec2 toDesign(int x, int y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    engine::Size design_;
    WindowInput input_;
    bool exposed_ = true;
};

} // namespace render
