/*
 * Turns a checkpoint stage into the fixed text used in log lines; a value outside the enumeration
 * gives "?".
 */
#include "platform/bridge/Analytics.h"

namespace bridge {

const char* checkpointStageName(CheckpointStage stage) {
    switch (stage) {
    case CheckpointStage::Start:
        return "start";
    case CheckpointStage::Finish:
        return "finish";
    case CheckpointStage::Fail:
        return "fail";
    }
    return "?";
}

} // namespace bridge
