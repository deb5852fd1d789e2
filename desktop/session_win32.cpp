// session_win32.cpp: the session's answers on Windows.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/session.h"

#include <cstdlib>

// A Windows program always starts on a desktop.
bool HasGraphicalSession(int, char**) { return true; }

std::string DataFolder() {
  // Where the installer's shortcuts start the game.
  const char* appData = std::getenv("APPDATA");
  if (appData == nullptr || *appData == '\0') return "";
  return std::string(appData) + "\\Kubyrka";
}

// Windows' local channels are named pipes, which are the session's own.
std::string InDataFolder(const std::string& name) {
  const std::string folder = DataFolder();
  return folder.empty() ? name : folder + "\\" + name;
}

std::string PrivateChannelName(const std::string& name) { return name; }

bool NeedsSmoothedText() { return true; }
