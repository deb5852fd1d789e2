// screen_probe.h: the screen the window will open on, asked of the display server before Qt starts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

// The screen the window opens on, as the display server reports it before Qt is started.
struct TScreenInfo {
  QRect Available;            // device pixels: the monitor at the window's place less the panels
  double DesktopScale = 1.0;  // the scale Qt will apply by itself (X resource Xft.dpi / 96)
  // Device pixels: the frame the window manager will draw around the window (left, top, right,
  // bottom), as it answers for a window like the game's before one is mapped; nothing when it
  // cannot be learnt.
  std::optional<QMargins> Frame;
  // Device pixels: the whole monitor, panels included, which the window takes in full screen;
  // empty where it is not known, and then Available stands for it.
  QRect Monitor;
};

// The screen at the window's place (0, 0) as the display server Qt will draw on reports it, over a
// connection that stays open until CloseScreenProbe, for a window of `client` logical pixels (the
// game window's client size, which its caller knows). Nothing when there is no such server to
// ask: offscreen, or Windows, whose Qt follows the display's own scale.
std::optional<TScreenInfo> ProbeScreen(QSize client);

// Asks the X server named by `display` (DISPLAY) for the monitor that holds the window's place
// (0, 0), the work area on it (_NET_WORKAREA, the whole monitor where the window manager sets
// none), Xft.dpi, and the window manager's frame (_NET_REQUEST_FRAME_EXTENTS for an unmapped
// window of `client` logical pixels with the game window's hints, where the window manager says
// it answers that; it is given FrameWaitMs to). Nothing when there is no X server to ask, and
// nothing on a platform without X.
std::optional<TScreenInfo> ProbeX11Screen(const QByteArray& display, QSize client);

// The longest the probe waits for the window manager to tell the frame: it answers in a
// millisecond or two; one that says it answers and does not costs the start no more than this.
inline constexpr int FrameWaitMs = 250;

// Closes the probe's connection, once Qt has connected.
void CloseScreenProbe();
