/*
 * Builds the VIP page from a loaded layout by filling named widgets with values from g_User and
 * the config tables. The constructor runs three independent draw passes, for the progress bar, the
 * gift and the privilege list, and then wires two buttons that do no more than flip visibility. A
 * pass whose root widget is absent returns early and leaves the others unaffected. The privilege
 * list takes two passes over its levels, since a block can be placed only once the height of the
 * whole list is known.
 */
#include "client/pages/award/RechargePage.h"

#include "CH/ch_recharge/FirstRechargeAward.h"
#include "CH/ch_recharge/VipPrivilege.h"
#include "client/pages/award/AwardRows.h"
#include "client/user/ClientUser.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The same string as the class's kCard: the gift panel is a child that bears the card's own name,
// so paths to it name it twice.
constexpr const char* kGiftPanel = "pnl_chongzhi";
constexpr double kBannerPulse = 1.1;
constexpr double kBannerPulseSeconds = 1;
constexpr const char* kFirstGiftCaption = "res/UI/chongzhi/img_wenzi_dalibao.png";
constexpr const char* kGiftCaption = "res/UI/chongzhi/img_kegoumai.png";
// The gift's item id is this base plus the VIP level, so level 3 looks up item 5403.
constexpr int kVipGiftItemBase = 5400;
constexpr int kVipGiftSubCategory = 11;
constexpr const char* kLineStrip = "res/UI/chongzhi/img_wenziBG.png";
constexpr double kLineGap = 10;
constexpr double kLineIndent = 10;
constexpr double kLineFontSize = 23;
constexpr int kLineZOrder = 1;
constexpr int kLineTextZOrder = 2;
constexpr double kGiftIconScale = 0.8;
constexpr double kGiftIconMargin = 5;
constexpr int kGiftIconZOrder = 5;
constexpr double kLevelGap = 15;

// The right end of what the rich text has laid out, in its own space.
double laidOutWidth(const clsRichText& text) {
    // Starting from 0 gives an empty text a width of 0. The sum is a right edge as long as the
    // views are anchored at their left.
    double right = 0;
    for (const auto& view : text.elementViews()) {
        right = std::max(right, view->position().x + view->contentSize().width);
    }
    return right;
}

// Borrowed pointers into the list's inner container, which keeps the nodes alive. A block is
// stored only when both were found.
struct LevelBlock {
    engine::Node* header;
    engine::Node* content;
};

// The format must take exactly one int. The level is padded by the format, so 3 gives
// "img_dengji03"; a result over 31 characters would be cut.
std::string numbered(const char* format, int level) {
    char name[32];
    std::snprintf(name, sizeof name, format, level);
    return name;
}

std::string headerName(int level) {
    return numbered("img_dengji%02d", level);
}

std::string contentName(int level) {
    return numbered("pnl_neirong%02d", level);
}

// The level's lines from the bottom up, each on its strip, and its VIP gift item in the top
// right corner; the panel takes their height.
void fillLevel(engine::Node& content, const std::vector<std::string>& lines, int level) {
    // Clears what the panel held, so the content is rebuilt instead of stacked on top. The width
    // is kept from the panel, and only the height is computed.
    content.removeAllChildren();
    const double width = content.contentSize().width;
    double stripHeight = 0;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        std::shared_ptr<ui::ImageView> strip = ui::ImageView::create(ui::TextureRef::file(kLineStrip));
        stripHeight = strip->contentSize().height;
        strip->setAnchorPoint({0, 0});
        // With strips 30 high the lines sit at y = 10, 50 and 90: each step is a strip and a gap,
        // and the first gap lies under the bottom line.
        strip->setPosition(0, static_cast<double>(j) * (stripHeight + kLineGap) + kLineGap);
        std::shared_ptr<clsRichText> text = clsRichText::create({width, stripHeight});
        text->setString(lines[j], kLineFontSize);
        text->setAnchorPoint({0, 0.5});
        text->setPosition(kLineIndent, stripHeight / 2);
        strip->addChild(text, kLineTextZOrder);
        content.addChild(strip, kLineZOrder);
    }
    // Three strips of 30 give 3 * 40 = 120, which is exactly the top of the last strip. The height
    // of one strip serves for all, as they share a texture.
    double height = static_cast<double>(lines.size()) * (stripHeight + kLineGap);
    if (const ItemRow* item = vipGiftItem(level)) {
        std::shared_ptr<clsIconManager> icon =
            getItemIcon(kIconTypeMsgTouchItem, Enum_LootType::Item, item->id);
        icon->setScale(kGiftIconScale);
        const engine::Size size = icon->contentSize();
        // A level with few lines still needs room for the icon: one 100 wide takes 100 * 0.8 + 5 =
        // 85, so a single line of 40 grows to 85.
        height = std::max(height, size.width * kGiftIconScale + kGiftIconMargin);
        icon->setAnchorPoint({1, 1});
        // Placed by its top right corner, so the height has to be final by now.
        icon->setPosition(width, height);
        content.addChild(icon, kGiftIconZOrder);
    }
    // The caller stacks the blocks by this size and must read it after this call.
    content.setContentSize({width, height});
}

} // namespace

