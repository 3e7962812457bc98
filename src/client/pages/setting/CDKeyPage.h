#pragma once

// The gift-code entry dialog: one line for the code, clipped to the input's frame, and the
// claim button, which sends the code as typed ("CDKeyRequest") unless nothing is typed. The
// answer is the general handler's: a refusal shows its tip and leaves the dialog as typed,
// rewards replace it by clsCDKeyShowPage. A touch outside the panel closes it.

#include "client/pages/BasePage.h"
#include "platform/ui/TextField.h"

#include <cstddef>
#include <memory>

class clsCDKeyPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_libao.json";
    static constexpr const char* kPlaceholder = "请输入兑换码";
    static constexpr double kCloseSeconds = 0.3;
    // Characters the line takes. Codes are short ASCII keys; the cap keeps pasted text from
    // growing the request and the line without end, and leaves room for any key's form.
    static constexpr std::size_t kMaxCodeLength = 32;

    static std::shared_ptr<clsCDKeyPage> create();
    clsCDKeyPage();

    // At z-order 1 in the running scene, under kTagCDKeyExchagePage.
    void show() override;
    ui::TextField* codeBox() const { return box_.get(); }

protected:
    void onCleanup() override;

private:
    void addCodeBox();
    void claim();
    void close();

    ui::EditBoxPtr box_;
    bool closing_ = false;
};
