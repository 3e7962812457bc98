/*
 * Keeps the one shared RichLinks as a host service; the raw pointer handed out owns nothing.
 */
#include "client/utils/richtext/RichLinks.h"

#include "platform/host/core/InstalledService.h"

std::shared_ptr<RichLinks> setRichLinks(std::shared_ptr<RichLinks> links) {
    return host::installService(std::move(links));
}

RichLinks* richLinks() {
    return host::installedService<RichLinks>().get();
}
