#pragma once

// A plain scene that stands where a scene not built yet will come: a dark background and one
// centred line naming what comes next ("Next: the main hub (clsMainScene)"), for the flows
// that would go on to a scene that does not exist yet.

#include "client/scene/BaseScene.h"

#include <memory>
#include <string>

class clsStandInScene : public clsBaseScene {
public:
    // The node under the scene that shows the text.
    static constexpr const char* kTextName = "lbt_standIn";

    static std::shared_ptr<clsStandInScene> create(std::string text);

    const std::string& text() const { return text_; }

private:
    explicit clsStandInScene(std::string text) : text_(std::move(text)) {}
    void build();

    std::string text_;
};
