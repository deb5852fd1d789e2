// interludes.h: the 16 interlude panels that cover the guess screen between a wrong guess and
// the next question.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>

#include "ui/element_table.h"

// The panels as frames at 0, 0, 464 x 373 of GrBx_egik, with their content, in order of
// creation (which is also their stacking order, bottom to top).
std::span<const TElementRow> InterludePanelRows();

// The panels' names by their number 0..15, the number ChooseInterlude draws.
extern const std::array<const char*, 16> InterludeNames;
