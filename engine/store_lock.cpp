// store_lock.cpp: taking the store's lock through the file layer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store_lock.h"

#include <cerrno>
#include <cstdio>

namespace {

// Takes the lock on a file beside the resolved store and records the outcome as a state, an error
// and a key. The constructor resolves links before locking, so the lock file sits beside the store
// itself. The static check runs the same constructor on a temporary object, but first makes sure
// the lock file exists.
std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

TStoreLock::TStoreLock(const std::string& storePath, TStoreFiles& files) : FFiles(files) {
  std::string target;
  bool viaLink = false;
  TNameKind kind = TNameKind::Missing;
  int err = FFiles.Resolve(storePath, target, viaLink, kind);
  TFileInfo info;
  if (err == 0) err = FFiles.Lock(LockPath(target), FHandle, info);
  // A refused lock gets its key too, so a second start can name the running program's channel.
  // Device 0x1f with inode 0x2a gives "1f-2a".
  if (err == 0 || err == EWOULDBLOCK) FKey = Hex(info.Device) + "-" + Hex(info.Inode);
  if (err == 0) {
    FState = TLockState::Taken;
  } else if (err == EWOULDBLOCK) {
    FState = TLockState::HeldByAnother;
    FHandle = -1;
  } else {
    FState = TLockState::Unavailable;
    FError = err;
    FHandle = -1;
  }
}

TStoreLock::~TStoreLock() {
  if (FState == TLockState::Taken) FFiles.Close(FHandle);
}

bool TStoreLock::HeldByAnother(const std::string& storePath, TStoreFiles& files) {
  std::string target;
  bool viaLink = false;
  TNameKind kind = TNameKind::Missing;
  if (files.Resolve(storePath, target, viaLink, kind) != 0) return false;
  TFileInfo info;
  if (files.Info(LockPath(target), info) == ENOENT) return false;
  // If the trial takes the lock, the temporary's destructor gives it back at the end of this
  // statement.
  return TStoreLock(storePath, files).State() == TLockState::HeldByAnother;
}
