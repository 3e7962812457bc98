#pragma once

// The player's avatar as the server sends it: kept as "icon.jpg" in the writable folder,
// which the hub and the own-profile page read (the texture cache reads it anew each time).
// The bytes come from the server, so they are capped and must be a picture: a picture that is
// too large, or whose header is no PNG or JPEG with a size, is not kept, and the file of an
// earlier avatar is removed too, so the default portrait of the player's role shows.

#include <cstddef>
#include <string>

inline constexpr const char* kAvatarFile = "icon.jpg";
// 1 MiB: many times a portrait's size, small enough to keep in memory.
inline constexpr std::size_t kAvatarMaxBytes = 1024 * 1024;

// Why the bytes cannot be an avatar (too large, or no PNG or JPEG header with a size), or
// empty when they can.
std::string avatarRefusal(const std::string& data);
