#pragma once

// The pages over a battle, tested over a battle scene pushed on a hub: a line-up of the lead
// hero and three partners (their body pictures are the built ones), the game tables, and a hub
// that the battle scene is popped back to.

#include "client/pages/BasePage.h"
#include "client/scene/TransitionScene.h"
#include "common/logic/define/FunctionPage.h"
#include "support/client/ClientBed.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

inline constexpr int kLeadType = 50000;
inline constexpr int kLeadId = 1;
// The partners in line-up positions 2, 3 and 4.
inline constexpr int kPartnerTypes[] = {10100, 10200, 20500};
inline constexpr const char* kPlayerName = "云中仙";

// A page open on the hub, of that tag.
class FeaturePage : public clsBasePage {
public:
    explicit FeaturePage(int tag);
    void show() override;
};

class BattlePagesTest : public ClientTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The body image of a hero row.
    static std::string bodyOf(int heroType);
    // The lead hero on the bench: the line-up holds the three partners only.
    void benchTheLead();
    // The player's level, which is the lead hero's.
    static void setLeadLevel(int level);
    // The tag of the page the program opens for the feature; the test fails without one.
    static int featureTag(FunctionPage id);
    // The running scene's children of that page class, in drawing order.
    template <class Page>
    std::vector<Page*> pagesOf() const {
        std::vector<Page*> pages;
        for (const engine::NodePtr& child : bed.scene()->children()) {
            if (auto* page = dynamic_cast<Page*>(child.get())) {
                pages.push_back(page);
            }
        }
        return pages;
    }
    double timeScale() const;
    // The cover closes (0.5 s) and holds 1 s before the battle scene is popped.
    static constexpr double kLeaveSeconds = 1.5 + 3 * ClientBed::kFrameSeconds;

    std::shared_ptr<clsTransitionScene> hub;
    std::shared_ptr<clsTransitionScene> battle;
};

} // namespace test
