#pragma once

// The tips of the loading screen, each shown beside a partner's picture.

#include <optional>
#include <string>

struct LoadingTip {
    int heroId = 0;
    // Three short lines, in the loading screen's bitmap font.
    std::string text;

    friend bool operator==(const LoadingTip&, const LoadingTip&) = default;
};

// Without an index, one of the fifteen tips drawn uniformly; with a whole index 1 to 15, that
// tip; with any other index, the default tip.
LoadingTip getTransitionRandomTips(std::optional<double> index = std::nullopt);
