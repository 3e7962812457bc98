/*
 * Feeds text to the shared text input and checks which box receives it and what events follow.
 * Inserted text goes to the one field that is attached, either by a tap or by attachWithIME; a
 * return, another field's attach or removal from the scene ends that. The fixture records the
 * events of its own box only.
 */
#include "platform/ui/TextField.h"

#include "platform/engine/TestTouch.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace ui;

class Typing : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        box = EditBox::create({302, 42}, {});
        box->setPlaceholder("请输入文字");
        box->setMaxLength(5);
        scene->addChild(box);
        box->addEventListener([this](TextField&, TextFieldEvent e) { events.push_back(e); });
    }
    EditBoxPtr box;
    std::vector<TextFieldEvent> events;
};

TEST_F(Typing, TheFocusedBoxTakesTypedTextUpToItsLengthInCharacters) {
    textInput().insertText("lost");
    EXPECT_EQ(box->text(), "") << "nothing holds the keyboard yet";
    EXPECT_EQ(box->shownText(), "请输入文字");
    EXPECT_EQ(box->contentSize(), (engine::Size{302, 42})) << "an edit box keeps its size";

    engine::tapNode(*box);
    ASSERT_TRUE(box->isAttached());
    textInput().insertText("ab");
    // Three places are left: the line break is dropped and 真 is cut off.
    textInput().insertText("仙侠\n修真");
    EXPECT_EQ(box->text(), "ab仙侠修") << "five code points; line breaks are not text";
    // The box is full, so nothing is added and no third Insert appears in the list below.
    textInput().insertText("x");
    textInput().deleteBackward();
    EXPECT_EQ(box->text(), "ab仙侠");
    // The mask shows one star per character, four here, not one per byte.
    box->setPasswordMode(true);
    EXPECT_EQ(box->shownText(), "****");

    textInput().pressReturn();
    EXPECT_FALSE(box->isAttached());
    EXPECT_EQ(events, (std::vector{TextFieldEvent::Attach, TextFieldEvent::Insert, TextFieldEvent::Insert,
                                   TextFieldEvent::Delete, TextFieldEvent::Return, TextFieldEvent::Detach}));
}

TEST_F(Typing, TheKeyboardMovesBetweenBoxesAndGoesWithARemovedOne) {
    auto other = TextField::create("name");
    scene->addChild(other);
    std::vector<bool> keyboard;
    textInput().setKeyboardHook([&](bool open) { keyboard.push_back(open); });
    box->attachWithIME();
    other->attachWithIME();
    EXPECT_FALSE(box->isAttached());
    EXPECT_EQ(textInput().focused(), other.get());
    EXPECT_EQ(events.back(), TextFieldEvent::Detach);
    other->removeFromParent();
    other.reset();
    engine::director().step(0);
    EXPECT_EQ(textInput().focused(), nullptr);
    textInput().insertText("ignored");
    EXPECT_EQ(keyboard, (std::vector{true, false, true}));
    // The hook refers to the local vector and must go before the test returns.
    textInput().setKeyboardHook({});
}

} // namespace
