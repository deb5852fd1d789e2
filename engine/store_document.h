// store_document.h: a store file opened to be looked at and mended by another program than the
// game: read without being created, written back whole and only when that is safe.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/io_error.h"
#include "engine/store_files.h"
#include "engine/tree_tools.h"
#include "engine/word_tree.h"

// The Russian text of a store error code (io_error.h), without a full stop.
std::string RussianIoText(int code);
// The Russian text of an error met while reading or writing a store.
std::string RussianErrorText(const std::exception& error);

// A write refused because the file on disk no longer holds what was read: another program
// (the game) has changed it. The document has read it again.
class EStoreReread : public EKubyrkaError {
public:
  EStoreReread();
};

// A write refused because a game has the store open.
class EStoreInUse : public EKubyrkaError {
public:
  EStoreInUse();
};

// A write refused because the store was not read to its end: writing would lose the rest.
class EStoreUnread : public EKubyrkaError {
public:
  explicit EStoreUnread(int code);
};

class TStoreDocument {
public:
  explicit TStoreDocument(std::string path, TStoreFiles& files = SystemFiles());

  // Reads the store. A missing file is an empty tree and is not created. Never throws: an error
  // is kept, with the nodes read before it, and the document is then never written. With
  // `lookAtLock`, also looks whether a game holds the store's lock (which makes the lock file
  // beside the store, as the game does); reading alone needs no such look.
  void Open(bool lookAtLock = true);

  const std::string& Path() const noexcept { return FStorePath; }
  TNodeSpan Nodes() const noexcept { return FTree->InUse(); }
  const TWordTree& WordTree() const noexcept { return *FTree; }
  // The file was there when it was opened.
  bool Existed() const noexcept { return FFileExisted; }
  // The code of the error that stopped the read (io_error.h), or 0 when it was read to the end.
  int ReadErrorCode() const noexcept { return FReadError; }
  // Bytes of the file past the records read: a remainder shorter than a record, or whatever
  // follows the last record the table holds. The game never reads them.
  std::uintmax_t ExtraBytes() const noexcept { return FExtra; }
  // A game held the store's lock when it was last opened, written or looked at.
  bool InUseByGame() const noexcept { return FHeldByGame; }
  // Looks again whether a game holds the store's lock.
  void LookAtLock();
  // The Russian line that says why the store is only shown, empty when it may be written.
  std::string ReadOnlyReason() const;

  // The file is no longer the one read or written last (another program has written, replaced
  // or removed it since), as far as its identity, size and time tell.
  bool ChangedOnDisk() const;

  // Writes `nodes` in place of the store through the word tree's save, holding the store's lock
  // meanwhile, and creating the store's folder when it is missing. With `keepBackup` a file
  // that holds anything is first copied beside it, to "<store>.bak", or
  // "<store>.<date-time>.bak" when that name is taken; returns the backup's path, empty when
  // there was nothing to keep. Throws EStoreUnread, EStoreInUse, EStoreReread (the document
  // has read the store again), EInOutError or ETreeFull; after a failure the store keeps its
  // bytes.
  std::string Replace(std::span<const TWordNode> nodes, bool keepBackup);

private:
  std::string Backup();
  // Remembers the store as it is now on disk.
  void Look();

  std::string FStorePath;
  TStoreFiles& FFiles;
  std::unique_ptr<TWordTree> FTree;
  bool FFileExisted = false;
  bool FHeldByGame = false;
  int FReadError = 0;
  std::uintmax_t FExtra = 0;
  std::optional<TFileInfo> FSeen;  // the store on disk when it was last read or written
};
