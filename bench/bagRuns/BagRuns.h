#pragma once

// What the list benchmarks measure on a built list, the same way for every list: the engine at
// the design size over the built resources, page turns with their frames, and frames while a
// full page scrolls. Counters: allocations per turn or frame, and `rows_built`, the rows a
// page has built.

#include "client/units/bag/Bag.h"
#include "platform/engine/Scene.h"

#include <benchmark/benchmark.h>

// Resets the director at the design size over the built resources and runs a new scene.
engine::Scene& startListScene();

// One page turn of the warm list and the frame that draws it; the list runs through its pages
// and starts again.
void runPageTurns(benchmark::State& state, clsBag& bag);

// A frame while a full page scrolls under the slider, down and back up.
void runScrollFrames(benchmark::State& state, clsBag& bag);
