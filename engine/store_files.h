// store_files.h: the few file operations the store needs, behind a seam so that tests and the
// fuzzer can fail any one of them or keep the file in memory.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Every operation returns 0 on success or an errno value. A handle is valid only between the
// call that opened it and Close.
class TStoreFiles {
public:
  using THandle = int;

  virtual ~TStoreFiles() = default;

  // Opens an existing file for reading and writing; ENOENT when there is none.
  virtual int OpenExisting(const std::string& path, THandle& handle) = 0;
  // Creates an empty file; EEXIST when one is there already (never truncates).
  virtual int CreateEmpty(const std::string& path) = 0;
  // Creates a new file for writing only; EEXIST when the name is taken (never follows a link).
  virtual int CreateNew(const std::string& path, THandle& handle) = 0;
  // Reads up to `size` bytes; `got` 0 means the end of the file.
  virtual int Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) = 0;
  // Writes up to `size` bytes; `written` may be short.
  virtual int Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
                    std::size_t& written) = 0;
  // Flushes the file's data to the disk.
  virtual int Sync(THandle handle) = 0;
  virtual int Close(THandle handle) = 0;
  // Replaces `to` with `from` in one step.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
};

// The real files of this system (POSIX).
TStoreFiles& SystemFiles();
