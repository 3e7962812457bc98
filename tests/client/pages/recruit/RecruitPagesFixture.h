#pragma once

// The recruit pages over a player record pushed by the test, on a fixed server clock. The
// result page is built by the recruit answer's page maker, as the answer's handler builds it;
// its cards open the program's partner card.

#include "UserFixture.h"
#include "client/pages/heroInfo/HeroInfoPage.h"
#include "client/pages/recruit/RecruitPage.h"
#include "client/pages/recruit/RecruitShowPage.h"
#include "platform/host/core/Clock.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

class RecruitPagesTest : public UserTest {
public:
    // The server clock the tests read, in whole seconds.
    static constexpr std::int64_t kNow = 1'800'000'000;
    static inline const std::string kTab = "kTagRecruitPage/pnl_root/";
    static inline const std::string kPopup =
        "kTagRecruitPage/kTagRecruitYuanbao/pnl_root/pnl_zhaomu_yuanbao/";
    static inline const std::string kResult = "kTagRecruitShowPage/pnl_root/";

    void SetUp() override;
    void TearDown() override;

    // A partner type (no lead hero) of the quality.
    static int typeOfQuality(int quality);
    static responseRecruit recruitAnswer(std::optional<int> type, const std::vector<int>& heroTypes);

    // The result page the recruit answer's maker builds, shown in the running scene.
    clsRecruitShowPage& openResult();
    // Steps the frames until the result animation plays its movement "2".
    void playFirstMovement(clsRecruitShowPage& page);
    // Plays the message to its end: presented.
    void playToEnd(clsRecruitShowPage& page, const responseRecruit& message);
    // The controls of the result page that are shown, by name, in the page's list order.
    std::vector<std::string> shownControls() const;

    // The partner types of the partner cards open in the running scene, in drawing order.
    std::vector<int> openedCards() const;
    void closeCards() const;

private:
    std::vector<clsHeroInfoPage*> cards() const;

    host::ClockSource calendar_;
};

} // namespace test
