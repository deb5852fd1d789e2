// session.h: what the process learns from the session it runs in: is there a desktop to open a
// window on, where the player's data folder is, where a private channel may listen.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Standard C++ only, so that the Словарик's command line and the menu's launcher ask the same
// questions as the game, and get the same answers. Each platform answers them in a file of its
// own (session_posix.cpp, session_win32.cpp).

// False only when the platform Qt would choose is a desktop one (X11 or Wayland) and there is no
// display for it. A platform chosen on purpose (-platform, QT_QPA_PLATFORM=offscreen) is left to
// Qt. Called before the application object exists, which aborts without a display.
bool HasGraphicalSession(int argc, char** argv);

// The one Russian and one English line that say why the game's window cannot open.
const char* NoGraphicalSessionMessage();

// The folder the player's own copy of the words lives in when the game is started from the menu:
// $XDG_DATA_HOME/kubyrka (when that is absolute), else ~/.local/share/kubyrka, the home taken
// from the account when HOME is not set; on Windows %APPDATA%\Kubyrka. Empty when the account
// has no home to put it in.
std::string DataFolder();
// The file `name` in DataFolder(); just `name`, in the current folder, where the game started from
// a terminal keeps its words, when there is no data folder.
std::string InDataFolder(const std::string& name);

// The program's settings file: $XDG_CONFIG_HOME/kubyrka/kubyrka.conf (when that is absolute),
// else ~/.config/kubyrka/kubyrka.conf, the home taken from the account when HOME is not set; on
// Windows %APPDATA%\Kubyrka\kubyrka.ini, where a file an earlier version left in
// %USERPROFILE%\.config\kubyrka\kubyrka.conf is moved when it is first asked for (never over
// one already there). Empty when the account has no home to put it in.
std::string SettingsFile();

// The folder of the running program, links resolved; empty when the system does not say.
std::string ProgramFolder();

// DataFolder(), made when missing and entered as the current folder. `Error` says why it could
// not be (the account has no home, or the system's reason), and the current folder stays.
struct TWordsFolder {
  std::string Folder;
  std::string Error;
};
TWordsFolder EnterDataFolder();

// The folder the game keeps its words in is the current one, as the help says, unless that is
// the program's own folder (a double click in the file manager) or a folder this account cannot
// write (an install for all users): then it is DataFolder(), made when missing and entered as the
// current folder. `Folder` is the folder moved to, empty when the game stays; `Error` is the
// system's reason when the move failed, and the game then stays where it is.
TWordsFolder EnterWordsFolder();

// The program's arguments, the program's name first, in UTF-8 whatever the system's code page:
// argv on POSIX, Windows' own UTF-16 command line on Windows, whose argv is in the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Prepares standard output and error for text in UTF-8 before anything is written: on Windows a
// window program started from a console writes to that console (when its output is not
// redirected already), whose code page is UTF-8 until the program ends. Nothing on POSIX.
void PrepareConsoleText();

// The name of a local channel that only this account can reach: `name` in the user's runtime
// folder where there is one, else `name` made unique to the account.
std::string PrivateChannelName(const std::string& name);

// Whether text must be drawn smoothed to come out whole: Windows draws unsmoothed text from a
// font's embedded bitmaps, which Qt sizes by the outlines.
bool NeedsSmoothedText();

// Sets the Qt platform for a program that draws without showing a window, before its
// application object exists: offscreen, except on Windows, which always has its desktop (and
// whose installer brings no other plugin). With `keepChosen`, a platform QT_QPA_PLATFORM names
// stays (a review looked at on the desktop).
void UseWindowlessPlatform(bool keepChosen);
