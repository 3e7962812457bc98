#pragma once

// The lead wash: the lead hero's accumulated wash gains against the caps of its quality, the
// pending result of the last wash with keep and discard, and the ascension into the lead's
// next form. The server rolls, charges and stores; the page shows and sends, and redraws from
// the player record after every push (update, by its tag).
//
// The team view opens it with openLeadWash(), which applies the feature gate.

#include "client/pages/BasePage.h"
#include "client/user/UserEntries.h"
#include "platform/ui/Widget.h"

#include <optional>

class clsLeadWash : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huashen.json";
    static constexpr const char* kChangeLayout = "res/UI/ui_huashenbiaoxian.json";
    static constexpr int kZOrder = 15;
    // The answers the page's requests await.
    static constexpr const char* kWashAnswer = "washLeadResponse";
    static constexpr const char* kSaveAnswer = "saveWashLeadResponse";
    static constexpr const char* kAscendAnswer = "updateWashLeadLeadResponse";

    clsLeadWash();

    // Adds the page to the running scene at z-order 15 and slides its groups in.
    void show() override;
    // Fades the panel out while it shrinks, then removes the page.
    void hideAndDestroy() override;
    // initView and initAttribute.
    void update() override;

    // The pictures, grades and stars of the two forms, or of the final form.
    void showImgInfo();
    // The costs of one normal and one advanced wash.
    void initView();
    // The accumulated gains, caps, pending changes and reached markers, and which buttons show.
    void initAttribute();
    // The ascension show, once the server has raised the lead.
    void playChangeImg();

private:
    void setButtonEvent();
    void wash(int times);
    void ascend();
    void save(bool keep);
    // The before-and-after panel of the ascension show.
    ui::WidgetPtr showNumberChange();
    void finishChangeMovement(engine::Node& catcher, engine::Node& panel);

    // The lead record as it was before the next ascension (its "before" numbers).
    std::optional<OwnedHero> curHeroInfo_;
    bool closing_ = false;
};

// The wash button of the team view: the page behind the feature gate `washLead`, shown over
// the running scene. False (with the gate's tip) when the gate refuses.
bool openLeadWash();
