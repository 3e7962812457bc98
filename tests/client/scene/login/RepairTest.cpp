// Repair from the login scene: the same confirmation and effect as on the update scene.

#include "LoginFixture.h"
#include "client/config/BuildConfig.h"
#include "client/scene/login/LoginScene.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/files/UserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Contains;
using ::testing::Not;

// Taps through the repair dialog twice, first cancelling and then confirming, and compares the
// downloaded file, the stored flags and the device's recorded calls after each. Confirming clears
// the data at once, while the application ends a frame later.
class RepairTest : public test::LoginTest {};

TEST_F(RepairTest, TheLoginSceneOffersRepairWhichDropsTheDownloadsAndEndsTheApplication) {
    const std::string downloaded = host::fileUtils().downloadedResourcePath() + "res/Data/hero.txt";
    ASSERT_TRUE(host::fileUtils().writeFile(downloaded, "downloaded"));
    showLogin();
    ASSERT_TRUE(running<clsLoginscene>());
    const std::string inited = "initedApp" + g_config.AppVersion;
    // The default is false, so true can only come from a stored flag. After the repair the default
    // is true for the same reason: false then proves a stored value and not a missing key.
    EXPECT_TRUE(host::userDefault().getBoolForKey(inited, false));

    // Cancelling closes the confirmation and changes nothing.
    EXPECT_FALSE(bed.isShown("pnl_root/pnl_querenkuang"));
    ASSERT_TRUE(bed.tap("pnl_root/btn_clear"));
    bed.advance(0.3);
    EXPECT_TRUE(bed.isShown("pnl_root/pnl_querenkuang"));
    ASSERT_TRUE(bed.tap("pnl_root/pnl_querenkuang/btn_quxiao"));
    EXPECT_FALSE(bed.isShown("pnl_root/pnl_querenkuang"));
    // readFile gives an empty optional when there is no file, so this checks existence and not
    // content.
    EXPECT_TRUE(host::readFile(downloaded));

    bed.advance(0.2); // past the shared debounce of taps
    ASSERT_TRUE(bed.tap("pnl_root/btn_clear"));
    bed.advance(0.3);
    ASSERT_TRUE(bed.tap("pnl_root/pnl_querenkuang/btn_queding"));
    EXPECT_FALSE(host::readFile(downloaded));
    EXPECT_FALSE(host::userDefault().getBoolForKey(inited, true));
    EXPECT_EQ(g_localRepository.get("resversion"), Value(10000));
    EXPECT_THAT(device->calls(), Not(Contains("exitApp")));
    // One short step is enough for the exit, which must not happen within the tap itself.
    bed.advance(0.02);
    EXPECT_THAT(device->calls(), Contains("exitApp"));
}

} // namespace
