// graphical_session.h: whether the program has a graphical session to open its window in.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// False only when the platform Qt would choose is a desktop one (X11 or Wayland) and there is no
// display for it. A platform chosen on purpose (-platform, QT_QPA_PLATFORM=offscreen) is left to
// Qt. Called before the application object exists, which aborts without a display.
bool HasGraphicalSession(int argc, char** argv);

// The one Russian and one English line that say why the window cannot open.
const char* NoGraphicalSessionMessage();
