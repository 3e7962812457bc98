/*
 * Runs the resource updater against a local HTTP stub and checks what it installs, reports and
 * logs. A test publishes a version file and the files it lists, then runPass starts an update and
 * polls stub and updater in turn until the update stops. The updater and the file utilities are
 * process-wide, so TearDown resets both. Within one test the temporary writable folder carries the
 * installed files from pass to pass, which is how later passes are compared with earlier ones.
 */
#include "platform/host/update/ResourcesUpdate.h"

#include "platform/host/core/Crc.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/files/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/http/HttpStub.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using host::ResourcesUpdate;
using host::resourcesUpdate;
using ::testing::ElementsAre;

// One file of a published version. The relative path is used twice: as the name in the version
// file and, after a slash, as the address on the stub.
struct Served {
    std::string path;
    std::string bytes;
};

// The version file listing these files at their true size and checksum.
std::string versionFile(const std::string& version, const std::vector<Served>& files) {
    nlohmann::json list = nlohmann::json::array();
    // Size and checksum are derived from the bytes given here, so a test makes a mismatch by
    // serving other bytes for the same path afterwards.
    for (const Served& f : files) {
        list.push_back({{"path", f.path},
                        {"size", f.bytes.size()},
                        {"crc32", host::crc32Text(host::calculateCRC(f.bytes, f.bytes.size(), 0))}});
    }
    return nlohmann::json{{"Current_Version", version},
                          {"ServerList", nlohmann::json::array()},
                          {"Resources", {{"files", list}}}}
        .dump();
}

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stub is on this machine; a proxy of the environment must not be asked.
        setenv("no_proxy", "127.0.0.1", 1);
        host::fileUtils().setWritablePath(writable.path().string());
        // The handler writes into this fixture while the updater outlives it, so no pass may run
        // once the fixture is gone. The text is copied into a string because a string_view does
        // not own what it shows.
        resourcesUpdate().setRemoteConfigHandler(
            [this](std::string_view json) { configs.emplace_back(json); });
    }
    void TearDown() override {
        resourcesUpdate().reset();
        host::fileUtils().reset();
    }

    // Publishes a version with its files on the stub.
    void publish(const std::string& version, const std::vector<Served>& files) {
        // Serving a path again replaces its earlier answer, while files of an older version that
        // are not published again stay on the stub.
        server.serve("/version.json", versionFile(version, files));
        for (const Served& f : files) {
            server.serve("/" + f.path, f.bytes);
        }
    }
    // Runs a pass to its end, polling the stub and the updater in turn.
    void runPass(const std::string& address) {
        // One loop polls both sides, so a request and its answer move on in turns. The bound ends
        // a pass that hangs. The assertion after the loop is fatal to this helper only: the
        // calling test still goes on to its own checks.
        resourcesUpdate().updateAssets(address);
        for (int i = 0; i < 200000 && resourcesUpdate().isRunning(); ++i) {
            server.poll();
            resourcesUpdate().poll();
        }
        ASSERT_FALSE(resourcesUpdate().isRunning());
    }
    // Reads from the folder of downloaded resources; nullopt stands for a file that is not there,
    // such as one the next version dropped.
    std::optional<std::string> installed(const std::string& path) const {
        return host::readFile(fs::path(host::fileUtils().downloadedResourcePath()) / path);
    }
    // Lists whatever lies directly in the writable folder, so a temporary or retired folder left
    // over by a pass breaks the comparison. The names are sorted because directory order is
    // unspecified.
    std::vector<std::string> foldersOfWritable() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(writable.path())) {
            names.push_back(item.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir writable;
    test::HttpStub server;
    std::vector<std::string> configs;
};

TEST_F(UpdateTest, ANewVersionIsDownloadedVerifiedAndSwappedInAndThenIsLatest) {
    const std::string big(5000, 'm');
    publish("100012", {{"res/UI/ui_gengxin.json", "{\"v\": 12}"}, {"res/Music/login.mp3", big}});
    runPass(server.url("/version.json"));
    EXPECT_EQ(resourcesUpdate().getError(), 0);
    EXPECT_TRUE(resourcesUpdate().isLatestVersion());
    EXPECT_EQ(resourcesUpdate().installedVersion(), "100012");
    EXPECT_EQ(installed("res/UI/ui_gengxin.json"), "{\"v\": 12}");
    EXPECT_EQ(installed("res/Music/login.mp3"), big);
    // The JSON has 9 bytes and the music 5000.
    EXPECT_EQ(resourcesUpdate().getDownloadProgress().done, 5009U);
    EXPECT_EQ(resourcesUpdate().getDownloadProgress().total, 5009U);
    ASSERT_EQ(configs.size(), 1U);
    EXPECT_EQ(nlohmann::json::parse(configs[0])["Current_Version"], "100012");
    EXPECT_THAT(foldersOfWritable(), ElementsAre("newResouce"));

    // The next version keeps one file, changes one, drops one: only the changed one is fetched.
    publish("100013", {{"res/UI/ui_gengxin.json", "{\"v\": 12}"}, {"res/UI/new.json", "[]"}});
    runPass(server.url("/version.json"));
    EXPECT_TRUE(resourcesUpdate().isLatestVersion());
    EXPECT_EQ(installed("res/UI/ui_gengxin.json"), "{\"v\": 12}");
    EXPECT_EQ(installed("res/UI/new.json"), "[]");
    EXPECT_EQ(installed("res/Music/login.mp3"), std::nullopt);
    // Just the "[]" has to be fetched, so the total is 2 bytes and not the 11 of the whole
    // version.
    EXPECT_EQ(resourcesUpdate().getDownloadProgress().total, 2U);

    // The same version again: the version file only.
    runPass(server.url("/version.json"));
    EXPECT_TRUE(resourcesUpdate().isLatestVersion());
    // The stub's list runs across all three passes: three requests, then two, then one. The
    // handler below is called on every one of them, even when there is nothing to fetch.
    EXPECT_THAT(server.requested(),
                ElementsAre("/version.json", "/res/UI/ui_gengxin.json", "/res/Music/login.mp3",
                            "/version.json", "/res/UI/new.json", "/version.json"));
    EXPECT_EQ(configs.size(), 3U);
}

TEST_F(UpdateTest, AFailedPassLeavesTheInstalledResourcesAsTheyWere) {
    publish("100012", {{"res/a.txt", "old a"}});
    runPass(server.url("/version.json"));
    ASSERT_TRUE(resourcesUpdate().isLatestVersion());

    // publishBroken prepares the stub, error and logged are what the pass must then report, and
    // what names the case in failure output. The cases share one stub and one installed version,
    // so each of them serves its own version file over the one before.
    struct Case {
        const char* what;
        std::function<void()> publishBroken;
        int error;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"checksum",
         [&] {
             // "c" is served after publish and has the listed length of one byte, so the checksum
             // alone tells it from "b". The intact res/a.txt of the same version must not be
             // installed either.
             publish("100013", {{"res/a.txt", "new a"}, {"res/b.txt", "b"}});
             server.serve("/res/b.txt", "c");
         },
         ResourcesUpdate::kVerifyFailed, "res/b.txt: CRC-32"},
        {"longer",
         [&] {
             // The listed size comes from "new a", which is 5 bytes; the 14 bytes served run past
             // it.
             publish("100013", {{"res/a.txt", "new a"}});
             server.serve("/res/a.txt", "new a and more");
         },
         ResourcesUpdate::kVerifyFailed, "res/a.txt: more than its 5 bytes"},
        {"shorter",
         [&] {
             publish("100013", {{"res/a.txt", "new a"}});
             server.serve("/res/a.txt", "new");
         },
         ResourcesUpdate::kVerifyFailed, "res/a.txt: 3 bytes, expected 5"},
        {"file 404",
         [&] {
             // The version file is served without the file it lists, so the request for
             // res/missing.txt gets a 404.
             server.serve("/version.json", versionFile("100013", {{"res/missing.txt", "m"}}));
         },
         ResourcesUpdate::kDownloadFailed, "res/missing.txt: HTTP 404"},
        {"version 404", [&] { server.serve("/version.json", "gone", 404); },
         ResourcesUpdate::kVersionFileStatus, "version.json: HTTP 404"},
        {"not JSON", [&] { server.serve("/version.json", "{\"Current_Version\": "); },
         ResourcesUpdate::kVersionFileInvalid, "version.json: not a JSON object"},
        {"escaping path",
         [&] {
             server.serve("/version.json", versionFile("100013", {{"../evil.txt", "e"}}));
         },
         ResourcesUpdate::kVersionFileInvalid, "Resources.files[0].path is not a file name inside"},
        {"the updater's record",
         [&] {
             // The leading "./" makes the text differ from the record's name while the path still
             // leads to the same file, so comparing the raw strings would miss it.
             server.serve("/version.json", versionFile("100013", {{"./.installed.json", "{}"}}));
         },
         ResourcesUpdate::kVersionFileInvalid,
         "Resources.files[0].path takes the name of the updater's record"},
        {"huge size",
         [&] {
             // The size is 2^64 - 1, which would turn into -1 in a signed 64-bit integer. The
             // message must still show it whole, next to the limit of 32 MiB.
             server.serve("/version.json", R"({"Current_Version": 100013, "Resources": {"files": [
                 {"path": "res/a.txt", "size": 18446744073709551615, "crc32": "00000000"}]}})");
         },
         ResourcesUpdate::kVersionFileInvalid,
         "Resources.files[0].size 18446744073709551615 is above the 33554432 bytes a file may have"},
        {"bad crc",
         [&] {
             server.serve("/version.json", R"({"Current_Version": 100013, "Resources": {"files": [
                 {"path": "res/a.txt", "size": 1, "crc32": "12"}]}})");
         },
         ResourcesUpdate::kVersionFileInvalid, "Resources.files[0].crc32 is not eight hexadecimal digits"},
    };
    for (const Case& c : cases) {
        c.publishBroken();
        // Each case gets a new capture, so a line logged by an earlier case cannot satisfy this
        // one.
        test::LogCapture log;
        const std::size_t configsBefore = configs.size();
        runPass(server.url("/version.json"));
        EXPECT_EQ(resourcesUpdate().getError(), c.error) << c.what;
        EXPECT_FALSE(resourcesUpdate().isLatestVersion()) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        EXPECT_EQ(resourcesUpdate().installedVersion(), "100012") << c.what;
        EXPECT_EQ(installed("res/a.txt"), "old a") << c.what;
        EXPECT_THAT(foldersOfWritable(), ElementsAre("newResouce")) << c.what;
        // The handler hears only a version file that reads.
        EXPECT_EQ(configs.size() - configsBefore, c.error <= ResourcesUpdate::kVersionFileInvalid ? 0U : 1U)
            << c.what;
    }
}

