// element_table.h: the rows that screens, interlude panels and the help overlay are built from.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

enum class TElementKind { Frame, Label, Button, Edit, Image, Memo };

enum class TTextColour { WindowText, Navy, Green, Maroon };

// Stretch fills the rectangle; Proportional shrinks a picture that does not fit, keeping its
// proportions; ProportionalStretch scales it up or down to the largest size that fits.
enum class TPictureMode { None, Stretch, Proportional, ProportionalStretch };

enum TElementFlag : unsigned {
  NoFlags = 0,
  FillsFrame = 1u << 0,  // a label that takes its frame's inner area, text centred at its top
  WordWrap = 1u << 1,    // the one label that wraps: the guess
};

// One element, in the order of creation within its container. Places and sizes are pixels at
// 96 dpi from the container's top-left corner. For a label that is sized to its text, Width and
// Height are the size of its text in the layout (0 where the layout gives none); the label
// itself takes the size its text needs.
struct TElementRow {
  TElementKind Kind = TElementKind::Label;
  const char* Name = "";  // the control's object name
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  const char* Text = "";  // UTF-8; a label's, button's or memo's text
  int FontPx = 11;        // Tahoma character height without internal leading
  bool Bold = false;
  TTextColour Colour = TTextColour::WindowText;
  TPictureMode Mode = TPictureMode::None;
  const char* Picture = nullptr;  // base name of the embedded JPEG, ":/pictures/<Picture>.jpg"
  int TabOrder = -1;              // -1: takes no focus
  unsigned Flags = NoFlags;
  std::span<const TElementRow> Children = {};  // a frame's own elements, in order of creation
  const char* AccessibleName = nullptr;         // for screen readers: buttons, edits, pictures
};
