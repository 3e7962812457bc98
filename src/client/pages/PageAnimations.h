#pragma once

// The entry and exit animations of pages, played over the page, its root widget and its three
// groups. Every animation of a node replaces the one it had running from an earlier show or
// hide, so a show right after a hide starts from the remembered state, not from a half-faded
// one.

#include "client/pages/PageContent.h"
#include "client/pages/PageMemory.h"
#include "client/pages/PageShowType.h"
#include "platform/engine/Action.h"

struct PageStage {
    engine::Node& page;
    engine::Node& root;
    const ContentGroup& first;
    const ContentGroup& show;
    const ContentGroup& last;
    PageMemory& memory;
    // The window size, for the distances of the sliding kinds.
    engine::Size window;
};

// Starts the entry animation; the delay after which the page takes touches again.
double playEntry(PageShowType kind, const PageStage& stage);
// Starts the exit animation; how long until the page may be destroyed.
double playExit(PageShowType kind, const PageStage& stage);

// Runs the action as the node's page animation, in place of the one it had.
void runPageAnimation(engine::Node& node, engine::ActionPtr action);
void stopPageAnimation(engine::Node& node);
