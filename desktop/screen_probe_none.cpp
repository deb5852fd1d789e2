// screen_probe_none.cpp: no display server to ask before Qt starts (Windows: Qt follows the
// display's own scale; DISPLAY may be set there for wine, whose windows are not X11 ones).
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screen_probe.h"

std::optional<TScreenInfo> ProbeScreen() { return std::nullopt; }

std::optional<TScreenInfo> ProbeX11Screen(const QByteArray&) { return std::nullopt; }

void CloseScreenProbe() {}
