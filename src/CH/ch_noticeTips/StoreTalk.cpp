/*
 * Returns the shared shopkeeper lines as a fresh copy for two store kinds, and nothing for others.
 */
#include "CH/ch_noticeTips/StoreTalk.h"

#include "CH/ch_noticeTips/NoticeTipsData.h"
#include "common/logic/define/FunctionPage.h"

std::optional<std::vector<std::string>> ch_storeTalk(int storeKind) {
    if (storeKind != kStoreActionMystery && storeKind != kStoreActionSoul) {
        return std::nullopt;
    }
    return noticeTipsData().at("storeTalk").get<std::vector<std::string>>();
}
