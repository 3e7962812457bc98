#pragma once

// The clan list of a player without a clan (tag kTagClanOperationPage): the search box, the
// clans with their join buttons, the founding form's button and the bottom bar, which closes
// the page. It asks for the list each time it enters the scene.

#include "client/pages/BasePage.h"
#include "client/pages/clan/common/ClanPop.h"
#include "client/pages/clan/entry/ClanRows.h"
#include "platform/ui/TextField.h"

#include <google/protobuf/repeated_field.h>

inline constexpr std::size_t kClanSearchMaxLength = 20;

class clsClanOperationPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_bangpai.json";

    clsClanOperationPage();

    void show() override;
    void showClanList(const google::protobuf::RepeatedPtrField<FactionListEntry>& list);
    // A join of that clan was refused: its row offers the join again.
    void unmarkApplied(std::int64_t clanID);

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void addSearchBox();
    void openCreatePage();

    ui::EditBoxPtr search_;
    ClanPop pop_;
    // The rows by clan id, for the refused joins.
    std::vector<std::pair<std::int64_t, ui::Widget*>> rows_;
};
