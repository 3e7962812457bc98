// The register page against the loopback game server: what is typed is checked before it goes,
// a guest binds to a new name with its password in the credential store only, and a refusal
// leaves the page open as typed.

#include "client/scene/login/RegisterPage.h"

#include "LoginFixture.h"
#include "client/packetHandler/loginHandler/LoginHandler.h"
#include "client/scene/login/StoredAccount.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/files/UserDefault.h"
#include "platform/ui/TextField.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/SaveFile.h"

#include <login.pb.h>

namespace {

// Types into the register page, taps confirm and checks the tips, the account data and the request
// the server saw. The paths here lead from the page's tag down to its boxes and button and are
// what the helpers and taps look up. A binding test runs in a fixed order: loginAsGuest, openPage,
// type, tap. An accepted binding closes the page, so pageOpen turning false is the sign that the
// answer was handled, while a refusal is recognised by its tip.
constexpr const char* kAccount = "kTagRegisterPage/pnl_dialog/pnl_tanchuang/img_ditu1/txt_account";
constexpr const char* kPassword = "kTagRegisterPage/pnl_dialog/pnl_tanchuang/img_ditu2/txt_password";
constexpr const char* kRepeat = "kTagRegisterPage/pnl_dialog/pnl_tanchuang/img_ditu3/txt_repeat";
constexpr const char* kConfirm = "kTagRegisterPage/pnl_dialog/pnl_tanchuang/btn_denglu";

loopback::ServerOptions serverWithATakenName() {
    loopback::ServerOptions options = test::sampleServerOptions();
    // A name the server already knows, so binding to it is answered with tip 1018.
    options.accountNames = {"taken01"};
    return options;
}

class RegisterPageTest : public test::LoginTest {
protected:
    RegisterPageTest() : LoginTest(serverWithATakenName()) {}

    // Logged in to the hub as the guest "guest01" with something kept under its account key.
    void loginAsGuest() {
        showLogin();
        // Besides reaching the hub this leaves a credential under "guest01", which a binding later
        // has to remove.
        ASSERT_NO_FATAL_FAILURE(loginWithAccount("guest01", "gpw-1"));
        ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));
        // The loopback server hands out no guest accounts, so the guest is made here.
        setGuestAccount(true);
        // Set to 0 so that the change to 1 after a binding can be told from a value that was there
        // before.
        g_User.isCompleteAccount = 0;
        Value kept = Value::table();
        kept.set("sound", 1);
        // The key is made from the name and the server id. The value marks this record, so a test
        // can see whether it moved to the new name.
        g_localRepository.set(accountIndex("guest01", 7), kept);
    }

    void openPage() {
        clsRegisterPage::create()->show();
        // Past the end of the fade, so typing and tapping meet a page that is fully shown.
        bed.advance(clsRegisterPage::kFadeSeconds + 0.1);
    }

    ui::TextField* field(const char* path) const { return dynamic_cast<ui::TextField*>(bed.find(path)); }
    std::string typed(const char* path) const {
        const ui::TextField* box = field(path);
        // A missing box gives a text that no test types, so the comparison fails with a readable
        // message and no null is dereferenced.
        return box == nullptr ? "<no box>" : box->text();
    }

    void type(const std::string& name, const std::string& password, const std::string& repeated) {
        ui::TextField* account = field(kAccount);
        ui::TextField* secret = field(kPassword);
        ui::TextField* repeat = field(kRepeat);
        // Returns from this helper only, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(account && secret && repeat) << bed.missing();
        account->setText(name);
        secret->setText(password);
        repeat->setText(repeated);
        // Lets the page take in the text and also keeps the next tap apart from the last one,
        // since taps share a debounce.
        bed.advance(0.2);
    }

    bool pageOpen() const {
        return engine::director().runningScene()->childByTag(kTagRegisterPage) != nullptr;
    }
};

TEST_F(RegisterPageTest, BadInputShowsItsTipSendsNothingAndKeepsWhatWasTyped) {
    struct Case {
        const char* name;
        const char* password;
        const char* repeated;
        std::optional<int> tip;
    };
    // The checks have an order: a missing name gives 1040, then either password box left empty
    // gives 1041, and only two filled but different ones give 1042. The last row is valid and has
    // no tip.
    const Case cases[] = {
        {"", "pw-123456", "pw-123456", 1040},
        {"bound01", "", "pw-123456", 1041},
        {"bound01", "pw-123456", "", 1041},
        {"bound01", "pw-123456", "pw-654321", 1042},
        {"bound01", "pw-123456", "pw-123456", std::nullopt},
    };
    // Tests the rule by itself first; the second loop then shows that the page applies it before
    // sending.
    for (const Case& c : cases) {
        EXPECT_EQ(registerInputTip(c.name, c.password, c.repeated), c.tip) << c.name << " " << c.password;
    }

    showLogin();
    openPage();
    for (const Case& c : cases) {
        // The valid row would send a request, and there is no session here to answer it.
        if (!c.tip) {
            continue;
        }
        // Two rows in a row expect 1041, so the second could pass on the tip of the first.
        bed.clearTips();
        ASSERT_NO_FATAL_FAILURE(type(c.name, c.password, c.repeated));
        ASSERT_TRUE(bed.tap(kConfirm));
        EXPECT_TRUE(tipShown(*c.tip)) << *c.tip;
        // A request that went out would leave its response awaited, so nothing pending means
        // nothing sent.
        EXPECT_FALSE(g_eventResponse.isPending("completeResponse"));
        EXPECT_EQ(typed(kAccount), c.name);
        EXPECT_EQ(typed(kRepeat), c.repeated);
    }
}

