#pragma once

// The partner card's and the album's start-up registration: the card opens from partner icons
// (iconCardOpeners().heroInfo), the album from its page tag.

void registerHeroInfoPages();