const ItemRow* vipGiftItem(int vipLevel) {
    const ItemRow* row = g_itemDataConfig.find(kVipGiftItemBase + vipLevel);
    // An id in the range is not enough: the category and subcategory must match too, so another
    // kind of item under that id is not taken for a gift.
    if (row == nullptr || row->category != static_cast<int>(Enum_ItemCategory::Normal) ||
        row->subCategory != kVipGiftSubCategory) {
        return nullptr;
    }
    return row;
}

clsRechargePage::clsRechargePage() : clsAwardPopup(kLayout, kTagRechargePage, kZOrder, Card{{kCard}, false}) {
    drawVipPanel();
    drawGift();
    drawPrivileges();
    addButtonStyleAndEvent(ui_.get(), {kCard, "btn_chongzhi"}, [this](ui::Widget&) { showGift(); });
    addButtonStyleAndEvent(ui_.get(), {kCard, "btn_vipRight"}, [this](ui::Widget&) { showPrivileges(); });
    // Sets the starting state; until a panel is chosen, both keep the visibility the layout gave
    // them.
    showPrivileges();
}

void clsRechargePage::showPrivileges() {
    showPanel(false);
}

void clsRechargePage::showGift() {
    showPanel(true);
}

void clsRechargePage::showPanel(bool gift) {
    // Three widgets follow the flag and three its opposite, so the groups never show together. The
    // visible button is the one that leads to the other panel.
    setWidgetVisible(ui_.get(), {kCard, kGiftPanel}, gift);
    setWidgetVisible(ui_.get(), {kCard, "img_biaoti_chongzhi"}, gift);
    setWidgetVisible(ui_.get(), {kCard, "btn_vipRight"}, gift);
    setWidgetVisible(ui_.get(), {kCard, "pnl_tequan"}, !gift);
    setWidgetVisible(ui_.get(), {kCard, "img_biaoti_tequan"}, !gift);
    setWidgetVisible(ui_.get(), {kCard, "btn_chongzhi"}, !gift);
}

void clsRechargePage::drawVipPanel() {
    engine::Node* panel = getwidget(ui_.get(), {kCard, "pnl_vip"});
    if (panel == nullptr) {
        return;
    }
    const int vip = g_User.vip.value_or(0);
    // At the top level the next level is the level itself, which keeps the index below within the
    // table.
    const int next = std::min(vip + 1, VAR_VIP_MAXLEVEL);
    // The table starts at level 1: a player at VIP 2 aims for 3 and reads entry 2.
    const std::int64_t needed = VAR_VIP_MONEYBYLEVEL[static_cast<std::size_t>(next - 1)];
    const std::int64_t recharged = g_User.rechargeRecord.value_or(0);
    setNumberValue(panel, {"lba_vipLv"}, atlasSign(AtlasSign::Vip) + std::to_string(vip));
    setNumberValue(panel, {"lba_vipLvNext"}, atlasSign(AtlasSign::Vip) + std::to_string(next));
    // The casts come before the division, since whole numbers would give 0 until the goal is
    // reached; 300 of 1000 gives 30.
    setLoadingBarPercent(panel, {"ldb_vip"},
                         static_cast<double>(recharged) / static_cast<double>(needed) * 100);
    setNumberValue(panel, {"lba_vipBar"}, std::to_string(recharged) + "/" + std::to_string(needed));
    engine::Node* nextPanel = getwidget(panel, {"pnl_vipNext"});
    if (nextPanel == nullptr) {
        return;
    }
    nextPanel->removeAllChildren();
    std::shared_ptr<clsRichText> text = clsRichText::create(nextPanel->contentSize());
    text->setAnchorPoint({0, 0});
    text->setPosition(0, 0);
    // The amount stops at 0: at the top level the recharged sum can exceed the goal, and the
    // sentence would show a negative number.
    text->setString("#FFFFFFFF再充值#FFFFFF00" +
                        std::to_string(std::max<std::int64_t>(needed - recharged, 0)) +
                        "#FFFFFFFF元宝即可成为：",
                    kNextFontSize);
    nextPanel->addChild(text, kNextZOrder);
    if (engine::Node* nextLevel = getwidget(panel, {"lba_vipLvNext"})) {
        // The sentence's length varies with the amount, so the sign is placed after the text is
        // set and measured: a panel at x = 50 with 200 of text puts it at 250.
        nextLevel->setPosition(nextPanel->position().x + laidOutWidth(*text), nextLevel->position().y);
    }
}

