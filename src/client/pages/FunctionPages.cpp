/*
 * Keeps the factories of feature pages by FunctionPage id and builds a page from them on request.
 * An id passes the same range test when it is registered and when it is opened. A feature has to
 * register before its page is asked for; a refusal on either side leaves a console line.
 */
#include "client/pages/PageManager.h"
#include "client/utils/Console.h"

#include <string>

namespace {

constexpr int kFirstFunctionPage = static_cast<int>(FunctionPage::EquipmentIntensify);
constexpr int kLastFunctionPage = static_cast<int>(FunctionPage::Faction);

std::string idText(FunctionPage id) {
    return "FunctionPage " + std::to_string(static_cast<int>(id));
}

// Faction is an id of the enumeration that opens nothing.
bool hasPage(FunctionPage id) {
    const int value = static_cast<int>(id);
    // Faction closes the range, so the bounds alone would let it through; the last test takes it
    // out.
    return value >= kFirstFunctionPage && value <= kLastFunctionPage && id != FunctionPage::Faction;
}

} // namespace

bool clsPageManager::registerFunctionPage(FunctionPage id, PageFactory factory) {
    if (!hasPage(id)) {
        echoError("registerFunctionPage: " + idText(id) + " has no page");
        return false;
    }
    if (!factory) {
        echoError("registerFunctionPage: no factory given for " + idText(id));
        return false;
    }
    // emplace does not overwrite, so the first factory given for an id stays.
    if (!factories_.emplace(id, std::move(factory)).second) {
        echoError("registerFunctionPage: " + idText(id) + " is registered already");
        return false;
    }
    return true;
}

PagePtr clsPageManager::createFunctionPage(FunctionPage id) const {
    if (!hasPage(id)) {
        echoInfo("createFunctionPage: " + idText(id) + " has no page");
        return nullptr;
    }
    const auto it = factories_.find(id);
    if (it == factories_.end()) {
        echoInfo("createFunctionPage: " + idText(id) + " is not registered");
        return nullptr;
    }
    // Each call runs the factory again, and its result may itself be nullptr.
    return it->second();
}

void clsPageManager::showFunctionPage(FunctionPage id) const {
    if (PagePtr page = createFunctionPage(id)) {
        page->show();
    }
}
