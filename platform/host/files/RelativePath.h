#pragma once

// The one check of a relative name that comes from outside (a zip entry, a file of the version
// file) before it is put under a folder of ours.

#include <string_view>

namespace host {

// True when the name stays inside the folder it is put under, on every system: not empty,
// not absolute, no ".." part, no backslash, no drive letter.
bool staysInside(std::string_view name);

} // namespace host
