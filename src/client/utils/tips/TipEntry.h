#pragma once

// A tip is addressed by its id; the game server's result codes are tip ids too. Each tip is
// colour markup that may hold printf-style placeholders, shown as a dialog or as a toast.

#include "client/utils/richtext/ColorMarkup.h"

using TipId = int;

enum class TipKind { Dialog = 1, Toast = 2 };

struct TipEntry {
    ColorMarkup text;
    TipKind kind = TipKind::Toast;
};
