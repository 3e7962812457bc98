/*
 * Defines the platform global, which reads Other until the start-up sets it.
 */
#include "client/config/TargetPlatform.h"

TargetPlatform targetPlatform = TargetPlatform::Other;
