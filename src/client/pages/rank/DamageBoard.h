#pragma once

// The damage board a boss page embeds: the ranking popup's layout under the host page, hidden
// until the host's ranking button opens it, closed (hidden again) by a tap. The host decides
// which entries it draws, in which order, with which place, whose row is its own and what the
// own-place caption shows. Its rows are its own, made from the ranking row layout with the
// damage column; the leaderboards' shared pool is not touched.

#include "platform/engine/Node.h"
#include "platform/ui/Widget.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DamageBoardEntry {
    int rank = 0;
    std::string name;
    std::int64_t damage = 0;
    std::optional<std::int64_t> playerID;
};

class clsDamageBoard {
public:
    static constexpr int kZOrder = 10;

    // Builds the board as a child of the host, hidden.
    explicit clsDamageBoard(engine::Node& host);
    clsDamageBoard(const clsDamageBoard&) = delete;
    clsDamageBoard& operator=(const clsDamageBoard&) = delete;

    // Shows the board with its backdrop dimmed and pops its panel in.
    void open();
    // Clears the backdrop, pops the panel out and then hides the board.
    void close();
    bool isOpen() const;

    // Draws one row per entry, in order, the first at the top; the row of `ownPlayerID` is
    // marked. The list's height counts `listed` rows (never fewer than the entries drawn), so a
    // host that draws the head of a longer list shows the space the rest would take.
    void setRows(const std::vector<DamageBoardEntry>& entries, std::optional<std::int64_t> ownPlayerID,
                 std::size_t listed = 0);
    // The own place's caption and number; none shows the not-ranked caption.
    void setOwnPlace(std::optional<int> place);

    ui::Widget* root() const { return root_.get(); }

private:
    ui::WidgetPtr root_;
    double scale_ = 1;
};
