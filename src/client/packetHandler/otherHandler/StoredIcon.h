#pragma once

// loadStoredIcon: a stored avatar or clan picture from the writable folder (where the avatar
// answers and the profile card keep them), else a default picture; the packaged form loads a
// picture of the game's own files. The stored bytes came from the server, so they are checked
// as the avatar answer checks them (avatarRefusal: size cap, a PNG or JPEG header with a size)
// before the image decodes them; a bad file shows the default. The image is drawn at scale 0.9.

#include "platform/ui/Widget.h"

#include <optional>
#include <string>

inline constexpr const char* kMaleAvatar = "res/Icons/zhujuenan1.png";
inline constexpr const char* kFemaleAvatar = "res/Icons/zhujuenv1.png";
inline constexpr const char* kDefaultClanPicture = "res/UI/bangpai/bangpaiditu/img_icon.png";
inline constexpr double kStoredIconScale = 0.9;

// The default portrait of a role: absent or 1 male, any other female.
const char* defaultAvatar(std::optional<int> role);

// The avatar form: "icon.jpg" (the player) or "icon<playerID>.jpg" (another player).
void loadStoredIcon(const std::string& file, ui::Widget& image, std::optional<int> role);
// The clan form: "faction<clanID>.jpg" or "faction.jpg" (the own clan).
void loadStoredClanIcon(const std::string& file, ui::Widget& image);
// The packaged form: a picture path of the game's files, loaded as it is.
void loadPackagedIcon(const std::string& path, ui::Widget& image);

// The stored file's name when the writable folder holds it with picture bytes the avatar
// checks take; nothing otherwise (a console line names a refused file).
std::optional<std::string> storedPicture(const std::string& file);
