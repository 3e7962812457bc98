#pragma once

// The on-screen figure of one battle unit: body art on a floating card between two clouds,
// hit-point bar, rage gauge, name, buff icons, the ultimate's button with its hand hint and
// a speech bubble. The playback drives it by the events of its state machine (Appearance,
// Wait, Attack, Skill, Hit, Miss, Death), each playing one animation; onTick follows the
// unit's rage and the displayed hit points every frame.
//
// The scene makes a card with: new kind, setScene, index, setPosition in the cell's panel,
// initWithData(row), then entity, hp, maxHp, position; it keeps the card hidden until its
// appearance and calls onTick(0).

#include "common/logic/config/Rows.h"
#include "platform/engine/Armature.h"
#include "platform/fsm/StateMachine.h"
#include "platform/ui/Panel.h"

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class clsBattleEntity;
class clsBattleObjectScene;
class clsSpBar;
namespace ui {
class Button;
class LoadingBar;
} // namespace ui

enum ObjectType : int {
    kObjectTypeHero = 1,
    kObjectTypeNPC = 2,
    kObjectTypeBOSS = 3,
    kObjectTypeElite = 4,
};

class clsBattleObject : public ui::Panel, public fsm::StateHolder {
public:
    static constexpr int kBuffSlots = 3;
    static constexpr int kDepth = 30;

    clsBattleObject();
    ~clsBattleObject() override;

    // Builds the card from the unit's row; without a row a console line and nothing else.
    void initWithData(const UnitColumns* row);
    void onTick(double dt);
    // hp and isDead from the unit, then onTick(0).
    void syncInfo();
    void setScene(clsBattleObjectScene* s) { scene = s; }
    void setCloudPercent(double percent);
    // Shows a new armature of that name, first movement playing, on the bone.
    void changeSkin(std::string_view boneName, std::string_view armatureName);
    // A new, unattached body armature showing the row's body image.
    engine::ArmaturePtr createSkin() const;
    // Each buff id shows its own icon (pos 1 over the card, 2 and 3 in the left and right
    // columns of three slots); a type's bit stays in buffFlags while an id of it is shown.
    // A removal that comes before its addition cancels that addition.
    void addBuff(int buffId);
    void removeBuff(int buffId);
    // The text (as shown, UTF-8) in the speech bubble, which pops up by 50.
    void speak(const std::string& text);
    void pause();
    void resume();
    void setSkillEnable(bool visible);
    void hideUI();
    void showUI();

    virtual int getType() const = 0;
    virtual void spFullCallBack() {}
    virtual void death();
    virtual void initChild() {}

    // "g_" on cells 1-6, "w_" on 7-12.
    std::string_view sidePrefix() const;
    bool isEnemySide() const { return index >= 1 && index <= 6; }

    const UnitColumns* data = nullptr;
    int index = 0;
    clsBattleObjectScene* scene = nullptr;
    clsBattleEntity* entity = nullptr;
    double hp = 0;
    double maxHp = 0;
    engine::Vec2 position;
    bool isDead = false;
    double scale = 0.6;
    bool bHadUsedSkill = false;
    std::uint64_t buffFlags = 0;
    std::uint64_t buffLackFlags = 0;
    std::array<int, kBuffSlots> leftBuffAddedIDs{};
    std::array<int, kBuffSlots> rightBuffAddedIDs{};

    engine::Armature* armature() const { return armature_.get(); }
    ui::Widget* ui() const { return ui_.get(); }
    ui::LoadingBar* ld_action_hp() const { return hpBar_; }
    clsSpBar* spBar() const { return spBar_.get(); }
    ui::Button* btn_skill() const { return skillButton_; }
    engine::Armature* handTip() const { return handTip_.get(); }
    engine::Node* buff() const { return buff_.get(); }
    ui::Widget* dialogueBox() const { return dialogueBox_.get(); }

protected:
    // The kind's death animation.
    virtual std::string_view deathMovement() const = 0;

private:
    void initBase();
    void initArmature();
    void initUI();
    void initHpBar();
    void initName();
    void initSkillButton();
    void initStates();
    void initDialogueBox();
    void bob();
    void playPrefixed(const std::any& name);
    void onSkillButton();
    void updateGauge();
    void updateHandTip(double dt);
    void updateHp();
    void showBuffIcon(const BuffRow& row, bool refresh);
    std::array<int, kBuffSlots>* buffColumn(int pos);
    void updateBuffBits(int type);

    engine::ArmaturePtr armature_;
    std::shared_ptr<ui::Widget> ui_;
    ui::LoadingBar* hpBar_ = nullptr;
    std::shared_ptr<clsSpBar> spBar_;
    ui::Button* skillButton_ = nullptr;
    engine::ArmaturePtr handTip_;
    std::shared_ptr<engine::Node> buff_;
    std::shared_ptr<ui::Widget> dialogueBox_;
    std::optional<double> dialogueScale_;
    std::set<int> shownBuffIds_;
    std::set<int> lackingBuffIds_;
};
