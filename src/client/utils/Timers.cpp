/*
 * Moves the handler into the director's scheduler and returns the scheduler's own handle.
 */
#include "client/utils/Timers.h"

#include "platform/engine/Director.h"

engine::EntryHandle scheduleOnce(std::function<void()> handler, double seconds) {
    return engine::director().scheduler().scheduleOnce(std::move(handler), seconds);
}
