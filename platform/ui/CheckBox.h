#pragma once

// A check box: a background image (another one while selected) and a cross shown while it
// is selected, with disabled variants. A tap (a touch lifted over it) toggles it and tells
// the selection listener; setSelected changes it without telling.

#include "platform/engine/Sprite.h"
#include "platform/ui/TextureRef.h"
#include "platform/ui/Widget.h"

#include <functional>

namespace ui {

struct CheckBoxTextures {
    TextureRef background;
    TextureRef backgroundSelected;
    TextureRef cross;
    TextureRef backgroundDisabled;
    TextureRef crossDisabled;
};

class CheckBox : public Widget {
public:
    using SelectionListener = std::function<void(CheckBox& box, bool selected)>;

    static std::shared_ptr<CheckBox> create(const CheckBoxTextures& textures);

    CheckBox();

    void loadTextures(const CheckBoxTextures& textures);
    const CheckBoxTextures& textures() const { return textures_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    void addSelectionListener(SelectionListener listener) { selectionListener_ = std::move(listener); }
    // What is drawn now: the background's image and the cross's (empty when hidden).
    const TextureRef& shownBackground() const;
    const TextureRef& shownCross() const;

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

protected:
    void onTouch(engine::TouchPhase phase, const engine::Touch& touch) override;
    void onStateChanged() override { refresh(); }
    void onSizeChanged() override { refresh(); }

private:
    void refresh();

    CheckBoxTextures textures_;
    engine::SpritePtr background_;
    engine::SpritePtr cross_;
    bool selected_ = false;
    SelectionListener selectionListener_;
};

using CheckBoxPtr = std::shared_ptr<CheckBox>;

} // namespace ui
