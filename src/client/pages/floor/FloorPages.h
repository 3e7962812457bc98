#pragma once

// The tower's page registrations and the handlers of its answers.

void registerFloorPages();
