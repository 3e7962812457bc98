/*
 * Shows what a partner needs and gains for its next rank, sends the request and plays the result.
 * initView fills the tab from a partner record and the config tables and leaves heroID_,
 * promoteLvl_ and needItems_ behind, which isEvolve checks before the start button sends anything.
 * A successful answer comes in through update, which plays the effect from the old material list
 * and only then refills the tab. The effect runs in steps: materials fly to the portrait, a
 * landing effect ends, the card plays, and the blocker goes. The nodes of the last steps are kept
 * as handles, so the animation's end, the time limit and the cleanup can all use the same removal.
 */
#include "client/pages/heroAction/EvolvePage.h"

#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/object/effect/Effect.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/user/ClientUser.h"
#include "client/user/PartnerAttributes.h"
#include "client/user/PlayerName.h"
#include "client/utils/Armatures.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Panel.h"

#include <algorithm>
#include <memory>
#include <string>

#include <heroinfo.pb.h>

namespace {

constexpr int kFlyEffect = 90008;
constexpr int kLandEffect = 90005;
// A key into g_effectConfig, whose row names the armature; the two numbers above go straight to
// clsEffect::initWithType.
constexpr int kCardEffectRow = 90006;
constexpr const char* kCardBone = "kapai1";
constexpr int kEffectZOrder = 5;

// The labels that the constructor makes pulse, to set the values after the evolution apart from
// the current ones.
const WidgetPath kAfterColumn[] = {WidgetPath{"pnl_jichuxinxi", "lba_after_shengming"},
                                   WidgetPath{"pnl_jichuxinxi", "lba_after_gongji"},
                                   WidgetPath{"pnl_jichuxinxi", "lba_after_fangyu"}};

// A point of a node's centre in the space of another node.
engine::Vec2 centreIn(const engine::Node& node, const engine::Node& space) {
    // Goes through world space, so the two nodes need not share a parent. The result can be used
    // as a position for a child of the second node.
    engine::Vec2 local;
    space.convertToNodeSpace(
        node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2}), local);
    return local;
}

std::string starText(int star) {
    return atlasSign(AtlasSign::Plus) + std::to_string(star);
}

WidgetPath materialSlot(int slot) {
    return {"pnl_cailiao", "pnl_cailiao" + std::to_string(slot + 1)};
}

// What the player holds of a material, by the kinds a rank may ask for.
int held(const LootTriple& material) {
    switch (material.type) {
    case Enum_LootType::Item:
        return g_User.getItemCount(material.id);
    case Enum_LootType::Hero:
        // The count goes by hero type alone, whatever the level of each partner.
        return static_cast<int>(std::ranges::count_if(
            g_User.heros, [&](const auto& entry) { return entry.second.type == material.id; }));
    case Enum_LootType::Gem:
        return static_cast<int>(g_User.gem.value_or(0));
    case Enum_LootType::Gold:
        return static_cast<int>(g_User.gold.value_or(0));
    default:
        // Any other kind counts as not held, so a rank that asks for one is reported as short of
        // material.
        return 0;
    }
}

} // namespace

clsEvolvePage::clsEvolvePage(const OwnedHero* partner) : clsHeroActionTab(kLayout) {
    setTag(kTagEvolvePage);
    initView(partner);
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    if (auto* start = getwidget<ui::Button>(panel, "btn_kaishijinjie")) {
        addButtonEvent(*start, [this](ui::Widget&) {
            // isEvolve shows its own tip when it refuses. When it accepts, it has found the
            // partner through heroID_, so the id is set when it is read below.
            if (isEvolve()) {
                advanceHero request;
                request.set_heroid(*heroID_);
                sendMsg("advanceHero", request, "advandHeroResponse");
            }
        });
    }
    if (auto* background = getwidget<ui::Widget>(panel, WidgetPath{"pnl_huoban", "img_bg02"})) {
        addTouchEndEvent(*background, [this](ui::Widget&) { openPicker(); });
    }
    if (auto* hint = getwidget<ui::Widget>(panel, "img_wenzi_xuanze")) {
        // The hint stands for 0.8 s, fades for 1 s and is then hidden, so it is gone after 1.8 s.
        hint->runAction(engine::sequence(engine::delayTime(0.8), engine::fadeOut(1), engine::hide()));
    }
    for (const WidgetPath& path : kAfterColumn) {
        if (auto* label = getwidget<ui::Widget>(panel, path)) {
            // One pulse takes 3 s, half of it fading out and half fading in, and repeats for as
            // long as the label runs actions.
            label->runAction(
                engine::repeatForever(engine::sequence(engine::fadeOut(1.5), engine::fadeIn(1.5))));
        }
    }
    // Collects several widgets of the panel into one group of ShowContent.
    const auto entry = [panel](std::initializer_list<const char*> names) {
        ContentEntry group;
        for (const char* name : names) {
            group.add(getwidget(panel, name));
        }
        return group;
    };
    ShowContent = {entry({"pnl_cailiao"}), entry({"pnl_jichuxinxi", "pnl_tianfu"}),
                   ContentEntry(getwidget(ui_.get(), "img_biaoti")),
                   entry({"btn_kaishijinjie", "img_ditu04"})};
}

