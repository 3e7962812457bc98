#include "client/utils/richtext/RichLinks.h"

namespace {

std::shared_ptr<RichLinks>& installed() {
    static std::shared_ptr<RichLinks> links;
    return links;
}

} // namespace

std::shared_ptr<RichLinks> setRichLinks(std::shared_ptr<RichLinks> links) {
    std::swap(installed(), links);
    return links;
}

RichLinks* richLinks() {
    return installed().get();
}
