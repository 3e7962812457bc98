#pragma once

// Another player's picture from a player card, kept as "icon<player id>.jpg" in the writable
// folder. The name is made from the id alone, and only from an id above 0: without one the
// name would be the player's own "icon.jpg". Bytes that are no avatar picture are not kept.

#include <optional>
#include <string>

#include <other.pb.h>

// "icon<id>.jpg", or nothing for an absent or non-positive id.
std::optional<std::string> otherAvatarFile(const SimplePlayerDataMsg& player);

// Writes the card's picture (replacing an older one), puts its name on the texture cache's
// ignore list and drops its cached texture; the file to show, or nothing (with a console line
// when a picture was sent but refused) for the default portrait.
std::optional<std::string> keepOtherAvatar(const SimplePlayerDataMsg& player);
