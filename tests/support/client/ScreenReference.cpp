/*
 * Compares a screenshot of the running scene with the stored image of the same name and reports a
 * mismatch as a test failure.
 */
#include "support/client/ScreenReference.h"

#include "platform/render/sdl/ImageCompare.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace test {

void expectScreenLikeReference(const ClientBed& bed, const std::string& name, const std::string& keptPrefix) {
    const std::filesystem::path shot = bed.writable() / name;
    // ASSERT returns from this helper alone, so the calling test goes on.
    ASSERT_TRUE(bed.screenshot(shot));
    const std::filesystem::path reference = ClientBed::dataDir() / "reference" / name;
    std::string kept;
    const ImageDifference d = compareWithReference(shot.string(), reference.string(), keptPrefix, kept);
    EXPECT_TRUE(d.matches()) << "the frame differs from " << reference << " in " << d.share * 100
                             << " % of the pixels; it is kept as " << kept;
}

} // namespace test
