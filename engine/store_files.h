// store_files.h: the store's file operations, behind a seam: one implementation per platform.
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Tests and the fuzzer put their own behind it, to fail any one operation or keep files in
// memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the store's checks know of one file: its identity (device, inode), the version of its
// contents (size, modification time), whether it is a plain file, and the attributes a
// replacement must keep. A platform without owners or permission bits leaves them 0.
struct TFileInfo {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;  // nanoseconds since the epoch
  bool Regular = false;         // not a folder, pipe, device or socket
  std::uint32_t Mode = 0;       // permission bits
  std::uint32_t Owner = 0;
  std::uint32_t Group = 0;

  bool SameFile(const TFileInfo& other) const noexcept {
    return Device == other.Device && Inode == other.Inode;
  }
  // The same file with the same contents as far as size and modification time tell.
  bool SameVersion(const TFileInfo& other) const noexcept {
    return SameFile(other) && Size == other.Size && ModifiedNs == other.ModifiedNs;
  }
};

// What the look at a name found there.
enum class TNameKind {
  Missing,
  Regular,
  Other,  // a folder, pipe, device or socket
};

// Every operation returns 0 on success or an errno value (the POSIX numbers, on every
// platform; see Win32ErrorBase for Windows' other codes). A handle is valid only between the call
// that opened it and Close. Paths are UTF-8; a folder is given as a path prefix, "" for the
// current folder.
class TStoreFiles {
public:
  using THandle = std::intptr_t;

  virtual ~TStoreFiles() = default;

  // Follows symbolic links from `path` to the name of the file itself; a relative link is taken
  // from the folder of the link. `target` is `path` when it is no link, and `viaLink` tells
  // whether a link was followed. The final name need not exist (a dangling link); `kind` is
  // what the look that ended the walk saw there. ELOOP when the links go round.
  virtual int Resolve(const std::string& path, std::string& target, bool& viaLink,
                      TNameKind& kind) = 0;
  // Opens an existing file for reading and writing without ever waiting (a pipe or a device
  // must not hang the program), and describes it in `info`. ENOENT when there is none; EACCES
  // for anything that is not a regular file, which is left unread.
  virtual int OpenExisting(const std::string& path, THandle& handle, TFileInfo& info) = 0;
  // As OpenExisting, for a name that Resolve has just seen as a regular file: it is opened
  // without a second look. What was opened is still checked, so a name that changed in between
  // is refused as OpenExisting refuses it, unread.
  virtual int OpenRegular(const std::string& path, THandle& handle, TFileInfo& info) = 0;
  // As OpenExisting, for reading only: a store the account may read but not write (another
  // account's file, the read-only attribute, a write-protected disk) can still be shown and
  // played. EACCES for anything that is not a regular file, which is never opened.
  virtual int OpenForReading(const std::string& path, THandle& handle, TFileInfo& info) = 0;
  // Creates an empty file and describes it; EEXIST when a name is there already (never
  // truncates, never follows a link).
  virtual int CreateEmpty(const std::string& path, TFileInfo& info) = 0;
  // Creates a new file for writing only; EEXIST when the name is taken (never follows a link).
  virtual int CreateNew(const std::string& path, THandle& handle) = 0;
  // Reads up to `size` bytes; `got` 0 means the end of the file.
  virtual int Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) = 0;
  // Writes up to `size` bytes at the file position; `written` may be short.
  virtual int Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
                    std::size_t& written) = 0;
  // Moves the file position to `offset` from the start.
  virtual int Seek(THandle handle, std::uint64_t offset) = 0;
  // Cuts or extends the file to `size` bytes.
  virtual int Truncate(THandle handle, std::uint64_t size) = 0;
  // Flushes the file's data to the disk.
  virtual int Sync(THandle handle) = 0;
  virtual int Close(THandle handle) = 0;
  // Describes the file `path` names (links followed), or an open file.
  virtual int Info(const std::string& path, TFileInfo& info) = 0;
  virtual int InfoOf(THandle handle, TFileInfo& info) = 0;
  // Gives the new file `handle` the permission bits of `like`, and its owner and group as far
  // as this process may set them (a group it is no member of, an owner other than itself,
  // stay as they were without an error).
  virtual int KeepAttributes(THandle handle, const TFileInfo& like) = 0;
  // Replaces `to` with `from` in one step.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  // Flushes the folder's entries, a rename in it included, to the disk.
  virtual int SyncFolder(const std::string& folder) = 0;
  // The names in a folder, without "." and "..".
  virtual int ListFolder(const std::string& folder, std::vector<std::string>& names) = 0;
  // Opens the lock file `path`, creating it when the folder allows (never through a link), and
  // takes an exclusive lock on it that the system drops when the process ends, however it
  // ends. The lock belongs to the open file: a second Lock of the same file, from this process
  // or another, gets EWOULDBLOCK and its handle is closed again. `info` describes the lock
  // file whenever it could be opened. Close releases the lock.
  virtual int Lock(const std::string& path, THandle& handle, TFileInfo& info) = 0;
};

// On Windows, a Win32 error code for which the store has no POSIX name travels as this base
// plus the code, so that the player is shown Windows' own number ("I/O error 112." for a
// full disk); the Windows layer (store_files_win32.cpp) is the one place that translates.
inline constexpr int Win32ErrorBase = 0x10000;

// The real files of this system.
TStoreFiles& SystemFiles();
