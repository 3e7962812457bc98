#pragma once

// What the credential tests check after every step: the secret is in no log line and in no
// file under a folder.

#include <filesystem>
#include <string>
#include <vector>

namespace test {

bool anyLineHolds(const std::vector<std::string>& lines, const std::string& secret);
// The files under `folder` whose bytes hold `secret` in plain text.
std::vector<std::filesystem::path> filesHolding(const std::filesystem::path& folder,
                                                const std::string& secret);

} // namespace test
