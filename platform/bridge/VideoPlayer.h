#pragma once

// The full-screen film player of the intro.

#include <functional>
#include <string>

namespace bridge {

struct VideoRequest {
    std::string path;        // without the extension: "res/cg"
    std::string skipCaption; // the caption of the skip control
    int width = 0;
    int height = 0;
};

class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    // `finished` runs once the film has ended or was skipped.
    virtual void playVideo(const VideoRequest& request, std::function<void()> finished) = 0;
};

} // namespace bridge
