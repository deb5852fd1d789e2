// store_document.cpp: reading a store to look at it, and writing it back safely.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store_document.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/store_lock.h"

namespace {

// The bytes of a file and what it is, or the errno that stopped reading them.
int ReadAll(TStoreFiles& files, const std::string& path, std::vector<std::uint8_t>& bytes,
            TFileInfo& info) {
  TStoreFiles::THandle handle = -1;
  if (const int err = files.OpenExisting(path, handle, info)) return err;
  int err = 0;
  for (;;) {
    std::uint8_t chunk[16384];
    std::size_t got = 0;
    err = files.Read(handle, chunk, sizeof chunk, got);
    if (err != 0 || got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  files.Close(handle);
  return err;
}

// Writes a new file that must not exist yet, with the permissions of `like` (a backup of a
// private store stays private); EEXIST when the name is taken.
int WriteNew(TStoreFiles& files, const std::string& path, const std::vector<std::uint8_t>& bytes,
             const TFileInfo& like) {
  TStoreFiles::THandle handle = -1;
  int err = files.CreateNew(path, handle);
  if (err != 0) return err;
  err = files.KeepAttributes(handle, like);
  std::size_t done = 0;
  while (err == 0 && done < bytes.size()) {
    std::size_t written = 0;
    err = files.Write(handle, bytes.data() + done, bytes.size() - done, written);
    if (err == 0 && written == 0) err = ENOSPC;
    done += written;
  }
  if (err == 0) err = files.Sync(handle);
  const int closeErr = files.Close(handle);
  if (err == 0) err = closeErr;
  if (err != 0) files.Remove(path);
  return err;
}

std::string DateTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char text[32] = "";
  // One thread only: the shared result of localtime is safe here, and it exists everywhere.
  if (const std::tm* local = std::localtime(&now)) {
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", local);
  }
  return text;
}

}  // namespace

std::string RussianIoText(int code) {
  switch (code) {
    case IoFileNotFound: return "Файл не найден";
    case IoInvalidFileName: return "Неверное имя файла";
    case IoTooManyOpenFiles: return "Открыто слишком много файлов";
    case IoAccessDenied: return "Нет доступа к файлу";
    case IoReadBeyondEnd: return "Чтение за концом файла";
    case IoDiskFull: return "Диск заполнен";
    default: return "Ошибка ввода-вывода " + std::to_string(code);
  }
}

std::string RussianErrorText(const std::exception& error) {
  if (const auto* io = dynamic_cast<const EInOutError*>(&error)) {
    return RussianIoText(io->Code()) + ".";
  }
  return error.what();
}

EStoreReread::EStoreReread()
    : EKubyrkaError("Файл изменила другая программа, и он прочитан заново.") {}

EStoreInUse::EStoreInUse()
    : EKubyrkaError("Кубырка сейчас играет с этим файлом; закройте игру и попробуйте снова.") {}

EStoreUnread::EStoreUnread(int code)
    : EKubyrkaError("Файл прочитан не до конца (" + RussianIoText(code) +
                    "), поэтому он не будет перезаписан.") {}

TStoreDocument::TStoreDocument(std::string path, TStoreFiles& files)
    : FStorePath(std::move(path)), FFiles(files), FTree(std::make_unique<TWordTree>(FStorePath, FFiles)) {}

void TStoreDocument::Look() {
  TFileInfo info;
  FSeen.reset();
  if (FFiles.Info(FStorePath, info) == 0) FSeen = info;
}

void TStoreDocument::Open(bool lookAtLock) {
  FTree = std::make_unique<TWordTree>(FStorePath, FFiles);
  FReadError = 0;
  FExtra = 0;
  FHeldByGame = false;
  if (lookAtLock) LookAtLock();
  TFileInfo info;
  const int err = FFiles.Info(FStorePath, info);
  FFileExisted = err != ENOENT;
  // Looking must not create the store, which LoadStore would do for a missing one.
  if (!FFileExisted) {
    FSeen.reset();
    return;
  }
  FSeen = info;
  try {
    FTree->LoadStore();
  } catch (const EInOutError& e) {
    FReadError = e.Code();
  }
  const std::uintmax_t read = std::uintmax_t(FTree->NodeCount()) * RecordSize;
  if (FReadError == 0 && info.Size > 0 && std::uintmax_t(info.Size) > read) {
    FExtra = std::uintmax_t(info.Size) - read;
  }
}

void TStoreDocument::LookAtLock() {
  FHeldByGame = TStoreLock(FStorePath, FFiles).State() == TLockState::HeldByAnother;
}

std::string TStoreDocument::ReadOnlyReason() const {
  if (FReadError != 0) {
    if (FTree->NodeCount() == 0) {
      return "Файл не удалось прочитать (" + RussianIoText(FReadError) +
             "), поэтому записывать его нельзя.";
    }
    return "Файл прочитан не до конца (" + RussianIoText(FReadError) +
           "): показано то, что удалось прочитать, записывать его нельзя.";
  }
  if (FHeldByGame) {
    return "Кубырка сейчас играет с этим файлом, поэтому Словарик только показывает его. "
           "Закройте игру, чтобы исправлять.";
  }
  return {};
}

bool TStoreDocument::ChangedOnDisk() const {
  TFileInfo now;
  if (FFiles.Info(FStorePath, now) != 0) return FSeen.has_value();
  return !FSeen || !FSeen->SameVersion(now);
}

std::string TStoreDocument::Replace(std::span<const TWordNode> nodes, bool keepBackup) {
  if (FReadError != 0) throw EStoreUnread(FReadError);
  if (nodes.size() > std::size_t(TWordTree::MaxNodes)) throw ETreeFull();

  // Built from UTF-8 explicitly: from a narrow string mingw's path would read the ANSI code page.
  const std::filesystem::path folder =
      std::filesystem::path(std::u8string(FStorePath.begin(), FStorePath.end())).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw EInOutError::FromErrno(ec.value());
  }
  // The lock keeps a game from starting on the store while it is replaced.
  const TStoreLock lock(FStorePath, FFiles);
  FHeldByGame = lock.State() == TLockState::HeldByAnother;
  if (FHeldByGame) throw EStoreInUse();
  FTree->SetLockHeld(lock.Taken());
  if (ChangedOnDisk()) {
    Open();
    throw EStoreReread();
  }

  std::string backup;
  if (keepBackup && FSeen && FSeen->Size > 0) backup = Backup();
  try {
    FTree->ReplaceNodes(nodes);
  } catch (const EStoreChanged&) {
    Open();
    throw EStoreReread();
  }
  FFileExisted = true;
  FExtra = 0;
  Look();
  return backup;
}

std::string TStoreDocument::Backup() {
  std::vector<std::uint8_t> bytes;
  TFileInfo store;
  if (const int err = ReadAll(FFiles, FStorePath, bytes, store)) throw EInOutError::FromErrno(err);
  const std::string stamped = FStorePath + "." + DateTimeNow();
  std::vector<std::string> names{FStorePath + ".bak", stamped + ".bak"};
  for (int i = 2; i <= 9; ++i) names.push_back(stamped + "-" + std::to_string(i) + ".bak");
  for (const std::string& name : names) {
    const int err = WriteNew(FFiles, name, bytes, store);
    if (err == 0) return name;
    if (err != EEXIST) throw EInOutError::FromErrno(err);
  }
  throw EInOutError::FromErrno(EEXIST);
}
