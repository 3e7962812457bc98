// The avatar check: "requestIcon" goes to the server when the cached picture is missing or
// its checksum is not the server's.

#include "UserFixture.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "platform/host/core/Crc.h"
#include "platform/host/files/FileUtils.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <algorithm>
#include <fstream>
#include <string>

#include <heartbeat.pb.h>

namespace {

// Connects the client to a game server in the same process and judges the check by the frames that
// the server has received.
class AvatarCheckTest : public test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        ASSERT_TRUE(test::connectToLoopback(server));
    }
    void TearDown() override {
        // The client's connection is closed before the base fixture takes down what it set up.
        net.reset();
        UserTest::TearDown();
    }

    // The requests sent so far: a heartbeat sent after them arrives after them.
    int iconRequests() {
        sendMsg("heartbeat", heartbeat());
        ++heartbeats;
        const auto count = [this](const char* name) {
            return std::count_if(server.frames().begin(), server.frames().end(),
                                 [&](const host::Frame& frame) { return frame.name == name; });
        };
        // Both counts are totals since the connection was made. Once the server holds as many
        // heartbeats as were sent, each icon request sent before the last one has arrived too and
        // can be counted.
        EXPECT_TRUE(test::deliverUntil(server, [&] { return count("heartbeat") == heartbeats; }));
        return static_cast<int>(count("requestIcon"));
    }

    loopback::GameServer server;
    int heartbeats = 0;
};

TEST_F(AvatarCheckTest, AMissingOrChangedPictureIsRequestedAgain) {
    const std::string picture = "not really a jpeg";
    const std::uint32_t crc = host::calculateCRC(picture, picture.size(), VAR_CRCVAL);
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::optional<std::uint32_t> iconCRC;
        int requests;
    };
    // The fourth case pushes a checksum of the right bytes computed from 0 instead of VAR_CRCVAL,
    // so it must count as a different picture. Without a checksum in the push nothing is
    // requested, even though the file is missing.
    const Case cases[] = {
        {"no picture", std::nullopt, crc, 1},
        {"the server's picture", picture, crc, 0},
        {"another picture", picture + "!", crc, 1},
        {"a checksum without the seed", picture, host::calculateCRC(picture, picture.size(), 0), 1},
        {"no checksum in the push", std::nullopt, std::nullopt, 0},
    };
    int sent = 0;
    for (const Case& check : cases) {
        SCOPED_TRACE(check.what);
        const std::string path = host::fileUtils().writablePath() + "icon.jpg";
        // The picture of the previous case would otherwise still be there for the cases that need
        // it missing.
        std::filesystem::remove(path);
        if (check.file) {
            // Binary mode writes the bytes unchanged, so the file has the checksum computed above.
            std::ofstream(path, std::ios::binary) << *check.file;
        }
        pushPlayer([&](PlayerInfoMsg& info) {
            // Gives the push a field of its own in the case that carries no checksum.
            info.set_gold(1);
            if (check.iconCRC) {
                info.set_iconcrc(*check.iconCRC);
            }
        });
        // iconRequests returns a running total, so the expected numbers add up over the cases: 1,
        // 1, 2, 3, 3.
        sent += check.requests;
        EXPECT_EQ(iconRequests(), sent);
    }
}

} // namespace
