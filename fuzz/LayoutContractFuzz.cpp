// Feeds arbitrary bytes to the layout contract reader, then checks every path it reads
// against a small fixed layout: entries and problems, never a crash.

#include "EngineStage.h"
#include "platform/ui/LayoutContract.h"
#include "platform/ui/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view kLayout = R"({"layout": 1, "root": {"kind": "Panel", "name": "pnl_root",
    "children": [{"kind": "Button", "name": "btn_ok"},
                 {"kind": "ScrollView", "name": "slv_list", "children": [{"kind": "Text", "name": "lbt_a"}]},
                 {"kind": "Image", "name": "btn_odd"}]}})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ui::WidgetPtr layout = [] {
        (void)fuzz::EngineStage::begin();
        return ui::readLayout(kLayout).root;
    }();
    std::vector<std::string> problems;
    for (const ui::ContractEntry& entry :
         ui::readContract(std::string_view(reinterpret_cast<const char*>(data), size), problems)) {
        (void)ui::checkContract(*layout, entry.paths);
    }
    return 0;
}
