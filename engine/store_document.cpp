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
    : StorePath(std::move(path)), Files(files), Tree(std::make_unique<TWordTree>(StorePath, Files)) {}

void TStoreDocument::Look() {
  TFileInfo info;
  Seen.reset();
  if (Files.Info(StorePath, info) == 0) Seen = info;
}

void TStoreDocument::Open(bool lookAtLock) {
  Tree = std::make_unique<TWordTree>(StorePath, Files);
  ReadError = 0;
  Extra = 0;
  HeldByGame = false;
  if (lookAtLock) LookAtLock();
  TFileInfo info;
  const int err = Files.Info(StorePath, info);
  FileExisted = err != ENOENT;
  // Looking must not create the store, which LoadStore would do for a missing one.
  if (!FileExisted) {
    Seen.reset();
    return;
  }
  Seen = info;
  try {
    Tree->LoadStore();
  } catch (const EInOutError& e) {
    ReadError = e.Code();
  }
  const std::uintmax_t read = std::uintmax_t(Tree->NodeCount()) * RecordSize;
  if (ReadError == 0 && info.Size > 0 && std::uintmax_t(info.Size) > read) {
    Extra = std::uintmax_t(info.Size) - read;
  }
}

void TStoreDocument::LookAtLock() {
  HeldByGame = TStoreLock(StorePath, Files).State() == TLockState::HeldByAnother;
}

std::string TStoreDocument::ReadOnlyReason() const {
  if (ReadError != 0) {
    if (Tree->NodeCount() == 0) {
      return "Файл не удалось прочитать (" + RussianIoText(ReadError) +
             "), поэтому записывать его нельзя.";
    }
    return "Файл прочитан не до конца (" + RussianIoText(ReadError) +
           "): показано то, что удалось прочитать, записывать его нельзя.";
  }
  if (HeldByGame) {
    return "Кубырка сейчас играет с этим файлом, поэтому Словарик только показывает его. "
           "Закройте игру, чтобы исправлять.";
  }
  return {};
}

bool TStoreDocument::ChangedOnDisk() const {
  TFileInfo now;
  if (Files.Info(StorePath, now) != 0) return Seen.has_value();
  return !Seen || !Seen->SameVersion(now);
}

std::string TStoreDocument::Replace(std::span<const TWordNode> nodes, bool keepBackup) {
  if (ReadError != 0) throw EStoreUnread(ReadError);
  if (nodes.size() > std::size_t(TWordTree::MaxNodes)) throw ETreeFull();

  const std::filesystem::path folder = std::filesystem::path(StorePath).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw EInOutError::FromErrno(ec.value());
  }
  // The lock keeps a game from starting on the store while it is replaced.
  const TStoreLock lock(StorePath, Files);
  HeldByGame = lock.State() == TLockState::HeldByAnother;
  if (HeldByGame) throw EStoreInUse();
  Tree->SetLockHeld(lock.Taken());
  if (ChangedOnDisk()) {
    Open();
    throw EStoreReread();
  }

  std::string backup;
  if (keepBackup && Seen && Seen->Size > 0) backup = Backup();
  try {
    Tree->ReplaceNodes(nodes);
  } catch (const EStoreChanged&) {
    Open();
    throw EStoreReread();
  }
  FileExisted = true;
  Extra = 0;
  Look();
  return backup;
}

std::string TStoreDocument::Backup() {
  std::vector<std::uint8_t> bytes;
  TFileInfo store;
  if (const int err = ReadAll(Files, StorePath, bytes, store)) throw EInOutError::FromErrno(err);
  const std::string stamped = StorePath + "." + DateTimeNow();
  std::vector<std::string> names{StorePath + ".bak", stamped + ".bak"};
  for (int i = 2; i <= 9; ++i) names.push_back(stamped + "-" + std::to_string(i) + ".bak");
  for (const std::string& name : names) {
    const int err = WriteNew(Files, name, bytes, store);
    if (err == 0) return name;
    if (err != EEXIST) throw EInOutError::FromErrno(err);
  }
  throw EInOutError::FromErrno(EEXIST);
}
