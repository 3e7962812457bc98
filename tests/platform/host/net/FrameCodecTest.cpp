/*
 * Checks the frame encoder and decoder against each other and against bytes written out by hand.
 * Frames go through encodeFrame into one byte string, reach a FrameDecoder whole or in pieces, and
 * come back through drain, which has to give the same frames however the stream was cut. rawFrame
 * writes frames with false lengths or bad names, to check the decoder's errors and the position
 * they report.
 */
#include "platform/host/net/FrameCodec.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using host::Frame;
using host::FrameDecoder;

std::string encoded(const Frame& frame) {
    const std::optional<std::string> bytes = host::encodeFrame(frame.name, frame.sequence, frame.body);
    EXPECT_TRUE(bytes) << frame.name;
    return bytes.value_or("");
}

// next gives nothing both when it needs more bytes and when the stream is broken, so callers ask
// broken to tell the two apart.
std::vector<Frame> drain(FrameDecoder& decoder) {
    std::vector<Frame> out;
    while (std::optional<Frame> frame = decoder.next()) {
        out.push_back(std::move(*frame));
    }
    return out;
}

// A frame by hand: length, name length, name, sequence 1, body.
std::string rawFrame(std::uint32_t length, std::string_view name, std::string_view body = "") {
    // The length is written as given, not computed from the parts, so a case can claim more or
    // less than it holds.
    std::string out{static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                    static_cast<char>(length >> 8), static_cast<char>(length),
                    static_cast<char>(name.size())};
    out.append(name);
    out.append({0, 0, 0, 1});
    out.append(body);
    return out;
}

// The loginRequest literal is split because "\x03abc" would read as one long hex escape, and the
// explicit 7 keeps its final zero byte. A name of 255 bytes is the longest its one length byte can
// state. The last body leaves room for 1 + 10 + 4 bytes before it, which puts that frame exactly
// at the cap.
const std::vector<Frame> kFrames = {
    {"heartbeat", 0, ""},
    {"loginRequest", 1,
     std::string("\x0a\x03"
                 "abc\x10\x00",
                 7)},
    {"#resume", 0, "token"},
    {"a", 0xFFFFFFFFu, std::string(300, '\xff')},
    {std::string(255, '~'), 7, "x"},
    {"uploadIcon", 42, std::string(host::kMaxFrameLength - 1 - 10 - 4, 'p')},
};

} // namespace

TEST(FrameCodec, TheLayoutIsBigEndianLengthNameSequenceBody) {
    // The length counts only what follows it: 1 + 2 + 4 + 3 = 10, or 0x0a, in a frame of 14 bytes.
    EXPECT_EQ(encoded({"hb", 0x01020304, "xyz"}), std::string("\0\0\0\x0a\x02hb\x01\x02\x03\x04xyz", 14));
}

TEST(FrameCodec, FramesRoundTrip) {
    for (const Frame& frame : kFrames) {
        FrameDecoder decoder;
        decoder.feed(encoded(frame));
        const std::vector<Frame> got = drain(decoder);
        ASSERT_EQ(got.size(), 1u) << frame.name;
        EXPECT_EQ(got[0], frame);
        EXPECT_EQ(decoder.buffered(), 0u);
        EXPECT_FALSE(decoder.broken());
    }
}

TEST(FrameCodec, AStreamSplitAtAnyByteGivesTheSameFrames) {
    const std::vector<Frame> frames = {kFrames[0], kFrames[1], kFrames[3]};
    std::string stream;
    for (const Frame& frame : frames) {
        stream += encoded(frame);
    }
    // The first and last cuts leave one half empty, so feeding nothing must be harmless too.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        FrameDecoder decoder;
        decoder.feed(stream.substr(0, cut));
        std::vector<Frame> got = drain(decoder);
        decoder.feed(stream.substr(cut));
        for (Frame& frame : drain(decoder)) {
            got.push_back(std::move(frame));
        }
        EXPECT_EQ(got, frames) << "cut at byte " << cut;
    }
}

