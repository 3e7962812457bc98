/*
 * Keeps a ranking popup as a hidden child of its host and reuses it between openings. The host
 * fills it through setRows and setOwnPlace, whether it is shown or not, while open and close
 * change only visibility, backdrop and animation. close hides the root through a delayed action,
 * which open cancels. If the layout cannot be made, root_ stays null and these calls do nothing.
 */
#include "client/pages/rank/DamageBoard.h"

#include "client/pages/PopupAnimation.h"
#include "client/pages/rank/RankPopup.h"
#include "client/pages/rank/RankRows.h"
#include "client/utils/Layout.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Panel.h"

#include <algorithm>

namespace {

// A factor on the placed scale: with scale_ at 0.5 the panel shrinks to 0.4 on closing.
constexpr double kOpenFrom = 0.8;
constexpr double kCloseSeconds = 0.2;
// The space kept above the first row and below the last.
constexpr double kRowMargin = 5;

void setBackdrop(ui::Widget& root, int opacity) {
    if (auto* backdrop = dynamic_cast<ui::Panel*>(&root)) {
        backdrop->setBackgroundOpacity(opacity);
    }
}

} // namespace

clsDamageBoard::clsDamageBoard(engine::Node& host) : root_(createwidget(kRankPopupLayout)) {
    if (!root_) {
        return;
    }
    root_->setVisible(false);
    host.addChild(root_, kZOrder);
    // Kept because close() shrinks the panel, after which its current scale no longer tells the
    // placed one.
    scale_ = placeRankPopupPanel(*root_);
    showRankPopupTitles(*root_, false, false, true);
    // The handler holds this, so the board has to live as long as its root can take touches.
    addTouchEndEvent(*root_, [this](ui::Widget&) { close(); });
}

void clsDamageBoard::open() {
    if (!root_) {
        return;
    }
    // Drops a hide still pending from close(); otherwise a board reopened within kCloseSeconds
    // would vanish again.
    root_->stopAllActions();
    root_->setVisible(true);
    setBackdrop(*root_, kRankPopupBackdrop);
    if (engine::Node* panel = rankPopupPanel(*root_)) {
        panel->stopAllActions();
        playPopupOpening(*panel, scale_, 0.05, kOpenFrom * scale_);
    }
}

void clsDamageBoard::close() {
    if (!root_ || !root_->isVisible()) {
        return;
    }
    setBackdrop(*root_, 0);
    if (engine::Node* panel = rankPopupPanel(*root_)) {
        panel->stopAllActions();
        panel->runAction(engine::spawn(engine::fadeOut(kCloseSeconds),
                                       engine::scaleTo(kCloseSeconds, kOpenFrom * scale_)));
    }
    // The action runs on the root itself, so the plain pointer is valid when it fires; a shared
    // one would make the widget own itself meanwhile.
    ui::Widget* root = root_.get();
    root_->runAction(engine::sequence(engine::delayTime(kCloseSeconds),
                                      engine::callFunc([root] { root->setVisible(false); })));
}

bool clsDamageBoard::isOpen() const {
    // Still true while the closing animation plays, as the root is hidden only after it.
    return root_ && root_->isVisible();
}

void clsDamageBoard::setRows(const std::vector<DamageBoardEntry>& entries,
                             std::optional<std::int64_t> ownPlayerID, std::size_t listed) {
    ui::ScrollView* list = root_ ? rankPopupList(*root_) : nullptr;
    if (list == nullptr) {
        return;
    }
    list->innerContainer().removeAllChildren();
    const engine::Size view = list->contentSize();
    std::vector<ui::WidgetPtr> rows;
    for (const DamageBoardEntry& entry : entries) {
        ui::WidgetPtr row = createwidget(kRankRowLayout);
        if (!row) {
            // A row that cannot be made is left out, and the later ones move up.
            continue;
        }
        setWidgetVisible(row.get(), {"lba_lev"}, false);
        for (const char* count : {"lba_guanqia", "lba_meili", "lba_shouji"}) {
            setWidgetVisible(row.get(), {count}, false);
        }
        setWidgetVisible(row.get(), {"lba_shanghai"}, true);
        setNumberValue(row.get(), {"lba_paiming"}, entry.rank);
        setLabelText(row.get(), {"lbt_name"}, entry.name, false);
        setNumberValue(row.get(), {"lba_shanghai"}, static_cast<double>(entry.damage));
        bindRankRowPlayer(*row, entry.playerID, ownPlayerID);
        rows.push_back(std::move(row));
    }
    // Rows are laid by their own height, so none reaches outside the inner area.
    const double rowHeight = rows.empty() ? 0 : rows.front()->contentSize().height;
    // With 3 entries, listed at 10, rows 60 high and a view of 400, the height is 610: the first
    // row sits at 545 and the third at 425. A short list takes the view's height, which keeps its
    // rows at the top.
    const double counted = static_cast<double>(std::max(listed, rows.size()));
    const double height = std::max(rowHeight * counted + 2 * kRowMargin, view.height);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ui::Widget& row = *rows[k];
        row.setAnchorPoint({0, 0});
        row.setPosition((view.width - row.contentSize().width) / 2,
                        height - kRowMargin - rowHeight * static_cast<double>(k + 1));
        list->innerContainer().addChild(rows[k]);
    }
    list->setInnerContainerSize({view.width, height});
    // Comes after the resize, since the top depends on the inner height.
    list->jumpToTop();
}

void clsDamageBoard::setOwnPlace(std::optional<int> place) {
    if (root_) {
        showRankPopupOwnPlace(*root_, place);
    }
}
