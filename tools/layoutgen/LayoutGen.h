#pragma once

// Turns a parsed layout source into its layout documents (docs/layouts.md): the document for
// every device, and one per device variant that the source writes a property for.

#include "tools/layoutgen/LayoutSource.h"

#include <filesystem>
#include <string>
#include <vector>

namespace layoutgen {

struct LayoutDocument {
    std::string variant; // empty for the document of every device
    Json json;
};

// The base document first, then the variants in the order of kVariants.
std::vector<LayoutDocument> generateDocuments(const LayoutSource& source);

// Generates <outDir>/<stem>.json and <stem>_<variant>.json from <stem>.layout, and removes the
// variant files the source no longer asks for. Imports are read from the source's folder.
// False, with each reason in `errors`, when the source has errors (then nothing is written) or
// a file cannot be written.
bool generateFiles(const std::filesystem::path& source, const std::filesystem::path& outDir,
                   std::vector<std::string>& errors);

} // namespace layoutgen
