#pragma once

// The task page on the login bed: logged in to the hub against the loopback game server,
// whose save holds task records (two daily tasks reached, one claimed; a system task with
// three awards), the general pushes' handlers and the task page registered.

#include "LoginFixture.h"
#include "client/pages/task/TaskPage.h"
#include "client/utils/WidgetPath.h"

#include <optional>
#include <string>
#include <vector>

namespace test {

class TaskTest : public LoginTest {
protected:
    static constexpr int kSystemTaskId = 9001;

    TaskTest();

    void SetUp() override;
    void TearDown() override;

    // Logged in as "player01" and on the hub.
    void loginToHub();
    // The hub's award button, then the page's entry played.
    void openTaskPage();
    clsTaskPage* page() const;
    void showTab(const char* button);
    // The rows of the list, from the top.
    std::vector<ui::Widget*> rows() const;
    // The names on the rows, from the top.
    std::vector<std::string> rowNames() const;
    ui::Widget* rowNamed(std::string_view name) const;
    // Scrolls the list until the row shows, then taps the widget of the row (the row itself
    // for an empty path); true when the touch reached it.
    bool tapInRow(ui::Widget& row, const WidgetPath& path = {});
    static std::string label(ui::Widget& row, const WidgetPath& path);
    static bool shown(ui::Widget& row, const WidgetPath& path);
    bool dotShown(const char* button) const;
    // Lets the shared debounce pass.
    void pause() { bed.advance(0.2); }

    std::optional<std::string> previousChannel;
};

} // namespace test
