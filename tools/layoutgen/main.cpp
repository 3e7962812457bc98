// The layout generator: turns layout sources into the layout documents of the resource folder.
//   layoutgen --out <folder> <source.layout>...
// Writes <folder>/<name>.json and the device variants each source asks for. Prints one line
// per error ("<file>:<line>: <reason>"); exits 0 without errors, 1 with some, 2 on bad usage.

#include "tools/layoutgen/LayoutGen.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string outDir;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else {
            sources.push_back(arg);
        }
    }
    if (outDir.empty() || sources.empty()) {
        std::fprintf(stderr, "usage: layoutgen --out <folder> <source.layout>...\n");
        return 2;
    }
    bool ok = true;
    for (const std::string& source : sources) {
        std::vector<std::string> errors;
        ok = layoutgen::generateFiles(source, outDir, errors) && ok;
        for (const std::string& e : errors) {
            std::fprintf(stderr, "%s\n", e.c_str());
        }
    }
    return ok ? 0 : 1;
}