// Looks the partner up again on each call, so no pointer into the user's data is kept between
// calls.
const OwnedHero* clsEvolvePage::heroInfo() const {
    return g_User.heroById(heroID_);
}

// Refills the whole tab and can be called again at any time. Without a partner, or with a type the
// config lacks, it clears heroID_ and hides the labels; promoteLvl_ and needItems_ keep their old
// values then, but isEvolve stops at the missing partner before it reads them.
void clsEvolvePage::initView(const OwnedHero* partner) {
    const HeroRow* row = partner != nullptr ? g_heroConfig.find(partner->type) : nullptr;
    if (row == nullptr) {
        heroID_.reset();
        setAllVisible(false);
        return;
    }
    // Must come before the rank is worked out: it also shows the labels of the next rank, which
    // setAttributeVisible(false) hides again for a partner that has none.
    setAllVisible(true);
    heroID_ = partner->id;
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    if (const auto name = replacePlayerName(row)) {
        setLabelText(panel, WidgetPath{"pnl_huoban", "lbf_mingzi"}, name->first, false);
    }
    setWidgetTexture(panel, WidgetPath{"pnl_huoban", "img_huoban"}, row->imageBody);
    // Set before showNextRank, which prints it as the required level.
    promoteLvl_ = row->promoteLvl;
    // A promoteID of 0 means no next rank, and an id without a row is treated the same way.
    const HeroRow* next = row->promoteID != 0 ? g_heroConfig.find(row->promoteID) : nullptr;
    if (next != nullptr) {
        needItems_ = row->promoteMaterial;
        showNextRank(*partner, *next);
    } else {
        // An unset list is what isEvolve reads as the highest rank. It differs from an empty list,
        // which would mean a rank that costs nothing.
        needItems_.reset();
        clearMaterials();
        setAttributeVisible(false);
    }
    // Shown at every rank, the highest too: written here, not with the next rank.
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_lev1"}, partner->level);
    const FightingValue before = heroAttributeAddition(*row, *partner);
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_before_jieji"}, starText(row->star));
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_before_shengming"}, before.get(FvField::hp));
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_before_gongji"}, before.get(FvField::atk));
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_before_fangyu"}, before.get(FvField::def));
}

// Relies on initView having set needItems_ and promoteLvl_ for this partner, and dereferences the
// list without a check.
void clsEvolvePage::showNextRank(const OwnedHero& partner, const HeroRow& next) {
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    // The icons are children of the slots, so those of the previous partner must go or the new
    // ones would be stacked on them.
    clearMaterials();
    // Stops at whichever ends first, the slots or the list: two materials fill slots 0 and 1 and
    // leave the third empty.
    for (int slot = 0; slot < kMaterialSlots && static_cast<std::size_t>(slot) < needItems_->size(); ++slot) {
        engine::Node* holder = getwidget(panel, materialSlot(slot));
        if (holder == nullptr) {
            continue;
        }
        auto icon = std::make_shared<clsIconManager>();
        icon->initIconEvole(partner.id, (*needItems_)[slot]);
        icon->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2);
        holder->addChild(icon, kEffectZOrder);
    }
    setAttributeVisible(true);
    // The same partner record is used with the next rank's row, so the difference to the values
    // before comes from the row and not from the level.
    const FightingValue after = heroAttributeAddition(next, partner);
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_after_jieji"}, starText(next.star));
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_after_shengming"}, after.get(FvField::hp));
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_after_gongji"}, after.get(FvField::atk));
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_after_fangyu"}, after.get(FvField::def));
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_lev2"}, promoteLvl_);
    setNumberValue(panel, WidgetPath{"pnl_jichuxinxi", "lba_lev3"}, partner.level);
    // Talents are listed by star from index 0, so a next rank of 3 stars shows talents[2]. The
    // lower bound keeps a star of 0 from wrapping round to a huge unsigned index, and an index
    // past the end leaves the label empty.
    const std::size_t talent = static_cast<std::size_t>(std::max(next.star - 1, 0));
    const SkillRow* skill = talent < next.talents.size() ? g_skillConfig.find(next.talents[talent]) : nullptr;
    setLabelText(panel, WidgetPath{"pnl_tianfu", "lbt_tianfu"}, skill != nullptr ? skill->name : "");
}

