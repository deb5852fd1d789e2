// element_table.h: the rows that screens, interlude panels and the help overlay are built from.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

class QObject;

enum class TElementKind { Frame, Label, Button, Edit, Image, Memo };

enum class TTextColour { WindowText, Navy, Green, Maroon };

// Stretch fills the rectangle; Proportional shrinks a picture that does not fit, keeping its
// proportions; ProportionalStretch scales it up or down to the largest size that fits.
enum class TPictureMode { None, Stretch, Proportional, ProportionalStretch };

enum TElementFlag : unsigned {
  NoFlags = 0,
  FillsFrame = 1u << 0,  // a label that takes its frame's inner area, text centred at its top
  WordWrap = 1u << 1,    // the one label that wraps: the guess; only with FillsFrame
  GameText = 1u << 2,    // a label that shows the game's own text (the guess, a question, a
                         // typed word): said as it is stored, never respelt
  HostPicture = 1u << 3, // the host on a screen: a click on him says the screen again
};

// What a button answers, for those who name it aloud (the host, a screen reader).
enum class TButtonRole { None, Yes, No, Ok };

// How long an interlude's panel stays over the guess screen, in milliseconds.
inline constexpr int InterludeMs = 7500;

// The pixel size of the window's own text, of its frames' top bands and of the help.
inline constexpr int WindowFontPx = 11;

// One element, in the order of creation within its container. Places and sizes are pixels at
// 96 dpi from the container's top-left corner. A label gives only its place: one that fills its
// frame takes the frame's inner area, any other the size its text needs, so its row has no size.
struct TElementRow {
  TElementKind Kind = TElementKind::Label;
  const char* Name = "";  // the control's object name
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  const char* Text = "";  // UTF-8; a label's, button's or memo's text
  int FontPx = WindowFontPx;  // Tahoma character height without internal leading
  bool Bold = false;
  TTextColour Colour = TTextColour::WindowText;
  TPictureMode Mode = TPictureMode::None;
  const char* Picture = nullptr;  // base name of the embedded JPEG, ":/pictures/<Picture>.jpg"
  int TabOrder = -1;              // -1: takes no focus
  unsigned Flags = NoFlags;
  std::span<const TElementRow> Children = {};  // a frame's own elements, in order of creation
  const char* AccessibleName = nullptr;         // for screen readers: buttons, edits, pictures,
                                                // and a line whose text they would misread
  TButtonRole Role = TButtonRole::None;         // a button's answer
  int ShownMs = 0;  // a frame shown for a time of its own (an interlude): how long; 0: until a
                    // button is pressed
};

// The row `widget` was built from by BuildElements; null for any other widget.
const TElementRow* RowOf(const QObject* widget);

// Row makers: each states only what differs between rows of its kind.

// A dialogue screen: a frame at 8, 8 of the window, 464 x 373, in the window's font.
constexpr TElementRow ScreenFrame(const char* name, std::span<const TElementRow> children) {
  return {.Kind = TElementKind::Frame, .Name = name, .Left = 8, .Top = 8, .Width = 464,
          .Height = 373, .FontPx = WindowFontPx, .Children = children};
}

// An interlude panel: a frame that covers the whole guess screen.
constexpr TElementRow PanelFrame(const char* name, std::span<const TElementRow> children) {
  return {.Kind = TElementKind::Frame, .Name = name, .Left = 0, .Top = 0, .Width = 464,
          .Height = 373, .FontPx = WindowFontPx, .Children = children, .ShownMs = InterludeMs};
}

// A frame inside a screen, with the font that sets the height of its top band.
constexpr TElementRow InnerFrame(const char* name, int left, int top, int width, int height,
                                 int fontPx, std::span<const TElementRow> children) {
  return {.Kind = TElementKind::Frame, .Name = name, .Left = left, .Top = top, .Width = width,
          .Height = height, .FontPx = fontPx, .Children = children};
}

// One bold line of text, sized to its text.
constexpr TElementRow TextLine(const char* name, int left, int top, const char* text, int fontPx,
                               TTextColour colour) {
  return {.Kind = TElementKind::Label, .Name = name, .Left = left, .Top = top, .Text = text,
          .FontPx = fontPx, .Bold = true, .Colour = colour};
}

// A bold text that fills its frame's inner area (`flags`: WordWrap for the guess).
constexpr TElementRow FillText(const char* name, const char* text, int fontPx, TTextColour colour,
                               unsigned flags = NoFlags) {
  return {.Kind = TElementKind::Label, .Name = name, .Text = text, .FontPx = fontPx, .Bold = true,
          .Colour = colour, .Flags = FillsFrame | flags};
}

constexpr TElementRow Picture(const char* name, int left, int top, int width, int height,
                              TPictureMode mode, const char* picture, const char* description) {
  return {.Kind = TElementKind::Image, .Name = name, .Left = left, .Top = top, .Width = width,
          .Height = height, .Mode = mode, .Picture = picture, .AccessibleName = description};
}

// The host's picture on a screen.
constexpr TElementRow HostImage(const char* name, int left, int top, int width, int height,
                                TPictureMode mode, const char* picture, const char* description) {
  TElementRow row = Picture(name, left, top, width, height, mode, picture, description);
  row.Flags = HostPicture;
  return row;
}

// A line that shows one of the game's texts: a sample until the dialogue fills it.
constexpr TElementRow GameLine(TElementRow row) {
  row.Flags |= GameText;
  return row;
}

// A text box: 31 px high, 19 px bold.
constexpr TElementRow TextBox(const char* name, int left, int top, int width, int tabOrder,
                              const char* description) {
  return {.Kind = TElementKind::Edit, .Name = name, .Left = left, .Top = top, .Width = width,
          .Height = 31, .FontPx = 19, .Bold = true, .TabOrder = tabOrder,
          .AccessibleName = description};
}

// The 75 x 25 push buttons "Д А", "Н Е Т" and "ОК" with a bold caption of `fontPx`.
constexpr TElementRow CaptionButton(const char* name, int left, int top, int fontPx, int tabOrder,
                                    const char* caption, const char* spoken, TButtonRole role) {
  return {.Kind = TElementKind::Button, .Name = name, .Left = left, .Top = top, .Width = 75,
          .Height = 25, .Text = caption, .FontPx = fontPx, .Bold = true, .TabOrder = tabOrder,
          .AccessibleName = spoken, .Role = role};
}
constexpr TElementRow YesButton(const char* name, int left, int top, int fontPx, int tabOrder) {
  return CaptionButton(name, left, top, fontPx, tabOrder, "Д А", "Да", TButtonRole::Yes);
}
constexpr TElementRow NoButton(const char* name, int left, int top, int fontPx, int tabOrder) {
  return CaptionButton(name, left, top, fontPx, tabOrder, "Н Е Т", "Нет", TButtonRole::No);
}
constexpr TElementRow OkButton(const char* name, int left, int top, int fontPx, int tabOrder) {
  return CaptionButton(name, left, top, fontPx, tabOrder, "ОК", "ОК", TButtonRole::Ok);
}
