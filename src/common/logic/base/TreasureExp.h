#pragma once

// What a treasure is worth when it is fed to another, and the exp its levels took.

// The treasure's own exp plus its type's `proficiency`; 0 for a type without a row.
double getTreasureAllExp(int treasureType, double exp);

// The exp of the levels 0 to `level`, both included.
double getTreasureUpdateAllExp(double quality, int level);
