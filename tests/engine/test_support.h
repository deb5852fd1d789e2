// test_support.h: temporary store folders, record fixtures written as text, and file layers
// that fail on demand or live in memory.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/code_page.h"
#include "engine/store_files.h"
#include "engine/word_tree.h"

using TBytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return FDir; }
  std::string Store() const { return (FDir / StoreFileName).string(); }

private:
  std::filesystem::path FDir;
};

TBytes ReadFileBytes(const std::filesystem::path& path);
// The names in a folder, sorted: a save must leave nothing behind but the store.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);
void WriteFileBytes(const std::filesystem::path& path, const TBytes& bytes);

// UTF-8 to the Windows-1251 bytes the store holds, uncut.
std::string Cp(std::string_view utf8);
// Cyrillic UTF-8 (letters of two bytes and ASCII) in a one-byte code page, by the engine's own
// table of it; a character the code page lacks throws std::out_of_range.
std::string InCodePage(std::string_view utf8, TCodePage page);
// Well-formed UTF-8 as UTF-16 bytes, after the byte-order mark unless `mark` is false.
std::string Utf16(std::string_view utf8, bool bigEndian, bool mark = true);

// A store file written as lines in the columns of the Словарик's text form, without the number:
// "question | yes-word | no-word | yes-next | no-next | parent", e.g.
// "Он мяукает? | кот | ёжик | 1 | 0 | -1". Non-significant bytes are zero.
TBytes StoreFromText(std::string_view lines);

// The records of a store file, back as the same kind of lines (texts cut to their lengths), and
// a last line "+N bytes" for a remainder shorter than one record.
std::string StoreToText(const TBytes& bytes);

// The operations of TStoreFiles, to choose the one that fails.
enum class TFileOp {
  Resolve, OpenExisting, OpenRegular, OpenForReading, CreateEmpty, CreateNew, Read, Write, Seek, Truncate, Sync, Close,
  Info, InfoOf, KeepAttributes, Rename, Remove, SyncFolder, ListFolder, Lock
};
const char* FileOpName(TFileOp op);
inline void PrintTo(TFileOp op, std::ostream* out) { *out << FileOpName(op); }

// The system's files, except that the `failAt`-th call (counting from 1) of operation `op`
// fails with `err`; a Write fault with err 0 writes nothing and reports success (a short
// write). Reads may be limited to `readChunk` bytes per call. `Before`, when set, runs before
// every operation: a test can make another program act at that very moment.
class TFaultyFiles final : public TStoreFiles {
public:
  TFileOp FailOp = TFileOp::Write;
  int FailAt = 0;  // 0: never
  int FailErrno = 0;
  std::size_t ReadChunk = 0;  // 0: unlimited
  std::map<TFileOp, int> Calls;
  std::map<TFileOp, int> Refused;  // operations that always fail, with their errno
  std::function<void(TFileOp)> Before;

  // Fails the next call of `op` with `err`.
  void FailNext(TFileOp op, int err) {
    FailOp = op;
    FailAt = Calls[op] + 1;
    FailErrno = err;
  }

  int Resolve(const std::string& path, std::string& target, bool& viaLink,
              TNameKind& kind) override;
  int OpenExisting(const std::string& path, THandle& handle, TFileInfo& info) override;
  int OpenRegular(const std::string& path, THandle& handle, TFileInfo& info) override;
  // Fails only when chosen: refusing the opens for writing plays a file the system lets this
  // process read only.
  int OpenForReading(const std::string& path, THandle& handle, TFileInfo& info) override;
  int CreateEmpty(const std::string& path, TFileInfo& info) override;
  int CreateNew(const std::string& path, THandle& handle) override;
  int Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) override;
  int Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
            std::size_t& written) override;
  int Seek(THandle handle, std::uint64_t offset) override;
  int Truncate(THandle handle, std::uint64_t size) override;
  int Sync(THandle handle) override;
  int Close(THandle handle) override;
  int Info(const std::string& path, TFileInfo& info) override;
  int InfoOf(THandle handle, TFileInfo& info) override;
  int KeepAttributes(THandle handle, const TFileInfo& like) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int SyncFolder(const std::string& folder) override;
  int ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  int Lock(const std::string& path, THandle& handle, TFileInfo& info) override;

private:
  bool Faults(TFileOp op);
  int FFaultErrno = 0;  // what the operation that Faults() stopped returns
};

// Files kept in memory: for the fuzzer, and for computing whole-file versions quickly. Each
// file has an inode of its own and a modification count as its time; there are no links and
// no folders (ListFolder lists every name that starts with the folder).
class TMemoryFiles final : public TStoreFiles {
public:
  std::map<std::string, TBytes> Files;

  int Resolve(const std::string& path, std::string& target, bool& viaLink,
              TNameKind& kind) override;
  int OpenExisting(const std::string& path, THandle& handle, TFileInfo& info) override;
  int OpenRegular(const std::string& path, THandle& handle, TFileInfo& info) override;
  int OpenForReading(const std::string& path, THandle& handle, TFileInfo& info) override;
  int CreateEmpty(const std::string& path, TFileInfo& info) override;
  int CreateNew(const std::string& path, THandle& handle) override;
  int Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) override;
  int Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
            std::size_t& written) override;
  int Seek(THandle handle, std::uint64_t offset) override;
  int Truncate(THandle handle, std::uint64_t size) override;
  int Sync(THandle) override { return 0; }
  int Close(THandle handle) override;
  int Info(const std::string& path, TFileInfo& info) override;
  int InfoOf(THandle handle, TFileInfo& info) override;
  int KeepAttributes(THandle, const TFileInfo&) override { return 0; }
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int SyncFolder(const std::string&) override { return 0; }
  int ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  int Lock(const std::string& path, THandle& handle, TFileInfo& info) override;

private:
  struct TOpen {
    std::string Path;
    std::size_t Pos = 0;
  };
  struct TStamp {
    std::uint64_t Inode = 0;
    std::int64_t Version = 0;
  };
  TFileInfo Describe(const std::string& path);
  void Touch(const std::string& path);
  std::map<THandle, TOpen> FOpen;
  std::map<std::string, TStamp> FStamps;
  std::set<std::string> FLocked;
  std::map<THandle, std::string> FLockHandles;
  THandle FNextHandle = 3;
  std::uint64_t FNextInode = 1;
  std::int64_t FClock = 0;
};
