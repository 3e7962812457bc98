#pragma once

// The tutorial manager: leads the player through the script's events on the live screens.
// Scenes, pages and packet handlers reach it through GetGuideManager(). The script and the
// stages come later; with no event in the script nothing is ever guided.

#include <optional>
#include <utility>

class clsGuideManager {
public:
    // Starts the tutorial's evaluation; scenes call it each time they are entered.
    void start();
    // Evaluates the script's events anew (the hub on entering; an argument of the script's
    // callers is not needed).
    void updateEventList();
    // True while an event executes and its head stage's target is on screen now.
    [[nodiscard]] bool checkGuiding() const;
    // Finishes the executing event; nothing when none executes.
    void skipCurrentEvent();
    // The positions (dragged, target) the running line-up stage asks to swap; nothing while
    // no line-up stage runs.
    [[nodiscard]] std::optional<std::pair<int, int>> lineupSwapAsked() const;
};

clsGuideManager& GetGuideManager();
// Throws the manager away; the next GetGuideManager() makes a fresh one.
void DestroyGuideManager();
