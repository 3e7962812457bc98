/*
 * Feeds avatar messages through the dispatcher and checks the picture file on disk together with
 * the views that reload it. The fixture puts a scene with its own refresh counter behind an open
 * hook page, so the scene's reload is counted in refreshes and the page's is logged in calls.
 * Pictures are a hand-built PNG header plus filler, enough to pass or fail the checks on size and
 * format.
 */
#include "client/packetHandler/otherHandler/AvatarIcon.h"

#include "HookPage.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/host/core/FileIo.h"

#include <filesystem>

#include <other.pb.h>

namespace {

using test::PushTest;

// The hub: the running scene, which shows the avatar.
class HubScene : public engine::Scene, public IconView {
public:
    void refreshIcon() override { ++refreshes; }
    int refreshes = 0;
};

// The header of a PNG of that size: what the size check reads.
std::string pngHeader(unsigned width, unsigned height) {
    // The length is given because the literal contains zero bytes, which would otherwise end the
    // string: 8 signature bytes, 4 of chunk length and 4 of chunk type make 16.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {width, height}) {
        // PNG stores its integers high byte first, so 120 becomes 00 00 00 78.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

responseIcon icon(std::string data) {
    responseIcon message;
    message.set_data(std::move(data));
    return message;
}

class AvatarIconTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        bed.run(hub);
        open(kTagRoleInfoPage);
    }

    std::filesystem::path file() const { return bed.writable() / kAvatarFile; }

    std::shared_ptr<HubScene> hub = std::make_shared<HubScene>();
};

TEST_F(AvatarIconTest, APictureIsWrittenAndTheHubAndTheProfileReloadIt) {
    const std::string picture = pngHeader(120, 120) + std::string(2000, 'x');
    feed(icon(picture));
    EXPECT_EQ(host::readFile(file()), picture);
    EXPECT_EQ(hub->refreshes, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"8006 refreshIcon"});
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
}

TEST_F(AvatarIconTest, AnOversizeOrUndecodablePictureIsNotKeptAndTheDefaultPortraitShows) {
    const std::string cases[] = {
        pngHeader(120, 120) + std::string(kAvatarMaxBytes, 'x'),
        "not a picture at all",
        "",
    };
    for (const std::string& data : cases) {
        SCOPED_TRACE(data.size());
        // A good avatar is stored first in each round, so the file's absence afterwards proves
        // removal and not merely a skipped write.
        feed(icon(pngHeader(64, 64)));
        ASSERT_TRUE(std::filesystem::exists(file()));
        calls.clear();
        feed(icon(data));
        EXPECT_FALSE(std::filesystem::exists(file())) << "the earlier avatar goes too";
        EXPECT_EQ(calls, std::vector<std::string>{"8006 refreshIcon"});
        EXPECT_TRUE(log.contains("the default portrait shows"));
    }
    // The header counts towards the cap, so the filler is shortened by it; a picture of exactly
    // kAvatarMaxBytes is still kept.
    const std::string atTheCap =
        pngHeader(120, 120) + std::string(kAvatarMaxBytes - pngHeader(120, 120).size(), 'x');
    ASSERT_EQ(atTheCap.size(), kAvatarMaxBytes);
    feed(icon(atTheCap));
    EXPECT_TRUE(std::filesystem::exists(file()));
}

} // namespace
