// session_win32.cpp: the session's answers on Windows.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/session.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "desktop/wide_text.h"

namespace {

std::wstring CurrentFolder() {
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return {};
  std::wstring folder(size, L'\0');
  const DWORD got = ::GetCurrentDirectoryW(size, folder.data());
  folder.resize(got < size ? got : 0);
  return folder;
}

std::wstring ProgramFolderW() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) return {};
    if (got < path.size()) {
      path.resize(got);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// Two names of one folder (case, short names, links, a trailing backslash) are told apart by
// the volume and the file index, not by their spelling.
bool SameFolder(const std::wstring& a, const std::wstring& b) {
  BY_HANDLE_FILE_INFORMATION info[2]{};
  const std::wstring* names[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    const HANDLE folder =
        ::CreateFileW(names[i]->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return false;
    const BOOL known = ::GetFileInformationByHandle(folder, &info[i]);
    ::CloseHandle(folder);
    if (!known) return false;
  }
  return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
         info[0].nFileIndexLow == info[1].nFileIndexLow;
}

// Windows' rights are in the folder's access list, which neither the read-only attribute nor
// _waccess reads: the one sure test is to make a file there. It goes when its handle closes.
bool Writable(const std::wstring& folder) {
  const std::wstring probe =
      folder + L"\\Kubyrka-" + std::to_wstring(::GetCurrentProcessId()) + L".probe";
  const HANDLE file =
      ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                    nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

std::string Reason(DWORD code) {
  // The one reason a player meets most, in Russian whatever the system's language.
  if (code == ERROR_ACCESS_DENIED) return "нет прав на эту папку";
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = n && text ? std::wstring(text, n) : std::wstring();
  if (text) ::LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                             reason.back() == L'.' || reason.back() == L' ')) {
    reason.pop_back();
  }
  return reason.empty() ? "ошибка " + std::to_string(code) : Utf8FromWide(reason);
}

// Makes `folder` and every folder on the way; true when it is there afterwards.
bool MakeFolders(const std::wstring& folder, DWORD& error) {
  if (::CreateDirectoryW(folder.c_str(), nullptr)) return true;
  error = ::GetLastError();
  if (error == ERROR_ALREADY_EXISTS) return true;
  if (error != ERROR_PATH_NOT_FOUND) return false;
  const auto slash = folder.find_last_of(L"\\/");
  if (slash == std::wstring::npos || slash == 0) return false;
  if (!MakeFolders(folder.substr(0, slash), error)) return false;
  if (::CreateDirectoryW(folder.c_str(), nullptr)) return true;
  error = ::GetLastError();
  return error == ERROR_ALREADY_EXISTS;
}

// Whether `path` names something other than a folder: a store, or a link to one.
bool HoldsFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An earlier version kept the settings where a Linux program keeps them, in the profile's
// .config folder; they move to the new place once, and never over a file already there.
void MoveEarlierSettings(const std::wstring& folder, const std::wstring& file) {
  const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
  if (profile == nullptr || *profile == L'\0') return;
  const std::wstring earlier = std::wstring(profile) + L"\\.config\\kubyrka\\kubyrka.conf";
  if (::GetFileAttributesW(earlier.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  DWORD error = 0;
  if (MakeFolders(folder, error)) ::MoveFileExW(earlier.c_str(), file.c_str(), MOVEFILE_COPY_ALLOWED);
}

// Whether the standard handle leads somewhere: a console, a file or a pipe given by the parent.
bool Connected(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

UINT SavedOutputPage = 0;
UINT SavedInputPage = 0;

// The console is the parent's: its code pages go back as they were.
void RestoreCodePages() {
  if (SavedOutputPage) ::SetConsoleOutputCP(SavedOutputPage);
  if (SavedInputPage) ::SetConsoleCP(SavedInputPage);
}

}  // namespace

// A Windows program always starts on a desktop.
bool HasGraphicalSession(int, char**) { return true; }

std::string DataFolder() {
  // Where the installer's shortcuts start the game. The environment's UTF-16 copy, since the
  // ANSI one cannot spell every profile's name.
  const wchar_t* appData = ::_wgetenv(L"APPDATA");
  if (appData == nullptr || *appData == L'\0') return "";
  return Utf8FromWide(appData) + "\\Kubyrka";
}

std::string InDataFolder(const std::string& name) {
  const std::string folder = DataFolder();
  return folder.empty() ? name : folder + "\\" + name;
}

TWordsFolder EnterWordsFolder(const std::string& storeName) {
  TWordsFacts facts;
  const std::wstring current = CurrentFolder();
  facts.ProgramFolder = !current.empty() && SameFolder(current, ProgramFolderW());
  // The program's folder is never probed: not even a probe is written beside the program.
  facts.Writable = !current.empty() && !facts.ProgramFolder && Writable(current);
  facts.HoldsStore = HoldsFile(WideFromUtf8(storeName));
  if (ChooseWordsPlace(facts) == TWordsPlace::Here) return {};

  TWordsFolder words{TWordsPlace::Nowhere, DataFolder(), {}, {}};
  if (words.Folder.empty()) {
    words.Error = "у этой учётной записи не задана папка APPDATA";
    return words;
  }
  const std::wstring folder = WideFromUtf8(words.Folder);
  DWORD error = 0;
  if (!MakeFolders(folder, error)) {
    words.Error = Reason(error);
    return words;
  }
  facts.DataHoldsStore = HoldsFile(folder + L"\\" + WideFromUtf8(storeName));
  facts.DataWritable = Writable(folder);
  words.Place = ChooseWordsPlace(facts);
  if (words.Place == TWordsPlace::Nowhere) {
    words.Error = Reason(ERROR_ACCESS_DENIED);
  } else if (!::SetCurrentDirectoryW(folder.c_str())) {
    words.Place = TWordsPlace::Nowhere;
    words.Error = Reason(::GetLastError());
  } else if (!facts.ProgramFolder) {
    words.Started = Utf8FromWide(current);
  }
  return words;
}

TWordsFolder EnterDataFolder() {
  TWordsFolder entered{TWordsPlace::DataFolder, DataFolder(), {}, {}};
  if (entered.Folder.empty()) {
    entered.Place = TWordsPlace::Nowhere;
    entered.Error = "у этой учётной записи не задана папка APPDATA";
    return entered;
  }
  const std::wstring folder = WideFromUtf8(entered.Folder);
  DWORD error = 0;
  if (!MakeFolders(folder, error)) {
    entered.Place = TWordsPlace::Nowhere;
    entered.Error = Reason(error);
  } else if (!::SetCurrentDirectoryW(folder.c_str())) {
    entered.Place = TWordsPlace::Nowhere;
    entered.Error = Reason(::GetLastError());
  }
  return entered;
}

std::string SettingsFile() {
  const wchar_t* appData = ::_wgetenv(L"APPDATA");
  if (appData == nullptr || *appData == L'\0') return "";
  const std::wstring folder = std::wstring(appData) + L"\\Kubyrka";
  const std::wstring file = folder + L"\\kubyrka.ini";
  MoveEarlierSettings(folder, file);
  return Utf8FromWide(file);
}

std::string ProgramFolder() { return Utf8FromWide(ProgramFolderW()); }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> wide(
      ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) args.push_back(Utf8FromWide(wide.get()[i]));
  return args;
}

void PrepareConsoleText() {
  const bool out = Connected(STD_OUTPUT_HANDLE);
  const bool err = Connected(STD_ERROR_HANDLE);
  const bool in = Connected(STD_INPUT_HANDLE);
  if ((!out || !err || !in) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
    // Reopened on the console's own devices; a redirection the parent made stays.
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
    if (!in) std::freopen("CONIN$", "r", stdin);
  }
  const UINT output = ::GetConsoleOutputCP();
  const UINT input = ::GetConsoleCP();
  if (output == 0) return;  // no console at all
  if (output != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) SavedOutputPage = output;
  if (input != 0 && input != CP_UTF8 && ::SetConsoleCP(CP_UTF8)) SavedInputPage = input;
  if (SavedOutputPage || SavedInputPage) std::atexit(RestoreCodePages);
}

// Windows' local channels are named pipes, which are the session's own.
std::string PrivateChannelName(const std::string& name) { return name; }

bool NeedsSmoothedText() { return true; }

void UseWindowlessPlatform(bool) {}
