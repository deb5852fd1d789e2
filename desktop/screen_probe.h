// screen_probe.h: the screen the window will open on, asked of the display server before Qt starts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QRect>

#include <optional>

// The screen the window opens on, as the display server reports it before Qt is started.
struct TScreenInfo {
  QRect Available;            // device pixels: the monitor at the window's place less the panels
  double DesktopScale = 1.0;  // the scale Qt will apply by itself (X resource Xft.dpi / 96)
};

// The screen at the window's place (0, 0) as the display server Qt will draw on reports it, over a
// connection that stays open until CloseScreenProbe. Nothing when there is no such server to ask:
// offscreen, or Windows, whose Qt follows the display's own scale.
std::optional<TScreenInfo> ProbeScreen();

// Asks the X server named by `display` (DISPLAY) for the monitor that holds the window's place
// (0, 0), the work area on it and Xft.dpi. Nothing when there is no X server to ask, and
// nothing on a platform without X.
std::optional<TScreenInfo> ProbeX11Screen(const QByteArray& display);

// Closes the probe's connection, once Qt has connected.
void CloseScreenProbe();
