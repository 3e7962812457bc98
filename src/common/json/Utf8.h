#pragma once

#include "platform/host/core/Utf8Check.h"

using host::isValidUtf8;
using host::replaceInvalidUtf8;
