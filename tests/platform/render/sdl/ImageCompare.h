#pragma once

// Compares two PNG files pixel by pixel, for the reference-image tests of the SDL2 backend.

#include <string>

namespace test {

// Pixels whose channels differ by more than kChannelTolerance count as different; two frames
// match when at most kDifferentShare of their pixels do (font hinting and rounding).
constexpr int kChannelTolerance = 24;
constexpr double kDifferentShare = 0.01;

struct ImageDifference {
    bool loaded = false;
    bool sameSize = false;
    // The share of pixels that differ.
    double share = 1;

    bool matches() const { return loaded && sameSize && share <= kDifferentShare; }
};

ImageDifference compareImages(const std::string& a, const std::string& b);

// The frame drawn against its reference image. With IC_UPDATE_REFERENCE set (after a deliberate
// change of drawing) the frame first becomes the reference. A frame that differs is kept in the
// temporary folder as <keptPrefix><reference's name>; `kept` names it, else stays empty.
ImageDifference compareWithReference(const std::string& shot, const std::string& reference,
                                     const std::string& keptPrefix, std::string& kept);

} // namespace test
