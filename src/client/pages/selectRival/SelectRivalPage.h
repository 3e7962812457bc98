#pragma once

// The rob targets of one treasure fragment, over the robbing page: the keepers and players the
// server offers, each with a portrait, name, level and the label of the chance that a won rob
// takes the fragment, and a rob button. A rob costs 2 vigour (the vigour gate asks first);
// robbing a player while one's own protection runs asks for confirmation. The page asks for
// its list whenever it enters, and closes itself once the fragment is held.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/BasePage.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <treasure.pb.h>

namespace ui {
class ScrollView;
}

// The chance label a rob target shows, 1 lowest to 4 highest.
enum class RobChanceLabel { Lowest = 1, Low, Fair, High };

// A keeper's label from the treasure's success rate (in 1/10000; none: no treasure row).
RobChanceLabel keeperChanceLabel(std::optional<int> successRate);

class clsSelectRivalPage : public clsBasePage, public VigourView {
public:
    static constexpr const char* kLayout = "res/UI/ui_pvp_duobao2.json";
    static constexpr const char* kRowLayout = "res/UI/ui_list_duobao.json";
    static constexpr const char* kListAnswer = "robListResponse";
    static constexpr const char* kRobAnswer = "robResponse";
    static constexpr int kRobVigour = 2;
    static constexpr double kRowGap = 3;
    static constexpr double kRowSlideSeconds = 0.5;
    static constexpr double kRowStagger = 0.1;
    static constexpr double kCloseDelay = 0.1;

    // For the fragment item; 0 makes a page that can list players only.
    explicit clsSelectRivalPage(int fragmentType);

    // Added to the running scene at z 1 under kTagActivitySelectRivalPage, without an entrance.
    void show() override;
    // A list from the server (an absent one changes nothing).
    void update(const google::protobuf::RepeatedPtrField<RobTargetEntry>* targets);
    using clsBasePage::update;
    void updateVigour() override;

    int fragmentType() const { return fragmentType_; }
    // The count of the player's first stack of that item, 0 when none.
    static int getChipCount(int fragmentType);

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void initView(const google::protobuf::RepeatedPtrField<RobTargetEntry>* targets = nullptr);
    // The target's row, or nullptr for an entry that names neither a keeper nor a player.
    ui::WidgetPtr makeRow(const RobTargetEntry& target);
    void rob(const RobTargetEntry& target);
    void requestList(bool awaited);
    ui::ScrollView* list() const;

    int fragmentType_ = 0;
};
