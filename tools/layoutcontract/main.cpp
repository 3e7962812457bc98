// The layout contract tool: checks that every widget path that code looks up exists in its
// layout, with the kind it expects, in the layout and in each of its device variants.
//   layout_contract [--root <resource folder>] <contract.json>...
// A contract file maps layout paths (relative to the resource folder) to the paths looked up
// in them: {"res/UI/ui_alert.json": ["pnl_tishi/btn_queding", {"path": "...", "kind": "Text"}]}.
// Prints one line per problem; exits 0 when there are none, 1 when there are, 2 when a
// contract cannot be read.

#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"
#include "platform/ui/LayoutContract.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string root = std::filesystem::current_path().string();
    std::vector<std::string> contracts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = std::filesystem::absolute(argv[++i]).string();
        } else {
            contracts.push_back(arg);
        }
    }
    if (contracts.empty()) {
        std::fprintf(stderr, "usage: layout_contract [--root <resource folder>] <contract.json>...\n");
        return 2;
    }
    // The loader's own log lines repeat what is reported below.
    host::setLogSink([](std::string_view) {});
    host::fileUtils().setResourceRoot(root);

    std::size_t problems = 0;
    std::size_t layouts = 0;
    for (const std::string& contract : contracts) {
        std::ifstream in(contract, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> fileProblems;
        const std::vector<ui::ContractEntry> entries =
            in ? ui::readContract(text.str(), fileProblems) : std::vector<ui::ContractEntry>{};
        if (!in) {
            fileProblems.push_back("not readable");
        }
        for (const std::string& p : fileProblems) {
            std::printf("%s: %s\n", contract.c_str(), p.c_str());
        }
        if (!fileProblems.empty()) {
            return 2;
        }
        for (const ui::ContractEntry& entry : entries) {
            ++layouts;
            for (const std::string& p : ui::checkLayoutFile(entry)) {
                std::printf("%s\n", p.c_str());
                ++problems;
            }
        }
    }
    std::printf("%zu layouts checked, %zu problems\n", layouts, problems);
    return problems == 0 ? 0 : 1;
}
