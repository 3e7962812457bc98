#pragma once

// The player record: the client's only copy of the player's server state. The server pushes
// it in `asynInfo`; each part of a push goes to one updater, which merges it into the record,
// rebuilds what is derived from it and refreshes the open pages that show it. Nothing else
// changes what the server owns.
//
// Collections are maps by instance id. Their derived lists hold pointers into the maps and
// are rebuilt whole, and sorted, on every update of their map, so they never point at an entry
// that is gone. The record is therefore moved, never copied.
//
// Lists of the record that a push may clear come in wrappers (docs/protocol.md): an absent
// wrapper keeps the list, a present one replaces it, an empty one clears it.

#include "client/user/PlayerScalars.h"
#include "client/user/UserEntries.h"
#include "common/base/Queue.h"
#include "common/logic/base/PlayerState.h"
#include "common/logic/define/Enums.h"
#include "common/logic/rules/Matrix.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <playerinfo.pb.h>

class clsBasePage;

// One donation record of the clan: when, and what it says (a RichContent document).
struct ContributionRecord {
    std::int64_t time = 0;
    std::string content;
};

class clsBattle;

class clsUser : public PlayerScalars {
public:
    // The marquee keeps the newest texts only: a push beyond this drops the oldest.
    static constexpr std::size_t kNoticeQueueCap = 50;

    clsUser() = default;
    clsUser(const clsUser&) = delete;
    clsUser& operator=(const clsUser&) = delete;
    clsUser(clsUser&&) = default;
    clsUser& operator=(clsUser&&) = default;
    ~clsUser() = default;

    // --- the updaters, one per part of the push (only the asynInfo handler calls them) ---
    void updateBaseInfo(const PlayerInfoMsg& info);
    void updateHeroInfo(const HeroBagMsg& bag);
    void updateItemBag(const ItemBagMsg& bag);
    void updateEquipBag(const EquipBagMsg& bag);
    void updateHeroChips(const ItemBagMsg& bag);
    void updateEquipChips(const ItemBagMsg& bag);
    void updateTreasuredChips(const ItemBagMsg& bag);
    void updateTreasured(const TreasureBagMsg& bag);
    void updateFaction(const FactionInfoMsg& faction);

    // --- getters ---
    // The lead hero's level: 0 (logged) while there is no line-up yet, nothing when the
    // line-up has no lead hero. getExp and getInfo follow the same rules.
    std::optional<int> getLevel() const;
    std::optional<std::int64_t> getExp() const;
    const OwnedHero* getInfo() const;
    // The number of line-up members, 0 while there is no line-up yet.
    int getTeamNum() const;
    // The first owned hero (by instance id) of that hero id; nullptr for none, and (logged)
    // before the first hero push.
    const OwnedHero* getHeroInfo(int heroType) const;
    // The owned hero of that instance id; nullptr for no id or one no longer owned.
    const OwnedHero* heroById(std::optional<InstanceId> id) const;
    // The count of the stack of that item id, 0 for none; its record, nullptr for none.
    int getItemCount(int itemType) const;
    const OwnedItem* getItemInfo(int itemType) const;
    // The pieces and treasures no hero wears, in the order of their lists.
    std::vector<const OwnedEquipment*> getEquipOutHero() const;
    std::vector<const OwnedTreasure*> getTreasuredOutHero() const;

    // The open page of that tag in the running scene, or nullptr; its update when open.
    clsBasePage* getPage(int tag) const;
    void updatePage(int tag) const;

    // A marquee text; the oldest goes when the queue is over its cap.
    void addNotice(std::string content);

    // --- reminder rules (Reminders.cpp): whether something waits for the player; the hub
    // and the feature pages draw the red dots. Times compare with the server clock. ---
    bool remindFreeStamina() const;
    bool remindExpelPixiu() const;
    bool remindWeaponMake() const;
    bool remindGatherSour() const;
    bool remindPvpRecord() const;
    bool remindRobRecord() const;
    bool remindMineRobRecord() const;
    bool remindJoinRequestCondition() const;
    bool remindBuyGift() const;
    bool remindItemCanUse() const;
    // Some partner or equipment fragment stack of the list holds what its partner or piece
    // takes to combine.
    static bool remindFragmentCombine(const std::vector<const OwnedItem*>& stacks);

    // --- after every playerinfo: the device's local pushes (StaminaPushes.cpp) and the
    // fighting-power pop-up (FightingPopup.cpp) ---
    void notificationStaminaFull();
    void notificationFreeStamina();
    void controlShowFighting();

    // --- partners ---
    std::map<InstanceId, OwnedHero> heros;
    // Position -> line-up member; absent until a push changes the line-up.
    std::optional<std::map<int, const OwnedHero*>> team;
    // Every hero by instance id; absent until the first hero push.
    std::optional<std::vector<const OwnedHero*>> herosArray;

