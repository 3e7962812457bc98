#pragma once

// The bed running an empty scene, with helpers to find the overlays in it.

#include "client/units/Alert.h"
#include "platform/engine/Scene.h"
#include "support/client/ClientBed.h"

#include <memory>
#include <vector>

namespace test {

class UnitsTest : public ClientTest {
protected:
    void SetUp() override {
        scene = std::make_shared<engine::Scene>();
        bed.run(scene);
    }

    // The running scene's children of that type, in drawing order.
    template <class T>
    std::vector<T*> overlays() const {
        std::vector<T*> found;
        for (const engine::NodePtr& child : bed.scene()->children()) {
            if (auto* node = dynamic_cast<T*>(child.get())) {
                found.push_back(node);
            }
        }
        return found;
    }

    std::shared_ptr<clsAlert> shownAlert() const { return g_curAlert.lock(); }

    engine::ScenePtr scene;
};

} // namespace test
