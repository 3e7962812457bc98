// Voice clips coming down: the download keyed by its clip, the ids that may name a file, the
// play animation with its time-out, and the cache in the pack-storage folder.

#include "client/pages/chat/VoiceClips.h"

#include "ChatFixture.h"
#include "client/pages/chat/ChatLines.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/files/FileUtils.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The id comes from the server and becomes part of a path, so separators and dots must not pass. A
// sign or a leading space is refused as well, although many number parsers would take " 7" or
// "-5".
TEST(VoiceClips, OnlyARunOfDigitsNamesAClipFile) {
    const struct {
        std::string id;
        bool valid;
    } cases[] = {{"1001", true},  {"0", true},    {"", false},   {"../icon", false},
                 {"12/3", false}, {"12a", false}, {"-5", false}, {" 7", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isClipId(c.id), c.valid) << c.id;
    }
    EXPECT_EQ(clipFileName("1001"), "1001.caf");
}

TEST(VoiceClips, ADownloadTakesOnlyTheChunksOfItsOwnClipAndIsAbandonedPastTheLargestClip) {
    const std::string chunk(30000, 'a');
    // A script of events fed to one VoiceDownload; bytes is used by the chunk steps alone.
    struct Step {
        char what; // r request, c chunk, e end
        std::string id;
        std::size_t bytes;
    };
    // A request replaces the pending clip, so after r1, r2 the chunk of clip 1 is ignored and clip
    // 2 ends with its own 7 bytes. An empty id counts as the pending clip. At 90000 bytes the
    // download still stands; the one byte after that abandons it, and its end yields nothing.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::optional<std::pair<std::string, std::size_t>> finished; // of the last end
    } cases[] = {
        {"whole clip", {{'r', "1", 0}, {'c', "1", 30000}, {'c', "1", 5}, {'e', "1", 0}}, {{"1", 30005}}},
        {"chunks without an id belong to the pending clip",
         {{'r', "1", 0}, {'c', "", 10}, {'e', "", 0}},
         {{"1", 10}}},
        {"late chunks of an abandoned clip stay out of the next",
         {{'r', "1", 0}, {'r', "2", 0}, {'c', "1", 30000}, {'c', "2", 7}, {'e', "1", 0}, {'e', "2", 0}},
         {{"2", 7}}},
        {"a stale end leaves the pending clip", {{'r', "2", 0}, {'c', "2", 3}, {'e', "1", 0}}, std::nullopt},
        {"more than 90000 bytes abandon it",
         {{'r', "1", 0},
          {'c', "1", 30000},
          {'c', "1", 30000},
          {'c', "1", 30000},
          {'c', "1", 1},
          {'e', "1", 0}},
         std::nullopt},
        {"nothing pending", {{'c', "1", 5}, {'e', "1", 0}}, std::nullopt},
    };
    for (const auto& c : cases) {
        VoiceDownload download;
        std::optional<VoiceClip> last;
        for (const Step& step : c.steps) {
            if (step.what == 'r') {
                download.request(step.id);
            } else if (step.what == 'c') {
                // The content is irrelevant here; only the size and the owner of the bytes are
                // compared.
                download.append(step.id,
                                std::string_view(chunk).substr(0, std::min(step.bytes, chunk.size())));
                if (step.bytes > chunk.size()) {
                    download.append(step.id, std::string(step.bytes - chunk.size(), 'b'));
                }
            } else {
                last = download.end(step.id);
            }
        }
        // Stops on a mismatch, so that c.finished holds a value wherever it is read below.
        ASSERT_EQ(last.has_value(), c.finished.has_value()) << c.name;
        if (last) {
            EXPECT_EQ(last->id, c.finished->first) << c.name;
            EXPECT_EQ(last->data.size(), c.finished->second) << c.name;
        }
    }
}

class VoicePlayTest : public test::ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // The animation's three pictures have to exist for their textures to load; the frame
        // helper tells them apart by file name.
        for (int n = 1; n <= 3; ++n) {
            bed.writeImage("res/UI/liaotian/img_bofangBG" + std::to_string(n) + ".png", 30, 30);
        }
    }
    ui::RichElementView& icon(std::size_t index) {
        return *g_chatList->lines(1).at(index)->elementByTag(kChatVoiceIconTag);
    }
    std::string frame(std::size_t index) {
        // The icon's picture is a sprite among its children. The first one found decides; without
        // a sprite or a texture the name stays empty and matches no frame.
        for (const engine::NodePtr& child : icon(index).children()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
                const std::string key = sprite->texture() ? sprite->texture()->key : std::string();
                // Drawn from the test's own folder.
                return std::filesystem::path(key).lexically_relative(bed.writable()).string();
            }
        }
        return {};
    }
    std::string cached(const std::string& id) const { return host::fileUtils().writablePath() + id + ".caf"; }
    // Pushes a piece of a download by hand, which lets a test choose the order, the id and the
    // moment of arrival.
    void chunk(const std::string& id, const std::string& data) {
        msgvoiceContent content;
        content.set__data(data);
        content.set_id(id);
        pushFrame("msgvoiceContent", content);
    }
    void end(const std::string& id) {
        msgvoiceEnd done;
        done.set_id(id);
        pushFrame("msgvoiceEnd", done);
    }
};

