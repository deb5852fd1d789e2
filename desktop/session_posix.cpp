// session_posix.cpp: the session's answers on Linux and the other POSIX desktops.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/session.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/io_error.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsSet(const char* name) { return !Environment(name).empty(); }

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A Wayland compositor that does not export WAYLAND_DISPLAY still listens on its default socket.
bool HasDefaultWaylandSocket() {
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  if (runtime.empty() || runtime.front() != '/') return false;
  struct stat info {};
  return stat((runtime + "/wayland-0").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The player's home: $HOME, or the account's own when HOME is not set.
std::string Home() {
  std::string home = Environment("HOME");
  if (home.empty()) {
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) {
      home = account->pw_dir;
    }
  }
  return home;
}

// The folder's name with every link and "." or ".." resolved; empty when it is not there.
std::string RealFolder(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// Whether this account may make files in the current folder. A folder that was removed while
// it was the current one has no name left and takes no file either.
bool CurrentFolderWritable(std::string& current) {
  std::error_code error;
  current = RealFolder(std::filesystem::current_path(error).string());
  return !error && !current.empty() && ::access(current.c_str(), W_OK | X_OK) == 0;
}

// Whether `path` names something: a store, or a link to one. A folder of that name is no store.
bool HoldsFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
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
    const std::string platform = Environment("QT_QPA_PLATFORM");
    if (!platform.starts_with("xcb") && !platform.starts_with("wayland")) return true;
  }
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || HasDefaultWaylandSocket();
}

std::string DataFolder() {
  // XDG_DATA_HOME only when it is absolute, as the base directory rules say.
  std::string base = Environment("XDG_DATA_HOME");
  if (base.empty() || base.front() != '/') {
    const std::string home = Home();
    if (home.empty() || home.front() != '/') return "";
    base = home + "/.local/share";
  }
  return base + "/kubyrka";
}

std::string SettingsFile() {
  std::string base = Environment("XDG_CONFIG_HOME");
  if (base.empty() || base.front() != '/') {
    const std::string home = Home();
    if (home.empty() || home.front() != '/') return "";
    base = home + "/.config";
  }
  return base + "/kubyrka/kubyrka.conf";
}

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : RealFolder(self.parent_path().string());
}

std::string InDataFolder(const std::string& name) {
  const std::string folder = DataFolder();
  return folder.empty() ? name : folder + "/" + name;
}

TWordsFolder EnterWordsFolder(const std::string& storeName) {
  TWordsFacts facts;
  std::string current;
  facts.Writable = CurrentFolderWritable(current);
  facts.ProgramFolder = !current.empty() && current == ProgramFolder();
  facts.HoldsStore = HoldsFile(storeName);
  if (ChooseWordsPlace(facts) == TWordsPlace::Here) return {};

  TWordsFolder words{TWordsPlace::Nowhere, DataFolder(), {}, {}};
  int err = 0;
  if (words.Folder.empty()) {
    words.Error = "у этой учётной записи не задана домашняя папка (HOME)";
  } else {
    std::error_code made;
    std::filesystem::create_directories(words.Folder, made);
    err = made ? made.value() : 0;
    if (err == 0) {
      facts.DataHoldsStore = HoldsFile(words.Folder + "/" + storeName);
      facts.DataWritable = ::access(words.Folder.c_str(), W_OK | X_OK) == 0;
      if (!facts.DataWritable) err = errno;
    }
    if (!facts.DataHoldsStore && !facts.DataWritable && err == 0) err = EACCES;
  }
  words.Place = ChooseWordsPlace(facts);
  if (words.Place == TWordsPlace::DataFolder && ::chdir(words.Folder.c_str()) != 0) {
    err = errno;
    words.Place = TWordsPlace::Nowhere;
  }
  if (words.Place == TWordsPlace::Nowhere) {
    if (words.Error.empty()) words.Error = FailureReason(err, TFailedOn::Folder);
  } else if (!facts.ProgramFolder) {
    words.Started = current.empty() ? std::string(".") : current;
  }
  return words;
}

TWordsFolder EnterDataFolder() {
  TWordsFolder entered{TWordsPlace::DataFolder, DataFolder(), {}, {}};
  if (entered.Folder.empty()) {
    entered.Place = TWordsPlace::Nowhere;
    entered.Error = "у этой учётной записи не задана домашняя папка (HOME)";
    return entered;
  }
  std::error_code made;
  std::filesystem::create_directories(entered.Folder, made);
  int err = made ? made.value() : 0;
  if (err == 0 && ::chdir(entered.Folder.c_str()) != 0) err = errno;
  if (err != 0) {
    entered.Place = TWordsPlace::Nowhere;
    entered.Error = FailureReason(err, TFailedOn::Folder);
  }
  return entered;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void PrepareConsoleText() {}

std::string PrivateChannelName(const std::string& name) {
  // The user's own runtime folder, where no other account can put a channel of that name;
  // without one, the shared temporary folder with the user's number in the name.
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  if (!runtime.empty() && IsFolder(runtime)) return runtime + "/" + name;
  return name + "-" + std::to_string(::getuid());
}

bool NeedsSmoothedText() { return false; }

void UseWindowlessPlatform(bool keepChosen) {
  if (keepChosen && IsSet("QT_QPA_PLATFORM")) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}
