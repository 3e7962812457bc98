#pragma once

// The task page: daily, experience and system tasks in three tabs. A reached row is claimed
// by a tap (completeTask), an unfinished one offers a go-to button that opens the page where
// the task is done. The hub's award button opens it; the home button closes it.

#include "client/pages/BasePage.h"
#include "client/pages/task/TaskList.h"
#include "common/logic/define/Constants.h"

#include <map>

struct SystemTask;

class clsTaskPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_jiangli.json";
    static constexpr const char* kRowLayout = "res/UI/ui_list_jiangli_richang.json";
    static constexpr const char* kSystemRowLayout = "res/UI/ui_list_jiangli_xitong.json";
    static constexpr double kRowGap = 3;

    clsTaskPage();

    // At z-order 1 in the running scene, under kTagTaskPage, with the Move entry.
    void show() override;
    // After a record push: the daily tab is rebuilt in place; the others stay.
    void update() override;

    // The daily or experience tab from its rows (sorted in place).
    void updateEverydataView(TaskRows& rows, int category, bool animate = true);
    void updateSystemView(const std::map<int, SystemTask>& tasks, bool animate = true);
    void remindView();
    // Opens the task's go-to target; true when the task page is to close.
    static bool gotoAimView(const TaskRow& task);
    // The claim answered: the claimed tab is rebuilt and its rewards pop.
    void updateOneTask(int id, int taskType);

    int currentCategory() const { return currentCategory_; }

protected:
    void onCleanup() override;

private:
    void wireTabs();
    void selectTab(int category);
    void buildTab(int category, bool animate);
    // The list's rows from the top, hung from the top when they are shorter than the list.
    void placeRows(const std::vector<ui::WidgetPtr>& rows, bool animate, bool tagRows);
    ui::WidgetPtr buildRow(const TaskRow& row, int category);
    ui::WidgetPtr buildSystemRow(const SystemTask& task);
    void close();

    int currentCategory_ = VAR_Task_Category_Daily;
    TaskRows everydayData_;
    TaskRows experienceData_;
};
