// store_lock.h: one program at a time on a store: a lock held for the whole run.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/store_files.h"

enum class TLockState {
  Taken,          // this object holds the lock until it is destroyed
  HeldByAnother,  // a running program (the game or the companion program) has the store
  Unavailable,    // the folder takes no lock file, or the system locks nothing there
};

// The lock of the store reached by `storePath`. Links are followed to the store itself, and
// the lock lies on a file beside it, "<store>.lock", which no save ever replaces; the system
// compares that file's identity, not its name, so a relative path, a link or another mount of
// the same folder all meet the same lock. The system drops the lock when the process ends,
// however it ends, so a killed game leaves no stale lock. Not copyable.
class TStoreLock {
public:
  explicit TStoreLock(const std::string& storePath, TStoreFiles& files = SystemFiles());
  ~TStoreLock();
  TStoreLock(const TStoreLock&) = delete;
  TStoreLock& operator=(const TStoreLock&) = delete;

  TLockState State() const noexcept { return FState; }
  bool Taken() const noexcept { return FState == TLockState::Taken; }
  // The errno behind Unavailable; 0 otherwise.
  int Error() const noexcept { return FError; }
  // Names the lock file's identity ("<device>-<inode>" in hex), the same in every process that
  // meets this lock, whatever path it came by; empty when the lock file could not be opened.
  // A second start can reach the running program through a channel named after it.
  const std::string& Key() const noexcept { return FKey; }
  // Whether a running program holds the lock of the store at `storePath`, found by trying it
  // for a moment. Where there is no lock file yet no program has ever held the lock (the game
  // takes it for its whole run and never removes its file), so nothing is created: a program
  // that only looks at a store leaves nothing beside it.
  static bool HeldByAnother(const std::string& storePath, TStoreFiles& files = SystemFiles());
  // The lock file of the store whose own name (links followed) is `target`.
  static std::string LockPath(const std::string& target) { return target + ".lock"; }

private:
  TStoreFiles& FFiles;
  TStoreFiles::THandle FHandle = -1;
  TLockState FState = TLockState::Unavailable;
  int FError = 0;
  std::string FKey;
};