TEST_F(RegisterPageTest, AGuestBindsAndItsPasswordGoesToTheCredentialStoreOnly) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    openPage();
    ASSERT_NO_FATAL_FAILURE(type("bound01", "npw-93xq", "npw-93xq"));
    ASSERT_TRUE(bed.tap(kConfirm));
    ASSERT_TRUE(settle([this] { return !pageOpen(); }));

    const std::optional<loopback::Received> sent = server.expect("completeRequest");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body<completeRequest>()->username(), "bound01");
    EXPECT_TRUE(tipShown(1043));
    EXPECT_FALSE(isGuestAccount());
    EXPECT_EQ(g_User.isCompleteAccount, 1);
    EXPECT_EQ(storedAccount().name, "bound01");
    EXPECT_EQ(credentials->load("bound01"), "npw-93xq");
    // The password moves with the name: an entry left under the old guest name would belong to an
    // account that is no longer stored.
    EXPECT_FALSE(credentials->load("guest01"));
    // The record written by loginAsGuest is now found under the new name, with its content, and
    // the old key is cleared.
    EXPECT_EQ(g_localRepository.get(accountIndex("bound01", 7)).get("sound"), Value(1));
    EXPECT_TRUE(g_localRepository.get(accountIndex("guest01", 7)).isNil());

    EXPECT_EQ(host::readFile(g_localRepository.path()).value_or("").find("npw-93xq"), std::string::npos);
    EXPECT_EQ(host::readFile(host::userDefault().filePath()).value_or("").find("npw-93xq"),
              std::string::npos);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("npw-93xq"), std::string::npos) << line;
    }
}

TEST_F(RegisterPageTest, ATakenNameIsRefusedAndThePageStaysUsable) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    openPage();
    ASSERT_NO_FATAL_FAILURE(type("taken01", "npw-93xq", "npw-93xq"));
    ASSERT_TRUE(bed.tap(kConfirm));
    // The page stays open on a refusal, so the tip is the only visible event to wait for.
    ASSERT_TRUE(settle([this] { return tipShown(1018); }));
    bed.advance(0.2);

    EXPECT_TRUE(pageOpen());
    EXPECT_FALSE(g_eventResponse.isPending("completeResponse"));
    EXPECT_TRUE(isGuestAccount());
    EXPECT_EQ(g_User.isCompleteAccount, 0);
    // The refused name is still in the box but must not have reached the stored account.
    EXPECT_EQ(storedAccount().name, "guest01");
    EXPECT_EQ(typed(kAccount), "taken01");
    EXPECT_EQ(typed(kRepeat), "npw-93xq");

    // Uses the same page without opening it again, so the first answer must have released the
    // confirm button.
    ASSERT_NO_FATAL_FAILURE(type("fresh01", "npw-93xq", "npw-93xq"));
    ASSERT_TRUE(bed.tap(kConfirm));
    ASSERT_TRUE(settle([this] { return !pageOpen(); }));
    EXPECT_EQ(storedAccount().name, "fresh01");
    EXPECT_FALSE(isGuestAccount());
}

// The binding answer names the account; a name that is not UTF-8 would make the stores fail.
TEST_F(RegisterPageTest, ABoundNameThatIsNotUtf8IsStoredRepairedWithALogLine) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // Only after the login, which needs the server's answers; from here on the test sends the
    // binding answer itself.
    server.silent(true);
    openPage();
    ASSERT_NO_FATAL_FAILURE(type("bound01", "npw-93xq", "npw-93xq"));
    ASSERT_TRUE(bed.tap(kConfirm));
    ASSERT_TRUE(settle([this] { return server.applied("completeRequest") == 1; }));
    completeResponse answer;
    answer.set_errorid(0);
    // FF cannot occur in UTF-8, so this one byte becomes one U+FFFD (EF BF BD) and the "bound"
    // before it stays as it was.
    answer.set_username("bound\xFF");
    answer.set_password("npw-93xq");
    server.send("completeResponse", answer);
    ASSERT_TRUE(settle([this] { return !pageOpen(); }));

    EXPECT_EQ(storedAccount().name, "bound\xEF\xBF\xBD");
    // The record's key has to be built from the repaired name as well, or the stored account would
    // not find its own data.
    EXPECT_FALSE(g_localRepository.get(accountIndex("bound\xEF\xBF\xBD", 7)).isNil());
    EXPECT_TRUE(log.contains("server text: completeResponse.username is not UTF-8"));
}

} // namespace
