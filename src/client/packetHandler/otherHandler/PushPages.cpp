/*
 * Keeps the single table of page makers, created on first use, and logs pages lacking one.
 */
#include "client/packetHandler/otherHandler/PushPages.h"

#include "client/utils/Console.h"

#include <string>

PushPageMakers& pushPageMakers() {
    static PushPageMakers makers;
    return makers;
}

void logNoPushPage(std::string_view pageClass) {
    echoInfo(std::string(pageClass) + " has no page maker: nothing is shown");
}
