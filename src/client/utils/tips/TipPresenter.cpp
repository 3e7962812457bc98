#include "client/utils/tips/TipPresenter.h"

namespace {

std::shared_ptr<TipPresenter>& installed() {
    static std::shared_ptr<TipPresenter> presenter;
    return presenter;
}

} // namespace

std::shared_ptr<TipPresenter> setTipPresenter(std::shared_ptr<TipPresenter> presenter) {
    std::swap(installed(), presenter);
    return presenter;
}

TipPresenter* tipPresenter() {
    return installed().get();
}
