#pragma once

// What the app asks of the device around itself: a store's download page, ending the app.

#include <string>

namespace bridge {

class AppShell {
public:
    virtual ~AppShell() = default;
    virtual void openDownloadPage(const std::string& address) = 0;
    virtual void exitApp() = 0;
};

} // namespace bridge