void clsEvolvePage::clearMaterials() {
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    for (int slot = 0; slot < kMaterialSlots; ++slot) {
        if (engine::Node* holder = getwidget(panel, materialSlot(slot))) {
            holder->removeAllChildren();
        }
    }
}

// Tests partner, level, next rank and materials in this order and shows the tip of the first one
// that fails. It changes no data, but each refusal is visible to the player, so it is not meant
// for silent polling.
bool clsEvolvePage::isEvolve() const {
    const OwnedHero* hero = heroInfo();
    if (hero == nullptr) {
        showTips(kTipNoPartner);
        return false;
    }
    // The level and material shortages pass through checkSendMsgCondition; the missing partner and
    // the missing rank below are refused directly. The required level itself is enough: at
    // promoteLvl_ 30, level 29 is short and level 30 is not.
    if (checkSendMsgCondition(promoteLvl_ > hero->level)) {
        showTips(kTipLevelShort);
        return false;
    }
    if (!needItems_) {
        showTips(kTipHighestRank);
        return false;
    }
    // Each entry is compared on its own with what is held, and the first short one ends the check.
    for (const LootTriple& material : *needItems_) {
        if (checkSendMsgCondition(held(material) < material.count)) {
            showTips(kTipMaterialShort);
            return false;
        }
    }
    return true;
}

void clsEvolvePage::setAttributeVisible(bool flag) {
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    for (const WidgetPath& path :
         {WidgetPath{"pnl_jichuxinxi", "lba_after_jieji"},
          WidgetPath{"pnl_jichuxinxi", "lba_after_shengming"},
          WidgetPath{"pnl_jichuxinxi", "lba_after_gongji"}, WidgetPath{"pnl_jichuxinxi", "lba_after_fangyu"},
          WidgetPath{"pnl_tianfu", "lbt_tianfu"}, WidgetPath{"pnl_jichuxinxi", "lba_lev2"},
          WidgetPath{"pnl_jichuxinxi", "lba_lev3"}, WidgetPath{"pnl_jichuxinxi", "img_wenzi_kejinjie"}}) {
        setWidgetVisible(panel, path, flag);
    }
    // The opposite of the others: this image stands in for the next rank's values when there are
    // none.
    setWidgetVisible(panel, WidgetPath{"pnl_jichuxinxi", "img_wenzi_yishizuigaojieji"}, !flag);
}

// Covers the values before and after alike, so showing them has to be followed by
// setAttributeVisible for the partner's actual rank.
void clsEvolvePage::setAllVisible(bool flag) {
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    for (const WidgetPath& path :
         {WidgetPath{"pnl_jichuxinxi", "lba_before_jieji"},
          WidgetPath{"pnl_jichuxinxi", "lba_before_shengming"},
          WidgetPath{"pnl_jichuxinxi", "lba_before_gongji"},
          WidgetPath{"pnl_jichuxinxi", "lba_before_fangyu"}, WidgetPath{"pnl_jichuxinxi", "lba_after_jieji"},
          WidgetPath{"pnl_jichuxinxi", "lba_after_shengming"},
          WidgetPath{"pnl_jichuxinxi", "lba_after_gongji"}, WidgetPath{"pnl_jichuxinxi", "lba_after_fangyu"},
          WidgetPath{"pnl_tianfu", "lbt_tianfu"}, WidgetPath{"pnl_jichuxinxi", "lba_lev1"},
          WidgetPath{"pnl_jichuxinxi", "lba_lev2"}, WidgetPath{"pnl_jichuxinxi", "lba_lev3"},
          WidgetPath{"pnl_jichuxinxi", "img_wenzi_kejinjie"}, WidgetPath{"pnl_huoban", "lbf_mingzi"}}) {
        setWidgetVisible(panel, path, flag);
    }
}

void clsEvolvePage::openPicker() {
    showPartnerPicker(kBagOperationTypeEvolve, heroID_);
}

// The effect goes first because it needs the old rank's needItems_ to know which slots fly;
// initView replaces that list and draws the next rank's icons.
void clsEvolvePage::update(const OwnedHero& record) {
    playEffect();
    initView(&record);
}

