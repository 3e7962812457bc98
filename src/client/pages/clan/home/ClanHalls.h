#pragma once

// The halls of the clan home that other clan modules build: the member hall and the clan
// boss. Each module registers its maker from its start-up registration; the clan home makes a
// hall on the first tap of its building and keeps it as a child. A building whose hall no
// module registered opens nothing.

#include <functional>
#include <memory>

class clsBasePage;

enum class ClanHall { Members, Boss };

using ClanHallMaker = std::function<std::shared_ptr<clsBasePage>()>;

// A second maker for a hall, or an empty one, is refused with a console line.
void registerClanHall(ClanHall hall, ClanHallMaker maker);
// The hall made by its registered maker; nothing when none is registered.
std::shared_ptr<clsBasePage> makeClanHall(ClanHall hall);
