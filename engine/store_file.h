// store_file.h: one store file on disk: loading it, and replacing its contents safely.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "engine/store_files.h"

// Not an errno: the store on disk is no longer the file that was loaded or saved last, so
// another program changed it and a save would destroy that change.
inline constexpr int StoreChanged = -1;
// Not an errno either: the store was loaded from a file this account may read but not write (the
// read-only attribute, permission bits), and it still cannot be written; nothing was replaced.
inline constexpr int StoreReadOnly = -2;

// The store reached by `path`, which may be a symbolic link (the file it leads to is read and
// replaced; the link stays). Used by the game and by the companion program alike, so that both
// write the file the same way. An empty path is no file at all: the store loads empty and every
// save is refused as for a read-only store, writing nothing anywhere. Not thread-safe.
class TStoreFile {
public:
  explicit TStoreFile(std::string path, TStoreFiles& files = SystemFiles());

  // Reads the store into `buffer`, at most its size; `filled` counts the bytes read, also when
  // an error stops the read. When no name is there, creates the store empty. Anything that is
  // not a regular file, a link that leads nowhere included, gives EACCES: nothing is read,
  // created or replaced. A regular file that may be read but not written is read all the same,
  // and the store is then ReadOnly() until a save finds it writable. While the lock is held, also removes temporary files that an earlier
  // save of ours left behind. Returns 0 or an errno.
  int Load(std::span<std::uint8_t> buffer, std::size_t& filled);

  // Replaces the store's contents with `bytes`. Returns 0 only when the new contents are on the
  // disk, the folder's entry included; StoreChanged, replacing nothing, when the store is not
  // the file loaded or saved last (another program wrote, replaced or removed it); otherwise an
  // errno, and the store keeps its old contents (see SaveInPlace for the one exception);
  // StoreReadOnly while a store loaded read-only still refuses writing: it is never replaced.
  //
  // The new contents go to a temporary file of a unique name beside the store, which takes
  // the store's permission bits and group and is then renamed over it. Where the folder
  // refuses a new file but the store itself may be written, the store is rewritten in place.
  int Save(std::span<const std::uint8_t> bytes);

  // Whether this process holds the store's lock (TStoreLock); only then may leftovers of an
  // earlier save be removed, since without the lock they may be another program's live ones.
  void SetLockHeld(bool held) noexcept { FLockHeld = held; }
  // Whether the last load read a file that refused to be opened for writing, and no save since
  // found it writable.
  bool ReadOnly() const noexcept { return FReadOnly; }

  const std::string& Path() const noexcept { return FPath; }

private:
  // Follows FPath's links to the file itself (FTarget); says whether a link was followed and what
  // the name holds.
  int ResolveTarget(bool& viaLink, TNameKind& kind);
  // Load after the links are followed to FTarget, whose kind the look at its name saw.
  int ReadResolved(std::span<std::uint8_t> buffer, std::size_t& filled, bool viaLink,
                   TNameKind kind);
  int SaveByRename(std::span<const std::uint8_t> bytes, const std::optional<TFileInfo>& onDisk,
                   bool& folderRefused);
  int SaveInPlace(std::span<const std::uint8_t> bytes);

  std::string FPath;
  std::string FTarget;
  bool FResolved = false;
  TStoreFiles& FFiles;
  bool FLockHeld = false;
  bool FReadOnly = false;
  // The store as this object last loaded, created or wrote it; empty before that.
  std::optional<TFileInfo> FKnown;
  std::mt19937_64 FRandom;
};

// The folder part of `path`, separator included ("" for a bare name), and the name part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