    // --- items, equipment, fragments, treasures ---
    std::map<InstanceId, OwnedItem> items;
    std::vector<const OwnedItem*> itemsArray;
    std::map<InstanceId, OwnedEquipment> equipments;
    // Wearing hero's instance id -> slot -> piece.
    std::map<InstanceId, std::map<int, const OwnedEquipment*>> equipedList;
    std::vector<const OwnedEquipment*> equipmentsArray;
    std::map<InstanceId, OwnedItem> heroChips;
    std::vector<const OwnedItem*> heroChipsArray;
    std::map<InstanceId, OwnedItem> equipChips;
    std::vector<const OwnedItem*> equipChipsArray;
    std::map<InstanceId, OwnedItem> treasuredChips;
    std::vector<const OwnedItem*> treasuredChipsArray;
    // Before the first treasure-fragment push the list is absent, which is not empty.
    bool treasuredChipsReceived = false;
    std::map<InstanceId, OwnedTreasure> treasureds;
    // Wearing hero's instance id -> treasure category -> treasure.
    std::map<InstanceId, std::map<int, const OwnedTreasure*>> treasuredList;
    std::vector<const OwnedTreasure*> treasuredArray; // category VAR_FABAO
    std::vector<const OwnedTreasure*> rideArray;      // category VAR_ZUOQI
    std::vector<const OwnedTreasure*> allTreasuredArray;

    // --- records ---
    std::map<int, SystemTask> systemTaskData;
    TaskRecord dailyTaskRecord;
    ExperienceTaskRecord experienceTaskRecord;
    std::optional<MineInfo> mineInfo;
    DanMakeRecord danMakeRecord;
    // Hero ids collected (lead heroes never count); only grows.
    std::optional<HeroCollection> herocollection;
    // Never loses an entry.
    std::optional<CheckpointRecords> checkpointRecords;
    std::optional<std::map<int, MapRewardRecord>> mapRewardRecords;
    std::optional<std::vector<int>> checkpointStarAwardRecord;
    std::optional<std::vector<int>> floorAimAwardRecord;
    std::optional<std::vector<int>> levelAimAwardRecord;
    std::optional<std::vector<ShopItem>> soulShop;
    std::optional<std::vector<ShopItem>> specialShop;
    // The gems the server asks for the next refresh of each rolled shop, once it has named them.
    std::optional<int> soulShopRefreshPrice;
    std::optional<int> specialShopRefreshPrice;
    std::optional<std::vector<GoodsBuyRecord>> goodsBuyRecord;
    std::vector<int> giftBagBuyRecord;
    std::optional<std::vector<RechargeExchange>> rechargeExchangeRecord;
    std::optional<std::vector<HeroMatrixLevel>> heroMatrix;
    std::optional<std::vector<BattleReportMsg>> PvPBattleRecord;
    std::optional<std::vector<BattleReportMsg>> robBattleRecord;
    std::optional<std::vector<BattleReportMsg>> mineRobRecord;
    std::optional<std::vector<MineTargetMsg>> mineTargetList;

    // --- clan ---
    std::optional<FactionData> factionData;
    std::optional<std::vector<FactionMember>> memberData;
    std::optional<std::vector<FactionMember>> joinRequestList;
    std::optional<std::vector<FactionBossHpMsg>> bossInfo;
    std::optional<std::vector<FactionBossAwardMsg>> bossAwardRecord;
    std::optional<std::vector<std::int64_t>> bossAllAwardRecord;
    Enum_factionPositionType factionPosition = Enum_factionPositionType::people;
    std::int64_t joinFactionTime = 0;

    // --- written by other parts of the client ---
    // The battle being watched or last watched; the next battle start replaces it.
    std::shared_ptr<clsBattle> battle;
    std::vector<ContributionRecord> contributionRecord; // newest first
    std::vector<std::int64_t> factionApplyList;         // clan ids applied to; emptied in a clan
    std::optional<int> serverid;
    int isCompleteAccount = 0; // 1 for a bound account, 0 for a guest
    // The stamina at the last push scheduling, the fighting power last shown or accepted.
    double staminaSelf = 0;
    double totalfightingSelf = 0;

    clsQueue<std::string> noticeQueue;

private:
    void mergeRecords(const PlayerInfoMsg& info, bool& checkpointsChanged);
    void mergeRecordLists(const PlayerInfoMsg& info);
    void rebuildTeam();
    const OwnedHero* leadHero() const;
    // The lead's level without the missing-team log line; nothing before a team or a lead.
    std::optional<int> leadLevel() const;
};
