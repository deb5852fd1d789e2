// safe_write.cpp: a temporary file, written, synced and renamed over the file it replaces.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/safe_write.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "engine/store_file.h"

namespace {

// "<file>." + 8 hex digits + ".tmp"
constexpr std::size_t HexDigits = 8;
constexpr const char* TemporarySuffix = ".tmp";
// Names tried before a write gives up; a clash is already unlikely at the first.
constexpr int TemporaryAttempts = 64;

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

std::string TemporaryName(const std::string& target, std::mt19937_64& random) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string name = target + '.';
  std::uint64_t bits = random();
  for (std::size_t i = 0; i < HexDigits; ++i, bits >>= 4) name += Digits[bits & 15];
  return name + TemporarySuffix;
}

}  // namespace

int WriteAll(TStoreFiles& files, TStoreFiles::THandle handle, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t written = 0;
    if (const int err = files.Write(handle, bytes.data() + done, bytes.size() - done, written)) {
      return err;
    }
    if (written == 0) return ENOSPC;  // a short write: the disk is full
    done += written;
  }
  return 0;
}

bool IsTemporaryNameOf(const std::string& name, const std::string& fileName) {
  if (name == fileName + TemporarySuffix) return true;
  const std::string suffix = TemporarySuffix;
  if (name.size() != fileName.size() + 1 + HexDigits + suffix.size()) return false;
  if (name.compare(0, fileName.size(), fileName) != 0 || name[fileName.size()] != '.') {
    return false;
  }
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  const auto hex = name.begin() + std::ptrdiff_t(fileName.size() + 1);
  return std::all_of(hex, hex + HexDigits, IsLowerHex);
}

void RemoveTemporariesOf(TStoreFiles& files, const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string file = NameOf(path);
  std::vector<std::string> names;
  if (files.ListFolder(folder, names) != 0) return;  // nothing removed: nothing lost
  for (const std::string& name : names) {
    if (IsTemporaryNameOf(name, file)) files.Remove(folder + name);
  }
}

int SafeWrite(TStoreFiles& files, const std::string& target, std::span<const std::uint8_t> bytes,
              const TFileInfo* like, std::mt19937_64& random, TSafeWritten& written,
              const std::function<int()>& beforeRename) {
  written = {};
  std::string temp;
  TStoreFiles::THandle handle = -1;
  int err = EEXIST;
  for (int attempt = 0; attempt < TemporaryAttempts && err == EEXIST; ++attempt) {
    temp = TemporaryName(target, random);
    err = files.CreateNew(temp, handle);
  }
  if (err != 0) return err;
  written.Created = true;

  if (like) err = files.KeepAttributes(handle, *like);
  if (err == 0) err = WriteAll(files, handle, bytes);
  if (err == 0) err = files.Sync(handle);
  TFileInfo info;
  if (err == 0) err = files.InfoOf(handle, info);
  const int closeErr = files.Close(handle);
  if (err == 0) err = closeErr;
  if (err == 0 && beforeRename) err = beforeRename();
  if (err == 0) err = files.Rename(temp, target);
  if (err != 0) {
    files.Remove(temp);
    return err;
  }
  written.Renamed = true;
  written.Info = info;
  return files.SyncFolder(FolderOf(target));
}
