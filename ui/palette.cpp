// palette.cpp: the fixed light palette: a classic grey button face, white text fields, black text.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/palette.h"

#include <QWidget>

namespace {

// Builds the program's colours once and hands the same palette to each widget that asks for it.
// Active and Inactive get identical colours, so a window looks the same when it loses activation.
// Disabled is derived from Active afterwards, so the order of the steps matters: fill, copy, then
// override. The finished palette is kept in a function-local static, which PinPalette applies to a
// widget.
QPalette MakePalette() {
  const QColor black(0, 0, 0), white(255, 255, 255);
  const QColor grayText(0x80, 0x80, 0x80);
  QPalette palette;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    const auto set = [&](QPalette::ColorRole role, QColor colour) {
      palette.setColor(group, role, colour);
    };
    set(QPalette::Window, ButtonFace);
    set(QPalette::WindowText, black);
    set(QPalette::Base, white);
    set(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    set(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    set(QPalette::ToolTipText, black);
    set(QPalette::PlaceholderText, grayText);
    set(QPalette::Text, black);
    set(QPalette::Button, ButtonFace);
    set(QPalette::ButtonText, black);
    set(QPalette::BrightText, white);
    // The four shades of a raised or etched edge, lightest to darkest.
    set(QPalette::Light, white);
    set(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    set(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
    set(QPalette::Dark, QColor(0xA0, 0xA0, 0xA0));
    set(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    set(QPalette::Highlight, QColor(0, 0, 0x80));
    set(QPalette::HighlightedText, white);
    set(QPalette::Link, QColor(0, 0, 0xFF));
    set(QPalette::LinkVisited, QColor(0x80, 0, 0x80));
  }
  // Disabled: the same surfaces, grey text, a grey selection.
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    // Reads back what the first loop stored: Button, 0xEF grey in Active, becomes 0xEF grey in
    // Disabled too.
    const auto colourRole = static_cast<QPalette::ColorRole>(role);
    palette.setColor(QPalette::Disabled, colourRole, palette.color(QPalette::Active, colourRole));
  }
  // Must follow the copy, which would otherwise turn these roles black again.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
    palette.setColor(QPalette::Disabled, role, grayText);
  }
  // A disabled text field loses its white and blends into the window around it.
  palette.setColor(QPalette::Disabled, QPalette::Base, ButtonFace);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
  return palette;
}

}  // namespace

// Built on the first call; later calls return a reference to the same object, valid until the
// program exits.
const QPalette& KubyrkaPalette() {
  static const QPalette palette = MakePalette();
  return palette;
}

void PinPalette(QWidget* widget) { widget->setPalette(KubyrkaPalette()); }
