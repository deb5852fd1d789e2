// store_file.cpp: loading the store, and saving it through a temporary file or in place.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "engine/safe_write.h"

namespace {

#ifdef _WIN32
constexpr const char* Separators = "/\\";
#else
constexpr const char* Separators = "/";
#endif

// A new file beside the store that the folder would not take.
bool FolderRefused(int err) { return err == EACCES || err == EPERM || err == EROFS; }

}  // namespace

std::string FolderOf(const std::string& path) {
  const auto at = path.find_last_of(Separators);
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string NameOf(const std::string& path) {
  const auto at = path.find_last_of(Separators);
  return at == std::string::npos ? path : path.substr(at + 1);
}

TStoreFile::TStoreFile(std::string path, TStoreFiles& files)
    : FPath(std::move(path)), FTarget(FPath), FFiles(files), FRandom(std::random_device{}()) {}

int TStoreFile::ResolveTarget(bool& viaLink, TNameKind& kind) {
  const int err = FFiles.Resolve(FPath, FTarget, viaLink, kind);
  FResolved = err == 0;
  return err;
}

int TStoreFile::Load(std::span<std::uint8_t> buffer, std::size_t& filled) {
  filled = 0;
  FKnown.reset();
  FReadOnly = false;
  if (FPath.empty()) return 0;  // kept in memory only
  bool viaLink = false;
  TNameKind kind = TNameKind::Missing;
  if (const int err = ResolveTarget(viaLink, kind)) return err;
  const int err = ReadResolved(buffer, filled, viaLink, kind);
  if (FLockHeld) RemoveTemporariesOf(FFiles, FTarget);
  return err;
}

int TStoreFile::ReadResolved(std::span<std::uint8_t> buffer, std::size_t& filled, bool viaLink,
                             TNameKind kind) {
  // A pipe, a device, a socket or a folder is never opened: opening some of them waits, or
  // has effects of its own (a tape rewinds).
  if (kind == TNameKind::Other) return EACCES;
  TStoreFiles::THandle handle = -1;
  TFileInfo info;
  // The look at the name was Resolve's, just now; the open does not repeat it.
  int err = kind == TNameKind::Regular ? FFiles.OpenRegular(FTarget, handle, info) : ENOENT;
  if (kind == TNameKind::Regular && FolderRefused(err)) {
    // A file the account may only read is played from all the same; only saving waits.
    if (FFiles.OpenForReading(FTarget, handle, info) == 0) {
      FReadOnly = true;
      err = 0;
    }
  }
  if (err == ENOENT) {
    // A link that leads nowhere: its target may be a share that is not mounted now, so no
    // empty store is made there, and the link is not replaced by a file either.
    if (viaLink) return EACCES;
    err = FFiles.CreateEmpty(FTarget, info);
    if (err == 0) {
      FKnown = info;
      return 0;
    }
    // Another program made it first, between the look and the creation: read theirs.
    if (err != EEXIST) return err;
    err = FFiles.OpenExisting(FTarget, handle, info);
  }
  if (err != 0) return err;
  FKnown = info;
  while (filled < buffer.size()) {
    std::size_t got = 0;
    err = FFiles.Read(handle, buffer.data() + filled, buffer.size() - filled, got);
    if (err != 0 || got == 0) break;
    filled += got;
  }
  FFiles.Close(handle);  // read-only use: a failing close loses nothing
  return err;
}

int TStoreFile::Save(std::span<const std::uint8_t> bytes) {
  if (FPath.empty()) return StoreReadOnly;
  if (!FResolved) {
    bool viaLink = false;
    TNameKind kind = TNameKind::Missing;
    if (const int err = ResolveTarget(viaLink, kind)) return err;
  }
  if (FReadOnly) {
    // Written only once the file itself takes writing again: never replaced behind the
    // read-only attribute or the permission bits that forbid it.
    TStoreFiles::THandle handle = -1;
    TFileInfo now;
    const int err = FFiles.OpenExisting(FTarget, handle, now);
    if (FolderRefused(err)) return StoreReadOnly;
    if (err == 0) FFiles.Close(handle);
    FReadOnly = false;
  }
  TFileInfo info;
  std::optional<TFileInfo> onDisk;
  if (const int err = FFiles.Info(FTarget, info); err == 0) {
    onDisk = info;
  } else if (err != ENOENT) {
    return err;
  }
  // Unknown before a load: then only a store that is not there yet may be written.
  const bool unchanged = FKnown ? onDisk && onDisk->SameVersion(*FKnown) : !onDisk;
  if (!unchanged) return StoreChanged;

  bool folderRefused = false;
  const int err = SaveByRename(bytes, onDisk, folderRefused);
  if (folderRefused && onDisk) {
    // The folder takes no new file, yet the store itself may still be writable.
    const int inPlace = SaveInPlace(bytes);
    return inPlace == EACCES || inPlace == EPERM || inPlace == EROFS ? err : inPlace;
  }
  return err;
}

int TStoreFile::SaveByRename(std::span<const std::uint8_t> bytes,
                             const std::optional<TFileInfo>& onDisk, bool& folderRefused) {
  // The last look before the rename: another program may have saved while this one wrote.
  const auto unchanged = [&] {
    TFileInfo now;
    const int lookErr = FFiles.Info(FTarget, now);
    if (lookErr == 0) return !onDisk || !now.SameVersion(*onDisk) ? StoreChanged : 0;
    if (lookErr == ENOENT) return onDisk ? StoreChanged : 0;
    return lookErr;
  };
  TSafeWritten written;
  const int err = SafeWrite(FFiles, FTarget, bytes, onDisk ? &*onDisk : nullptr, FRandom,
                            written, unchanged);
  folderRefused = !written.Created && FolderRefused(err);
  // Once renamed the new file is the store, whatever the folder's flush says: a retry must
  // compare against it, not against the file it replaced.
  if (written.Renamed) FKnown = written.Info;
  return err;
}

int TStoreFile::SaveInPlace(std::span<const std::uint8_t> bytes) {
  TStoreFiles::THandle handle = -1;
  TFileInfo info;
  if (const int err = FFiles.OpenExisting(FTarget, handle, info)) return err;
  if (!FKnown || !info.SameVersion(*FKnown)) {
    FFiles.Close(handle);
    return StoreChanged;
  }
  const auto old = static_cast<std::size_t>(info.Size);
  const std::size_t common = std::min(old, bytes.size());
  int err = 0;
  // A lesson extends the old contents and changes one link in them. The new tail goes first:
  // a full disk then stops the save before one old byte has changed, and the file is cut back.
  if (bytes.size() > old) {
    err = FFiles.Seek(handle, old);
    if (err == 0) err = WriteAll(FFiles, handle, bytes.subspan(old));
    if (err == 0) err = FFiles.Sync(handle);
    if (err != 0) {
      FFiles.Truncate(handle, old);
      FFiles.Sync(handle);
    }
  }
  if (err == 0) err = FFiles.Seek(handle, 0);
  if (err == 0) err = WriteAll(FFiles, handle, bytes.first(common));
  if (err == 0 && bytes.size() < old) err = FFiles.Truncate(handle, bytes.size());
  if (err == 0) err = FFiles.Sync(handle);
  // Whatever happened, the file now is this program's own writing; a retry compares with it.
  TFileInfo now;
  if (FFiles.InfoOf(handle, now) == 0) FKnown = now;
  const int closeErr = FFiles.Close(handle);
  return err != 0 ? err : closeErr;
}
