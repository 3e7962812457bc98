/*
 * Keeps the one shared TipPresenter as a host service; callers must expect a null pointer.
 */
#include "client/utils/tips/TipPresenter.h"

#include "platform/host/core/InstalledService.h"

std::shared_ptr<TipPresenter> setTipPresenter(std::shared_ptr<TipPresenter> presenter) {
    return host::installService(std::move(presenter));
}

TipPresenter* tipPresenter() {
    return host::installedService<TipPresenter>().get();
}
