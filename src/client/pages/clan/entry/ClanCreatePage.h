#pragma once

// The founding form, a child of the clan list: the clan's name and notice, its picture, and the
// buttons that found it for silver or for ingots after a confirmation. The server decides on the
// name, the notice and the money; the form only refuses an empty name.

#include "client/pages/BasePage.h"
#include "client/pages/clan/common/ClanPop.h"
#include "common/logic/define/Enums.h"
#include "platform/engine/Node.h"
#include "platform/ui/TextField.h"

inline constexpr double kClanNoticeCopySeconds = 0.2;

class clsClanCreatePage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_bangpai_jianli.json";

    clsClanCreatePage();

    void show() override;

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    ui::EditBoxPtr addBox(const char* panel, bool visible);
    void copyNotice();
    void found(Enum_createFactionType kind);
    void close();

    ui::EditBoxPtr name_;
    ui::EditBoxPtr notice_;
    engine::EntryHandle noticeCopy_ = 0;
    ClanPop pop_;
};