// A kill between the install's two renames leaves only the retired folder; the next pass
// takes it back instead of deleting it, so nothing is downloaded again.
TEST_F(UpdateTest, AnInstallKilledBetweenItsRenamesKeepsTheInstalledResources) {
    publish("100012", {{"res/a.txt", "old a"}});
    runPass(server.url("/version.json"));
    ASSERT_TRUE(resourcesUpdate().isLatestVersion());
    // The first pass left "newResouce" in place; moving it aside by hand gives the state after the
    // first rename and before the second.
    fs::rename(writable.path() / "newResouce", writable.path() / "newResouce.old");

    test::LogCapture log;
    // Asked before the next pass, while the folder is still under its retired name, so the version
    // must be known without the repair that the pass makes.
    EXPECT_EQ(resourcesUpdate().installedVersion(), "100012");
    runPass(server.url("/version.json"));
    EXPECT_TRUE(resourcesUpdate().isLatestVersion());
    EXPECT_EQ(installed("res/a.txt"), "old a");
    EXPECT_THAT(foldersOfWritable(), ElementsAre("newResouce"));
    EXPECT_TRUE(log.contains("restored after an interrupted install"));
}

TEST_F(UpdateTest, AServerThatIsNotThereIsError1) {
    std::string address;
    {
        // The stub is destroyed at the end of the block, which leaves an address with the right
        // form where nothing answers any more.
        test::HttpStub gone;
        address = gone.url("/version.json");
    }
    test::LogCapture log;
    runPass(address);
    EXPECT_EQ(resourcesUpdate().getError(), ResourcesUpdate::kVersionFileUnreachable);
    EXPECT_TRUE(log.contains("resource update failed: " + address));
    EXPECT_TRUE(configs.empty());
}

} // namespace
