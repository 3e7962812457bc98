#pragma once

// Where a widget's image comes from: an image file, or a frame of a loaded sprite atlas.
// Layouts write a file as a plain path and a frame as {"frame": name}.

#include "platform/engine/Sprite.h"

#include <string>

namespace ui {

enum class TextureSource { File, Frame };

struct TextureRef {
    std::string name;
    TextureSource source = TextureSource::File;

    static TextureRef file(std::string path) { return {std::move(path), TextureSource::File}; }
    static TextureRef frame(std::string frameName) { return {std::move(frameName), TextureSource::Frame}; }
    bool empty() const { return name.empty(); }
    friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

// Shows the image on the sprite (the placeholder, with a log line, when it is missing).
void applyTexture(engine::Sprite& sprite, const TextureRef& ref);

// Stretches the sprite (anchored at its lower left) over a rectangle of that size at the origin.
void fitSprite(engine::Sprite& sprite, engine::Size size);

enum class FillDirection { LeftToRight, RightToLeft };

// The whole image as a frame (a file becomes a frame of its whole texture); nullptr, with a
// log line, for a frame that no loaded atlas has.
engine::SpriteFramePtr wholeFrame(const TextureRef& ref);

// Shows only the leading `fraction` (0..1) of the frame's width, from the left or from the
// right, as loading bars and slider tracks do. The sprite's size becomes the part shown.
void showPartOf(engine::Sprite& sprite, const engine::SpriteFramePtr& whole, double fraction,
                FillDirection direction);

} // namespace ui
