#pragma once

// The register page: binds the guest account to a chosen name and password with
// "completeRequest". The answer ("completeResponse") is the login handler's: it stores the bound
// account and closes the page by its tag; a refusal shows its tip and the page stays as typed.
// The settings page of the hub opens it for a guest account.

#include "client/scene/BaseWidget.h"
#include "platform/ui/Widget.h"

#include <memory>
#include <optional>
#include <string>

class clsRegisterPage : public clsBaseWidget {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhucetanchuang.json";
    static constexpr double kFadeSeconds = 0.3;

    // Builds the page centred on the window.
    static std::shared_ptr<clsRegisterPage> create();

    // Adds the page to the running scene (z order 1, tag kTagRegisterPage) and fades it in.
    void show();
    // Fades out, then removes itself.
    void destroySelf();

    clsRegisterPage();

protected:
    // Releases the textures nothing holds any more.
    void onCleanup() override;

private:
    std::string typed(const char* background, const char* box) const;
    void bindKeyboard(const char* background, const char* box);
    void confirm();

    ui::WidgetPtr ui_;
    bool closing_ = false;
};

// The tip for what was typed (an empty account, an empty password or repetition, or a
// repetition that differs); nothing when it may be sent.
std::optional<int> registerInputTip(const std::string& name, const std::string& password,
                                    const std::string& repeated);