// Locks the screen and sends one flight per filled slot to the portrait. The card's row is found
// through heroInfo(), thus from g_User and not from the record given to update, so the user's data
// has to hold the new type by now.
void clsEvolvePage::playEffect() {
    const OwnedHero* hero = heroInfo();
    const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type) : nullptr;
    clsHeroActionPage* screen = shell();
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    engine::Node* portrait = getwidget(panel, WidgetPath{"pnl_huoban", "img_huoban"});
    // Tested before the blocker is made, so a missing part skips the animation without locking the
    // screen.
    if (engine::director().runningScene() == nullptr || screen == nullptr || row == nullptr ||
        portrait == nullptr) {
        return;
    }
    // A second evolution must not leave the first one's blocker or card behind, since the handles
    // below are overwritten.
    removeBlocker();
    auto blocker = ui::Panel::create();
    blocker->setContentSize(g_windowsSize);
    blocker->setTouchEnabled(true);
    screen->addChild(blocker, kBlockerZOrder, kBlockerTag);
    blocker_ = blocker->handle();
    // The end of the animation removes the blocker; this removes it when no end comes.
    blocker->runAction(
        engine::sequence(engine::delayTime(kBlockerSeconds), engine::callFunc([this] { removeBlocker(); })));

    // Start and target are both measured in the space of uiRoot(), because the flying effects
    // become its children.
    const engine::Vec2 target = centreIn(*portrait, uiRoot());
    // Takes the still icons away as their flights begin. The slots themselves stay, so their
    // centres can still be measured below.
    clearMaterials();
    // Shared by all flights: the first landing effect to finish sets it and opens the card, so
    // three materials still give one card.
    auto landed = std::make_shared<bool>(false);
    // The lambdas below capture this by value, so each holds its own copy of the row and needs no
    // pointer to stay valid until the landing.
    const HeroRow& evolved = *row;
    for (int slot = 0;
         slot < kMaterialSlots && needItems_ && static_cast<std::size_t>(slot) < needItems_->size(); ++slot) {
        engine::Node* holder = getwidget(panel, materialSlot(slot));
        if (holder == nullptr) {
            continue;
        }
        const engine::Vec2 from = centreIn(*holder, uiRoot());
        auto flying = std::make_shared<clsEffect>();
        flying->initWithType(kFlyEffect);
        flying->setPosition(from);
        uiRoot().addChild(flying, kEffectZOrder);
        flying->play();
        // Captured as a raw pointer, so the action does not share ownership of the node it runs
        // on.
        clsEffect* flyingNode = flying.get();
        // A flight waits 1/6 s and moves for 1/2 s, so it lands about 0.67 s after the start.
        flying->runAction(engine::sequence(engine::delayTime(1.0 / 6), engine::moveTo(0.5, target),
                                           engine::callFunc([this, flyingNode, target, landed, evolved] {
                                               auto land = std::make_shared<clsEffect>();
                                               land->initWithType(kLandEffect);
                                               land->setPosition(target);
                                               land->addEffectFinishEventListener([this, landed, evolved] {
                                                   if (!*landed) {
                                                       *landed = true;
                                                       showEvolvedCard(evolved);
                                                   }
                                               });
                                               uiRoot().addChild(land, kEffectZOrder);
                                               land->play();
                                               // Done last, after the landing effect has been
                                               // placed, because this callback belongs to the very
                                               // node it removes.
                                               flyingNode->removeFromParent();
                                           })));
    }
}

// Plays the card with the evolved partner's picture in the middle of the screen and frees the
// screen when the movement completes.
void clsEvolvePage::showEvolvedCard(const HeroRow& row) {
    engine::Scene* scene = engine::director().runningScene();
    const EffectRow* effect = g_effectConfig.find(kCardEffectRow);
    if (scene == nullptr || effect == nullptr) {
        // No card means no completion event, so the blocker goes now instead of holding the screen
        // until the time limit.
        removeBlocker();
        return;
    }
    engine::ArmaturePtr card = addArmature(effect->imageName);
    card->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    // Puts the partner's picture on the card's bone in place of the skin the armature came with.
    changeArmatureSkin(*card, kCardBone, ui::ImageView::create(ui::TextureRef::file(row.imageBody)));
    card->setMovementEventCallback(
        [this](engine::Armature& armature, engine::MovementEvent event, const std::string&) {
            // The removal is put off by 0.1 s, so the card is not taken away from inside its own
            // movement callback.
            if (event == engine::MovementEvent::Complete) {
                armature.runAction(
                    engine::sequence(engine::delayTime(0.1), engine::callFunc([this] { removeBlocker(); })));
            }
        });
    // The card is a child of the scene, not of this tab, so it would outlive the tab if onCleanup
    // did not remove it by its handle.
    scene->addChild(card, kEffectZOrder);
    card_ = card->handle();
    card->playByIndex(0, 0);
}

// May be called repeatedly and in any state: a handle whose node is gone locks to null and is just
// reset. The time limit, the card's end, a new effect and the cleanup all come here.
void clsEvolvePage::removeBlocker() {
    for (engine::NodeHandle* held : {&blocker_, &card_}) {
        if (const engine::NodePtr node = held->lock()) {
            node->removeFromParent();
        }
        held->reset();
    }
}

void clsEvolvePage::onCleanup() {
    // Comes before the texture purge, so that pictures used by the blocker's card have a chance to
    // count as unused.
    removeBlocker();
    engine::textureCache().removeUnusedTextures();
    clsHeroActionTab::onCleanup();
}
