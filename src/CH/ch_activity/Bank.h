#pragma once

// The bank: gems for gold, a price that rises with each use of the day.

struct BankExchange {
    int gems = 0;
    int gold = 0;
};

struct BankCriticalGold {
    int gold = 0;
    int multiplier = 1;
};

// Bank uses a day for a VIP level of 0 to 10; 3 for any other value.
int ch_getBankCount(int vip);
// Gems paid and gold received for use n + 1, n being the uses so far.
BankExchange ch_bankCostGemAndGainGold(int usesSoFar);
// The gold of use n + 1 after a critical roll of 1 to 1000 (server): times 5 for a roll up
// to 5 + bonus, times 2 up to 105 + 11 bonus, else times 1.
BankCriticalGold ch_getBankCriticalGold(double bonus, int usesSoFar);