TEST_F(VoicePlayTest, AnUncachedClipIsRequestedWrittenAndPlayedAndAnimatesUntilItsPlaybackEnds) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    // The loopback server would answer the request itself; silent, it leaves the chunks to the
    // test.
    server.silent(true);
    push(test::voiceLine(20000, "1001", 4));
    engine::tapNode(icon(0));
    pump();
    EXPECT_THAT(sentChat(), ElementsAre("requestVoice"));
    EXPECT_EQ(server.expect("requestVoice")->body<requestVoice>()->id(), "1001");
    // The animation starts with the tap, while the clip is still on its way, and has moved on to
    // the second picture after 0.34 s.
    EXPECT_EQ(frame(0), "res/UI/liaotian/img_bofangBG1.png");
    bed.advance(0.34);
    EXPECT_EQ(frame(0), "res/UI/liaotian/img_bofangBG2.png");

    chunk("1001", "clip-");
    chunk("1001", "bytes");
    // The end triggers the write: both chunks are joined in order under the clip's id, and the
    // player is given the path of that file.
    end("1001");
    EXPECT_EQ(host::fileUtils().getFileData(cached("1001")), "clip-bytes");
    EXPECT_THAT(voices->calls(), ElementsAre("playRecord " + cached("1001")));
    // The arrival cancelled the time-out: it still animates after 5 s.
    bed.advance(6);
    // Which picture is up after 6 s does not matter; that it changes within another 0.34 s proves
    // the animation is still running.
    const std::string before = frame(0);
    bed.advance(0.34);
    EXPECT_NE(frame(0), before);
    bed.clearAudio();
    // The end of playback does two things: the icon goes back to rest and the music resumes.
    ASSERT_TRUE(voices->finishPlay());
    EXPECT_EQ(frame(0), kVoiceIconRest);
    EXPECT_THAT(bed.audioCalls(), ElementsAre("resumeMusic"));

    // Cached now: played again without a request.
    voices->clear();
    engine::tapNode(icon(0));
    pump();
    EXPECT_THAT(sentChat(), IsEmpty());
    EXPECT_THAT(voices->calls(), ElementsAre("playRecord " + cached("1001")));
    // Without a download to wait for, the time-out ends the animation while the clip plays.
    bed.advance(5.1);
    EXPECT_EQ(frame(0), kVoiceIconRest);
}

TEST_F(VoicePlayTest, AClipThatNeverComesStopsAnimatingAfterFiveSecondsAndItsLateChunksNeverJoinTheNextClip) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    server.silent(true);
    push(test::voiceLine(20000, "1001", 4));
    push(test::voiceLine(20000, "1002", 4));
    engine::tapNode(icon(0));
    bed.advance(1);
    // One clip at a time.
    engine::tapNode(icon(1));
    pump();
    EXPECT_THAT(sentChat(), ElementsAre("requestVoice"));
    // Together with the second before and the pumped frames this passes the 5 s since the first
    // tap.
    bed.advance(4.2);
    EXPECT_EQ(frame(0), kVoiceIconRest);

    // The time-out has also freed the way for another clip, so the same tap now sends a request.
    engine::tapNode(icon(1));
    pump();
    EXPECT_THAT(sentChat(), ElementsAre("requestVoice"));
    // The chunks and the end of the abandoned clip arrive while 1002 is pending. They neither
    // create a file of their own nor mix "stale" into the next one, nor close it early.
    chunk("1001", "stale");
    end("1001");
    chunk("1002", "fresh");
    end("1002");
    EXPECT_FALSE(std::filesystem::exists(cached("1001")));
    EXPECT_EQ(host::fileUtils().getFileData(cached("1002")), "fresh");
    EXPECT_THAT(voices->calls(), ElementsAre("playRecord " + cached("1002")));
}

TEST_F(VoicePlayTest, AClipIdThatIsNoRunOfDigitsIsNeitherRequestedNorWritten) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    server.silent(true);
    push(test::voiceLine(20000, "../icon", 4));
    engine::tapNode(icon(0));
    pump();
    // The chunk and the end are pushed without any request, so the refusal has to hold on the
    // receiving side too and not only at the tap.
    chunk("../icon", "bytes");
    end("../icon");
    EXPECT_THAT(sentChat(), IsEmpty());
    EXPECT_THAT(voices->calls(), IsEmpty());
    EXPECT_EQ(frame(0), kVoiceIconRest);
    // With this id the file would land one level above the writable folder.
    EXPECT_FALSE(std::filesystem::exists(host::fileUtils().writablePath() + "../icon.caf"));
}

TEST_F(VoicePlayTest, TheLoopbackServerHandsBackAnUploadedClipInChunks) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    const std::string clip(70000, 'z');
    ASSERT_TRUE(host::fileUtils().writeFile("lastRecord.caf", clip));
    // Skips the microphone and uploads the file directly as a clip of 6 seconds. 70000 bytes go up
    // as 30000, 30000 and 10000.
    g_chatList->sendVoice(6);
    pump();
    ASSERT_EQ(g_chatList->lines(1).size(), 1u);
    engine::tapNode(icon(0));
    pump();
    ASSERT_EQ(voices->calls().size(), 1u);
    // The server chose the clip's id, so the path is taken from the device call instead of being
    // built here.
    const std::string played = voices->calls().front().substr(std::string("playRecord ").size());
    EXPECT_EQ(host::fileUtils().getFileData(played), clip);
}

} // namespace
