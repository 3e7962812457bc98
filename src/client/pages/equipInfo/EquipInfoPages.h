#pragma once

// The equipment and treasure card's start-up registration: icons, lists and pages open it
// through iconCardOpeners().equipInfo.

void registerEquipInfoPages();
