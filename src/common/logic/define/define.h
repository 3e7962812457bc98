#pragma once

// All program-wide constants, enumerations, node tags and feature-page ids.

#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/FunctionPage.h"
#include "common/logic/define/IsClient.h"
#include "common/logic/define/Tags.h"