TEST(FrameCodec, ByteByByteAndCoalesced) {
    std::string stream;
    for (const Frame& frame : kFrames) {
        stream += encoded(frame);
    }
    FrameDecoder together;
    together.feed(stream);
    EXPECT_EQ(drain(together), kFrames);

    const std::vector<Frame> small(kFrames.begin(), kFrames.end() - 1);
    std::string smallStream;
    for (const Frame& frame : small) {
        smallStream += encoded(frame);
    }
    FrameDecoder single;
    std::vector<Frame> got;
    for (char byte : smallStream) {
        single.feed(std::string_view(&byte, 1));
        for (Frame& frame : drain(single)) {
            got.push_back(std::move(frame));
        }
    }
    EXPECT_EQ(got, small);
}

TEST(FrameCodec, ABrokenStreamStopsAndSaysWhere) {
    const std::string good = encoded({"ok", 1, "body"}); // 15 bytes
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // The least frame is 1 + 1 + 4 = 6 bytes. The printable cases claim 10 bytes but hold 1 + 3 +
    // 4 = 8, so their error has to come while the frame is still incomplete.
    const std::vector<Case> cases = {
        {"over the cap", rawFrame(host::kMaxFrameLength + 1, "big"),
         "length 1048577 over the cap of 1048576"},
        {"the largest length", rawFrame(0xFFFFFFFFu, "x"), "over the cap"},
        {"below the least frame", rawFrame(5, "x"), "length 5 below the least frame of 6"},
        {"empty name", rawFrame(6, ""), "name length 0 does not fit a frame of 6"},
        {"name longer than its frame", rawFrame(8, "abcdef"), "name length 6 does not fit a frame of 8"},
        {"space", rawFrame(10, "a b"), "name byte 32 is not printable"},
        {"control",
         rawFrame(10, "a\x07"
                      "b"),
         "name byte 7 is not printable"},
        {"delete", rawFrame(10, "ab\x7f"), "name byte 127 is not printable"},
        {"high byte",
         rawFrame(10, "\xc3\xa9"
                      "b"),
         "name byte 195 is not printable"},
        {"zero", rawFrame(10, std::string("a\0b", 3)), "name byte 0 is not printable"},
    };
    for (const Case& c : cases) {
        // Seen as soon as the bad part is in, whole frame or not, after a good frame.
        const std::string stream = good + c.bytes;
        // Cuts begin after the good frame, so the first drain has it and the error names frame 2
        // at byte 15, its own 15 bytes being the offset.
        for (std::size_t cut = good.size(); cut <= stream.size(); ++cut) {
            FrameDecoder decoder;
            decoder.feed(stream.substr(0, cut));
            std::vector<Frame> got = drain(decoder);
            decoder.feed(stream.substr(cut));
            for (Frame& frame : drain(decoder)) {
                got.push_back(std::move(frame));
            }
            ASSERT_EQ(got.size(), 1u) << c.what << ", cut at " << cut;
            ASSERT_TRUE(decoder.broken()) << c.what << ", cut at " << cut;
            EXPECT_NE(decoder.error().find("frame 2 at byte 15: "), std::string::npos) << decoder.error();
            EXPECT_NE(decoder.error().find(c.error), std::string::npos) << c.what << ": " << decoder.error();
        }
        // Here the bad frame comes first, and the good one fed after it must be neither decoded
        // nor kept in the buffer.
        FrameDecoder decoder;
        decoder.feed(c.bytes);
        EXPECT_FALSE(decoder.next());
        decoder.feed(good);
        EXPECT_FALSE(decoder.next()) << c.what << ": a broken stream takes nothing more";
        EXPECT_EQ(decoder.buffered(), 0u);
    }
}

TEST(FrameCodec, WhatCannotBeFramedIsRefused) {
    // A name of one byte leaves the cap less 1 + 1 + 4 bytes for the body.
    const std::string atCap(host::kMaxFrameLength - 1 - 1 - 4, 'b');
    EXPECT_TRUE(host::encodeFrame("a", 0, atCap));
    EXPECT_FALSE(host::encodeFrame("a", 0, atCap + "b")) << "one byte over the cap";
    EXPECT_FALSE(host::encodeFrame("", 0, ""));
    EXPECT_FALSE(host::encodeFrame(std::string(256, 'n'), 0, ""));
    EXPECT_FALSE(host::encodeFrame("two words", 0, ""));
    EXPECT_FALSE(host::encodeFrame("caf\xc3\xa9", 0, ""));
}
