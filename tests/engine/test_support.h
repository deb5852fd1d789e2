// test_support.h: temporary store folders, record fixtures written as text, and file layers
// that fail on demand or live in memory.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

  const std::filesystem::path& Path() const { return Dir; }
  std::string Store() const { return (Dir / StoreFileName).string(); }

private:
  std::filesystem::path Dir;
};

TBytes ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const TBytes& bytes);

// UTF-8 to the Windows-1251 bytes the store holds, uncut.
std::string Cp(std::string_view utf8);

// A store file written as lines "question | yes-word | no-word | parent yes-next no-next",
// e.g. "Он мяукает? | кот | ёжик | -1 1 0". Non-significant bytes are zero.
TBytes StoreFromText(std::string_view lines);

// The records of a store file, back as the same kind of lines (texts cut to their lengths).
std::string StoreToText(const TBytes& bytes);

// The operations of TStoreFiles, to choose the one that fails.
enum class TFileOp { OpenExisting, CreateEmpty, CreateNew, Read, Write, Sync, Close, Rename };
const char* FileOpName(TFileOp op);

// The system's files, except that the `failAt`-th call (counting from 1) of operation `op`
// fails with `err`; a Write fault with err 0 writes nothing and reports success (a short
// write). Reads may be limited to `readChunk` bytes per call.
class TFaultyFiles final : public TStoreFiles {
public:
  TFileOp FailOp = TFileOp::Write;
  int FailAt = 0;  // 0: never
  int FailErrno = 0;
  std::size_t ReadChunk = 0;  // 0: unlimited
  std::map<TFileOp, int> Calls;

  int OpenExisting(const std::string& path, THandle& handle) override;
  int CreateEmpty(const std::string& path) override;
  int CreateNew(const std::string& path, THandle& handle) override;
  int Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) override;
  int Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
            std::size_t& written) override;
  int Sync(THandle handle) override;
  int Close(THandle handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;

private:
  bool Faults(TFileOp op);
};

// Files kept in memory: for the fuzzer, and for computing whole-file versions quickly.
class TMemoryFiles final : public TStoreFiles {
public:
  std::map<std::string, TBytes> Files;

  int OpenExisting(const std::string& path, THandle& handle) override;
  int CreateEmpty(const std::string& path) override;
  int CreateNew(const std::string& path, THandle& handle) override;
  int Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) override;
  int Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
            std::size_t& written) override;
  int Sync(THandle) override { return 0; }
  int Close(THandle handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;

private:
  struct TOpen {
    std::string Path;
    std::size_t Pos = 0;
  };
  std::map<THandle, TOpen> Open;
  THandle NextHandle = 3;
};
