// element_factory.h: builds widgets from element rows.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "ui/element_table.h"

class QWidget;

// Whether BuildElements fills the frames it creates, or leaves them empty for a later call
// BuildElements(frame, row.Children).
enum class TFrameContent { Now, Later };

// Creates one widget per row as a child of `container`, in row order, and a frame's Children
// inside it, recursively. Every widget's objectName() is its row's Name.
void BuildElements(QWidget* container, std::span<const TElementRow> rows,
                   TFrameContent content = TFrameContent::Now);

// Starts decoding the pictures among `rows` and their children, on threads of their own, as
// the pictures BuildElements makes will draw them at `devicePixelRatio` (see PrefetchPicture).
void PrefetchPictures(std::span<const TElementRow> rows, double devicePixelRatio);
