/*
 * Gives each channel SDK its fixed short text, which the desktop device puts in its log lines. A
 * value outside the enumeration gives "?" instead of a null pointer.
 */
#include "platform/bridge/ChannelServices.h"

namespace bridge {

const char* channelSdkName(ChannelSdk sdk) {
    switch (sdk) {
    case ChannelSdk::Tb:
        return "tb";
    case ChannelSdk::Xy:
        return "xy";
    case ChannelSdk::Pp:
        return "pp";
    case ChannelSdk::I4:
        return "I4";
    case ChannelSdk::Hm:
        return "hm";
    case ChannelSdk::Uc:
        return "uc";
    case ChannelSdk::Baidu:
        return "Baidu";
    case ChannelSdk::Qixiazi:
        return "Qixiazi";
    case ChannelSdk::Aggregator:
        return "aggregator";
    }
    return "?";
}

} // namespace bridge
