#pragma once

// The gear requests of a line-up change, sent before the line-up is saved. None awaits an
// answer: the worn gear comes back with the record push.

#include "client/user/UserEntries.h"

// A partner replaced by another: every equipment piece the old one wears in one msgEquip,
// then its mount and its artefact each in a treasureEquip, all to the new partner.
void sendGearMove(InstanceId oldHero, InstanceId newHero);
// A partner taken off: one msgUnEquip per equipment piece, then one treasureUnEquip per
// mount and per artefact.
void sendGearRemoval(InstanceId hero);
