#pragma once

// The six ways a page comes on screen, each with its matching exit.

enum class PageShowType : int {
    // Groups fade and drop in, cascading; they sink and fade out.
    FadeAndDown = 1,
    // The layout slides in from the right and out to the right.
    MoveR2LAndDown,
    // The layout slides in from the left and out to the left.
    MoveL2RAndDown,
    // The layout pops up from a dot; it leaves as FadeAndDown does.
    Pop,
    // The layout fades in and out.
    FadeIn,
    // Four groups slide in from the four sides; no exit.
    Move,
};
