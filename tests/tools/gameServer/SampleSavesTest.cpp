// The sample save that the run command plays: a player of level 12 who has been through the
// tutorial, so the session starts on a free hub. (The new-player path is the server without a
// save: the account has no role yet.)

#include "platform/host/core/FileIo.h"
#include "tools/gameServer/SaveFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <login.pb.h>

namespace {

const std::filesystem::path kSource = IC_SOURCE_DIR;

TEST(SampleSave, MarksEveryEventOfTheShippedTutorialAsDone) {
    const std::optional<loopback::PlayerSave> save =
        loopback::loadSave(kSource / "tools/gameServer/saves/sample.json");
    ASSERT_TRUE(save && save->playerinfo);
    const std::optional<std::string> script = host::readFile(kSource / "res/client/guideScript.json");
    ASSERT_TRUE(script);
    const nlohmann::json events = nlohmann::json::parse(*script).at("events");
    ASSERT_FALSE(events.empty());
    for (const nlohmann::json& event : events) {
        const int bit = event.at("bit").get<int>();
        EXPECT_NE(save->playerinfo->guiderecordflags() & (std::int64_t{1} << bit), 0) << "event bit " << bit;
    }
}

} // namespace
