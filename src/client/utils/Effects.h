#pragma once

// Two small animations every page uses: a bounce with a fading ghost copy, and a rolling
// counter on a label.

#include "platform/ui/Widget.h"

#include <functional>
#include <optional>

// The widget's image (a button's own image, otherwise the widget itself) bounces from the
// from scale (default: its scale + 0.2) to the to scale (default: its scale) while a ghost
// copy at the from scale fades out; then handler().
void runShadowAction(ui::Widget& widget, std::optional<double> fromScale = std::nullopt,
                     std::optional<double> toScale = std::nullopt, std::function<void()> handler = {});

// Counts the label's number (its text read as a number, floored; 0 for a text that is none)
// to the goal in fifty steps 0.01 s apart, never past it, then handler() after 0.01 s more.
// A label already showing the goal does nothing and never calls handler.
void addNumber(ui::Widget& label, double goal, std::function<void()> handler = {});
