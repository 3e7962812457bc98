#include "client/user/PlayerName.h"

#include "client/user/ClientUser.h"
#include "client/utils/Text.h"
#include "common/logic/define/Constants.h"

std::optional<std::pair<std::string, bool>> replacePlayerName(const HeroRow* row,
                                                              const std::optional<std::string>& name) {
    if (row == nullptr) {
        return std::nullopt;
    }
    if (isLeadHero(row->id)) {
        return std::pair{name ? *name : g_User.name.value_or(""), false};
    }
    // Table texts are GBK; the player's name comes UTF-8 from the server.
    return std::pair{toUTF8(row->name), true};
}
