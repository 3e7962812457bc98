// Feeds arbitrary bytes to the layout reader, then shows the tree it builds for a few frames:
// a widget tree or nothing, with problems, never a crash.

#include "EngineStage.h"
#include "platform/ui/LayoutReader.h"
#include "platform/ui/TextInput.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::EngineStage& stage = fuzz::EngineStage::begin();
    ui::LayoutDocument doc = ui::readLayout(std::string_view(reinterpret_cast<const char*>(data), size));
    if (doc.root) {
        stage.scene().addChild(doc.root);
        stage.frame(0);
        stage.frame(0.5);
    }
    ui::textInput().detachAll();
    return 0;
}
