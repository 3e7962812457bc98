// expect_like_reference SHOT REFERENCE: exits 0 when the frame SHOT matches the reference image
// within the reference tests' tolerance, 1 (naming where the frame is kept) when it does not.
// The program tests' scripts compare the program's screenshots with it.

#include "platform/render/sdl/ImageCompare.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: expect_like_reference SHOT REFERENCE\n");
        return 2;
    }
    std::string kept;
    const test::ImageDifference d = test::compareWithReference(argv[1], argv[2], "program-", kept);
    if (d.matches()) {
        return 0;
    }
    std::fprintf(stderr, "%s differs from %s (%s, %.2f %% of the pixels); the frame is kept as %s\n", argv[1],
                 argv[2],
                 !d.loaded     ? "not loaded"
                 : !d.sameSize ? "another size"
                               : "same size",
                 d.share * 100, kept.c_str());
    return 1;
}
