#pragma once

// Tools that rewrite a configuration file in place between its plain and its marked form (the
// marker "DovranTechCo" followed by the host's coding of the plain content). The game itself
// never calls them; the loader reads marked files through the host's decoder.

#include <filesystem>

// Marks a plain file. Files of 10 bytes or less and files that already begin with the marker
// are left alone. True when the file was rewritten.
bool encodeFile(const std::filesystem::path& path);
// Unmarks a marked file. Files of 10 bytes or less, files without the marker and files whose
// coded part does not decode are left alone. True when the file was rewritten.
bool decodeFile(const std::filesystem::path& path);