void clsRechargePage::drawGift() {
    engine::Node* panel = getwidget(ui_.get(), {kCard, kGiftPanel, "pnl_shouchong"});
    if (panel == nullptr) {
        return;
    }
    const VipGift gift = ch_firstRechargeAward(g_User.vip.value_or(0));
    for (const PlacedAward& placed : fillAwardSlots(*panel, "pnl_icon", gift.gift, true)) {
        // Only equipment and heroes get the icon effect; other awards stay plain.
        if (placed.award.type == Enum_LootType::Equipment || placed.award.type == Enum_LootType::Hero) {
            placed.icon->setEffect();
        }
    }
    if (auto* banner = getwidget<ui::ImageView>(panel, {"img_name"})) {
        banner->loadTexture(ui::TextureRef::file(gift.banner));
        pulseForever(*banner, kBannerPulse, kBannerPulseSeconds);
    }
    // An unset VIP level counts as 0 here too and gets the first-gift caption.
    setWidgetTexture(panel, {"img_wenzi"}, g_User.vip.value_or(0) == 0 ? kFirstGiftCaption : kGiftCaption);
}

void clsRechargePage::drawPrivileges() {
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {kCard, "pnl_tequan", "slv_vip"});
    if (list == nullptr) {
        return;
    }
    engine::Node& inner = list->innerContainer();
    const engine::Node* firstHeader = getWidgetByName(inner, headerName(1));
    // The first level's header stands for all of them in the layout sums; without it the headers
    // count as 0 high.
    const double headerHeight = firstHeader == nullptr ? 0 : firstHeader->contentSize().height;
    const std::vector<std::vector<std::string>> privileges = ch_getVipPrivilege();
    std::vector<LevelBlock> blocks;
    for (int level = 1; level <= VAR_VIP_MAXLEVEL; ++level) {
        engine::Node* header = getWidgetByName(inner, headerName(level));
        engine::Node* content = getWidgetByName(inner, contentName(level));
        const std::size_t index = static_cast<std::size_t>(level - 1);
        // The privileges start at level 1 in entry 0. A level past their end, or with no lines, is
        // hidden.
        const bool shown = index < privileges.size() && !privileges[index].empty();
        for (engine::Node* node : {header, content}) {
            if (node != nullptr) {
                // Header and content show or hide as a pair: if either is missing, the other is
                // hidden too.
                node->setVisible(shown && header != nullptr && content != nullptr);
            }
        }
        if (shown && header != nullptr && content != nullptr) {
            fillLevel(*content, privileges[index], level);
            // Hidden levels are not collected, so they leave no hole in the list.
            blocks.push_back({header, content});
        }
    }
    double total = 0;
    for (const LevelBlock& block : blocks) {
        total += headerHeight + block.content->contentSize().height + kLevelGap;
    }
    // At least the height of the view, so a short list still starts at its top edge.
    const double height = std::max(total, list->contentSize().height);
    list->setInnerContainerSize({list->innerContainerSize().width, height});
    double offset = 0;
    // Positions count up from the bottom, so each block is placed down from the full height. With
    // headers of 40, contents of 100 and 60 and a total of 270, the first header centres at 250
    // with its content at 130, and the second at 95 with its content at 15.
    for (const LevelBlock& block : blocks) {
        block.header->setAnchorPoint({0.5, 0.5});
        block.header->setPosition(block.header->position().x, height - offset - headerHeight / 2);
        block.content->setAnchorPoint({0, 0});
        block.content->setPosition(block.content->position().x,
                                   height - offset - headerHeight - block.content->contentSize().height);
        offset += headerHeight + block.content->contentSize().height + kLevelGap;
    }
    list->jumpToTop();
}
