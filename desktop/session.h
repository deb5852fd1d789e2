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

// Where the game keeps its words: the one store the player sees, never a second one elsewhere.
enum class TWordsPlace {
  Here,        // the current folder: it takes a store, or holds one (played read-only, if need be)
  DataFolder,  // DataFolder(), made when missing, entered as the current folder
  Nowhere,     // no folder takes the words: the game plays and learns, but keeps nothing
};

// What the start finds. The data folder's two facts are asked only when the current folder
// will not do, since finding them out makes the folder.
struct TWordsFacts {
  bool ProgramFolder = false;   // the current folder is the program's own
  bool Writable = false;        // the current folder takes a new file
  bool HoldsStore = false;      // the current folder holds a store
  bool DataWritable = false;    // DataFolder() is named, there, and takes a new file
  bool DataHoldsStore = false;  // DataFolder() holds a store
};

// The rule, in one place for every platform. The current folder, as the help says, unless it is
// the program's own (a double click in the file manager, an install for all users: the program
// folder never holds words) or it neither takes a store nor holds one. A folder that holds a store
// but cannot be written keeps it: that store is played read-only, and nothing is taught silently
// elsewhere. Otherwise the data folder, when it takes a store or holds one; else nowhere.
TWordsPlace ChooseWordsPlace(const TWordsFacts& facts);

// Finds the facts for the store `storeName` in the current folder, applies ChooseWordsPlace and
// enters the data folder when that is the place.
struct TWordsFolder {
  TWordsPlace Place = TWordsPlace::Here;
  // The data folder: entered (DataFolder), or the one that would not do (Nowhere; empty when the
  // account has none). Empty when the game stays Here.
  std::string Folder;
  // The folder the game was started in, when the words went to the data folder because this
  // one cannot take them: the player is told where they went. Empty otherwise.
  std::string Started;
  // Why no folder takes the words (Nowhere): the system's reason, in Russian where known.
  std::string Error;
};
TWordsFolder EnterWordsFolder(const std::string& storeName);

// DataFolder(), made when missing and entered as the current folder, whatever the current folder
// is: the menu's launcher keeps the words there. `Place` is DataFolder, or Nowhere with `Error`
// saying why (the account has no home, or the system's reason), and the current folder stays.
TWordsFolder EnterDataFolder();

// The program's settings file: $XDG_CONFIG_HOME/kubyrka/kubyrka.conf (when that is absolute),
// else ~/.config/kubyrka/kubyrka.conf, the home taken from the account when HOME is not set; on
// Windows %APPDATA%\Kubyrka\kubyrka.ini, where a file an earlier version left in
// %USERPROFILE%\.config\kubyrka\kubyrka.conf is moved when it is first asked for (never over
// one already there). Empty when the account has no home to put it in.
std::string SettingsFile();

// The folder of the running program, links resolved; empty when the system does not say.
std::string ProgramFolder();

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
