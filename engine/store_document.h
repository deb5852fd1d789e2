// store_document.h: a store file opened to be looked at and mended by another program than the
// game: read without being created, written back whole and only when that is safe.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io_error.h"
#include "engine/store_files.h"
#include "engine/tree_tools.h"
#include "engine/word_tree.h"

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

// A write refused because the store changed since the operation was prepared and what it
// would change is no longer there; the text says what, in one Russian line.
class EStoreMoved : public EKubyrkaError {
public:
  using EKubyrkaError::EKubyrkaError;
};

// A write refused because the file is not a store: writing records over it would destroy it.
class ENotAStore : public EKubyrkaError {
public:
  ENotAStore();
};

// A write refused because the system lets the store be read but not written.
class EStoreReadOnly : public EKubyrkaError {
public:
  explicit EStoreReadOnly(int err);
};

// A text refused as the target of an export, or whose write failed; the old file stays.
class ETextNotWritten : public EKubyrkaError {
public:
  using EKubyrkaError::EKubyrkaError;
};

// What a write makes of the tree that is on disk at that moment: the new table. `changed`
// tells that the tree is not the one the operation was prepared on (another program wrote it
// meanwhile); the operation then finds its target again or throws EStoreMoved.
using TTreeEdit = std::function<std::vector<TWordNode>(TNodeSpan nodes, bool changed)>;

struct TWriteResult {
  std::string Backup;    // the copy of the file as it was, empty when it held nothing
  bool Changed = false;  // the operation was done on a tree read anew
};

// A copy that a write kept of the store.
struct TBackup {
  std::string Path;
  std::string Date;  // "25.12.2026 17:04:12", local time, as its name tells
  int Questions = 0;
  bool LaterThanNow = false;  // its name is later than the clock now: the clock was once ahead
};

// Writes `text` as the file `path` (links followed): to a new file beside it, flushed, and
// renamed over the old one, which stays as it was when anything fails. Refuses, throwing
// ETextNotWritten, a target that is not a plain file (a folder, a device), a name ending in
// ".vpr", a file whose bytes are a store, and the store `storePath` itself.
void WriteTextFile(const std::string& path, std::string_view text, const std::string& storePath,
                   TStoreFiles& files = SystemFiles());

class TStoreDocument {
public:
  // Copies kept beside the store; a write that makes a new one removes the oldest beyond.
  static constexpr int KeptBackups = 10;

  explicit TStoreDocument(std::string path, TStoreFiles& files = SystemFiles());

  // Reads the store. A missing file is an empty tree and is not created. Never throws: an error
  // is kept, with the nodes read before it, and the document is then never written. With
  // `lookAtLock`, also looks whether a game holds the store's lock (which makes the lock file
  // beside the store, as the game does); reading alone needs no such look.
  void Open(bool lookAtLock = true);

  const std::string& Path() const noexcept { return FStorePath; }
  TNodeSpan Nodes() const noexcept {
    return FReadOnlyErr != 0 ? TNodeSpan(FShown) : FTree->InUse();
  }
  // The file was there when it was opened.
  bool Existed() const noexcept { return FFileExisted; }
  // The code of the error that stopped the read (io_error.h), or 0 when it was read to the end.
  int ReadErrorCode() const noexcept { return FReadError; }
  // Bytes of the file past the records read: a remainder shorter than a record, or whatever
  // follows the last record the table holds. The game never reads them.
  std::uintmax_t ExtraBytes() const noexcept { return FExtra; }
  // A game held the store's lock when it was last opened, written or looked at.
  bool InUseByGame() const noexcept { return FHeldByGame; }
  // Looks again whether a game holds the store's lock, without leaving a lock file behind.
  void LookAtLock();
  // Counts the reads and writes of the document: an operation prepared on one version knows
  // at its write whether the tree has changed since.
  std::uint64_t Version() const noexcept { return FVersion; }
  // The errno that kept the system from opening the store for writing (EACCES, EROFS,
  // EPERM) while it could be read; 0 otherwise.
  int SystemReadOnly() const noexcept { return FReadOnlyErr; }
  // The file holds something else than a store: text (no zero byte in it, as every record
  // has), or a length that is no whole number of records with more than a few records that no
  // program of ours could have written. It is never written unless AllowWritingOver is called.
  bool NotAStore() const noexcept { return FNotAStore && !FAllowOver; }
  // The user has chosen to write a store over a file that is not one; a read anew forgets it.
  void AllowWritingOver() noexcept { FAllowOver = true; }
  // The copies kept of this store, newest first by when each was written, not by its name.
  std::vector<TBackup> Backups() const;
  // The Russian line that says why the store is only shown, empty when it may be written.
  std::string ReadOnlyReason() const;

  // The file is no longer the one read or written last (another program has written, replaced
  // or removed it since), as far as its identity, size and time tell.
  bool ChangedOnDisk() const;

  // Writes `nodes` in place of the store through the word tree's save, holding the store's lock
  // meanwhile, and creating the store's folder when it is missing. With `keepBackup` a file
  // that holds anything is first copied beside it, as Write does; returns the backup's path,
  // empty when there was nothing to keep. Throws EStoreUnread, EStoreInUse, EStoreReread (the document
  // has read the store again), EInOutError or ETreeFull; after a failure the store keeps its
  // bytes.
  std::string Replace(std::span<const TWordNode> nodes, bool keepBackup);

  // Writes what `edit` makes of the tree on disk, deciding under the store's lock: a store
  // changed since the last read is read again first, and `edit` sees the tree read then. A
  // file that holds anything is copied to "<store>.<YYYY-MM-DD-HHMMSS>.bak" (with "-2", "-3",
  // ... when the name is taken) first, and the oldest copies beyond KeptBackups (by when they
  // were written) are removed, never the one just made.
  // Throws as Replace does, EStoreMoved from `edit`, ENotAStore and EStoreReadOnly; after a
  // failure the store keeps its bytes.
  TWriteResult Write(std::uint64_t preparedOn, const TTreeEdit& edit);

private:
  TWriteResult DoWrite(std::uint64_t preparedOn, const TTreeEdit& edit, bool keepBackup);
  void CheckWritable() const;
  // What the file is when the system refused to open it for writing: read it for reading only.
  void ReadForShowing();
  // Whether the bytes read are a store at all (see NotAStore).
  void JudgeContents(const TFileInfo& info);
  std::string Backup();
  // Removes the oldest copies beyond KeptBackups, never `made`, the one just made.
  void RemoveOldBackups(const std::string& made);
  // Remembers the store as it is now on disk.
  void Look();

  std::string FStorePath;
  TStoreFiles& FFiles;
  std::unique_ptr<TWordTree> FTree;
  bool FFileExisted = false;
  bool FHeldByGame = false;
  int FReadError = 0;
  std::uintmax_t FExtra = 0;
  int FReadOnlyErr = 0;
  std::vector<TWordNode> FShown;  // the records of a store read for showing only
  bool FNotAStore = false;
  bool FAllowOver = false;
  std::uint64_t FVersion = 0;
  std::optional<TFileInfo> FSeen;  // the store on disk when it was last read or written
};
