// graphical_session.cpp: looks for a display before Qt does, to fail with a sentence, not an abort.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/graphical_session.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>

#ifdef _WIN32

// A Windows program always starts on a desktop.
bool HasGraphicalSession(int, char**) { return true; }

#else

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A Wayland compositor that does not export WAYLAND_DISPLAY still listens on its default socket.
bool HasDefaultWaylandSocket() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime != '/') return false;
  struct stat info {};
  return stat((std::string(runtime) + "/wayland-0").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

bool HasGraphicalSession(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-platform" || arg == "--platform" || arg.starts_with("-platform=") ||
        arg.starts_with("--platform=")) {
      return true;
    }
  }
  if (IsSet("QT_QPA_PLATFORM")) {
    const std::string_view platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform.starts_with("xcb") && !platform.starts_with("wayland")) return true;
  }
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || HasDefaultWaylandSocket();
}

#endif

const char* NoGraphicalSessionMessage() {
  return "Кубырка: нет графического сеанса (не задан DISPLAY), запустите игру на рабочем столе.\n"
         "Kubyrka: there is no graphical session (DISPLAY is not set); start the game on a desktop.\n";
}
