/*
 * Holds one pending gem amount between request and answer, and reports it as a single-unit
 * purchase of the item.
 */
#include "client/pages/activity/AcceptedSpending.h"

#include "platform/bridge/Device.h"
#include "platform/host/core/InstalledService.h"

#include <utility>

void clsAcceptedSpending::settle(bool accepted) {
    // Emptied before any check, so a repeated answer finds nothing to report.
    const std::optional<int> gems = std::exchange(gems_, std::nullopt);
    if (!accepted || !gems) {
        return;
    }
    if (const std::shared_ptr<bridge::Device>& device = host::installedService<bridge::Device>()) {
        device->currencySpending({item_, "1", std::to_string(*gems)});
    }
}
