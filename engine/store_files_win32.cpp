// store_files_win32.cpp: the store's file operations on Windows, through the Win32 file API.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store_files.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cerrno>
#include <climits>

namespace {

// The one place where Windows' error codes become the seam's numbers. The store tells a few
// conditions apart by their POSIX names (no such file or folder, name taken, refused, lock held);
// every other code travels as Win32ErrorBase + the code, so that the player sees Windows' own
// number, as "I/O error 112." for a full disk.
int FromWin32(DWORD code) {
  switch (code) {
    case ERROR_SUCCESS: return 0;
    // A missing folder on the way is POSIX's ENOENT too: the store and the Словарик read both
    // as "no file there" (and the Словарик then makes the folder).
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    default: return Win32ErrorBase + static_cast<int>(code);
  }
}

int LastError() { return FromWin32(::GetLastError()); }

// Paths arrive as UTF-8; Windows takes them as UTF-16. Bytes that are not UTF-8 fail with the
// conversion's own error.
int Widen(const std::string& path, std::wstring& wide) {
  wide.clear();
  if (path.empty()) return 0;
  if (path.size() > INT_MAX) return FromWin32(ERROR_FILENAME_EXCED_RANGE);
  const int length = static_cast<int>(path.size());
  const int n =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, nullptr, 0);
  if (n <= 0) return LastError();
  wide.resize(static_cast<std::size_t>(n));
  if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, wide.data(),
                            n) != n) {
    return LastError();
  }
  return 0;
}

std::string Narrow(const wchar_t* wide, int length) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), n, nullptr, nullptr);
  return text;
}

HANDLE Win(TStoreFiles::THandle handle) { return reinterpret_cast<HANDLE>(handle); }
TStoreFiles::THandle Ours(HANDLE handle) { return reinterpret_cast<TStoreFiles::THandle>(handle); }

// Windows counts file times in 100 ns steps from 1601; the seam counts nanoseconds from 1970.
std::int64_t UnixNs(FILETIME time) {
  const std::int64_t ticks =
      static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
  constexpr std::int64_t EpochTicks = 116444736000000000;
  return (ticks - EpochTicks) * 100;
}

// The volume's serial number and the file's index are the file's identity, as device and inode
// are on POSIX. Windows has no permission bits or owner numbers of that kind: they stay 0.
int Describe(HANDLE file, TFileInfo& info) {
  info = TFileInfo{};
  // A device or a pipe has no file information to ask for; it is no store either way.
  if (::GetFileType(file) != FILE_TYPE_DISK) return 0;
  BY_HANDLE_FILE_INFORMATION data{};
  if (!::GetFileInformationByHandle(file, &data)) return LastError();
  info.Device = data.dwVolumeSerialNumber;
  info.Inode = (std::uint64_t{data.nFileIndexHigh} << 32) | data.nFileIndexLow;
  info.Size = static_cast<std::int64_t>((std::uint64_t{data.nFileSizeHigh} << 32) |
                                        data.nFileSizeLow);
  info.ModifiedNs = UnixNs(data.ftLastWriteTime);
  // A folder, or a link itself (opened as the reparse point it is), is no store.
  info.Regular =
      (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
  return 0;
}

// A name's kind from its attributes. Windows keeps devices and pipes out of the folders, so
// what is no folder is a file.
TNameKind KindOf(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TNameKind::Other : TNameKind::Regular;
}

// Shared as a POSIX file is: others may read and write it, and a save may replace its name
// while it is open.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int Open(const std::string& path, DWORD access, DWORD disposition, DWORD flags, HANDLE& file) {
  std::wstring wide;
  if (const int err = Widen(path, wide)) return err;
  file = ::CreateFileW(wide.c_str(), access, ShareAll, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  return file == INVALID_HANDLE_VALUE ? LastError() : 0;
}

class TWin32Files final : public TStoreFiles {
public:
  int Resolve(const std::string& path, std::string& target, bool& viaLink,
              TNameKind& kind) override {
    target = path;
    viaLink = false;
    kind = TNameKind::Missing;
    std::wstring wide;
    if (const int err = Widen(path, wide)) return err;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const int err = LastError();
      return err == ENOENT ? 0 : err;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
      kind = KindOf(attributes);
      return 0;
    }
    viaLink = true;
    // The system follows the whole chain of links; the file at its end names itself.
    const HANDLE file = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      // A link that leads nowhere stays the name: the store will not be created through it.
      const int err = LastError();
      return err == ENOENT ? 0 : err;
    }
    BY_HANDLE_FILE_INFORMATION data{};
    wchar_t buffer[MAX_PATH * 4];
    DWORD n = 0;
    int err = ::GetFileInformationByHandle(file, &data) ? 0 : LastError();
    if (err == 0) {
      n = ::GetFinalPathNameByHandleW(file, buffer, DWORD{MAX_PATH * 4},
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
      if (n == 0 || n >= MAX_PATH * 4) err = LastError();
    }
    ::CloseHandle(file);
    if (err != 0) return err;
    kind = KindOf(data.dwFileAttributes);
    const wchar_t* name = buffer;
    int length = static_cast<int>(n);
    if (length >= 4 && std::wstring_view(name, 4) == L"\\\\?\\") {
      name += 4;
      length -= 4;
    }
    target = Narrow(name, length);
    return 0;
  }

  int OpenExisting(const std::string& path, THandle& handle, TFileInfo& info) override {
    // A folder fails here already (no FILE_FLAG_BACKUP_SEMANTICS), as access denied.
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const int err = Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, 0, file)) {
      return err;
    }
    if (const int err = Kept(file, info)) return err;
    // Windows refuses to write a file with the read-only attribute; wine run by root opens it
    // all the same, and the store must not be replaced behind the attribute there either.
    BY_HANDLE_FILE_INFORMATION data{};
    if (::GetFileInformationByHandle(file, &data) &&
        (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
      ::CloseHandle(file);
      return EACCES;
    }
    handle = Ours(file);
    return 0;
  }

  // Windows opens nothing with effects of its own here, so there is no look to skip.
  int OpenRegular(const std::string& path, THandle& handle, TFileInfo& info) override {
    return OpenExisting(path, handle, info);
  }

  // The read-only attribute, or an access list that lets this account read only.
  int OpenForReading(const std::string& path, THandle& handle, TFileInfo& info) override {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const int err = Open(path, GENERIC_READ, OPEN_EXISTING, 0, file)) return err;
    if (const int err = Kept(file, info)) return err;
    handle = Ours(file);
    return 0;
  }

  int CreateEmpty(const std::string& path, TFileInfo& info) override {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const int err = Open(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, 0, file)) {
      return err;
    }
    const int err = Describe(file, info);
    ::CloseHandle(file);
    return err;
  }

  int CreateNew(const std::string& path, THandle& handle) override {
    // CREATE_NEW fails on any name that is taken, a link included, so the temporary name cannot
    // make the program write elsewhere.
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const int err =
            Open(path, GENERIC_WRITE | FILE_READ_ATTRIBUTES, CREATE_NEW, 0, file)) {
      return err;
    }
    handle = Ours(file);
    return 0;
  }

  int Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    DWORD n = 0;
    if (!::ReadFile(Win(handle), buffer, Chunk(size), &n, nullptr)) return LastError();
    got = n;
    return 0;
  }

  int Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
            std::size_t& written) override {
    written = 0;
    DWORD n = 0;
    if (!::WriteFile(Win(handle), buffer, Chunk(size), &n, nullptr)) return LastError();
    written = n;
    return 0;
  }

  int Seek(THandle handle, std::uint64_t offset) override {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(Win(handle), to, nullptr, FILE_BEGIN) ? 0 : LastError();
  }

  int Truncate(THandle handle, std::uint64_t size) override {
    // SetEndOfFile cuts at the file position; the position is put back, as ftruncate leaves it.
    const HANDLE file = Win(handle);
    LARGE_INTEGER here{}, zero{}, to{};
    to.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFilePointerEx(file, zero, &here, FILE_CURRENT)) return LastError();
    if (!::SetFilePointerEx(file, to, nullptr, FILE_BEGIN)) return LastError();
    const int err = ::SetEndOfFile(file) ? 0 : LastError();
    if (!::SetFilePointerEx(file, here, nullptr, FILE_BEGIN) && err == 0) return LastError();
    return err;
  }

  int Sync(THandle handle) override {
    return ::FlushFileBuffers(Win(handle)) ? 0 : LastError();
  }

  int Close(THandle handle) override { return ::CloseHandle(Win(handle)) ? 0 : LastError(); }

  int Info(const std::string& path, TFileInfo& info) override {
    // Links are followed; BACKUP_SEMANTICS lets a folder be described too (as not regular).
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const int err =
            Open(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, file)) {
      return err;
    }
    const int err = Describe(file, info);
    ::CloseHandle(file);
    return err;
  }

  int InfoOf(THandle handle, TFileInfo& info) override { return Describe(Win(handle), info); }

  // The new file was created in the store's folder and inherits the folder's permissions, as
  // the store did; Windows has no permission bits or group to copy.
  int KeepAttributes(THandle, const TFileInfo&) override { return 0; }

  int Rename(const std::string& from, const std::string& to) override {
    std::wstring wideFrom, wideTo;
    if (const int err = Widen(from, wideFrom)) return err;
    if (const int err = Widen(to, wideTo)) return err;
    // WRITE_THROUGH: the call returns only once the new name is on the disk. Windows refuses
    // to replace a file that any program has open at that moment, and virus scanners, indexers
    // and backups open files for a moment at any time: a refusal is tried again for a second.
    for (int attempt = 0;; ++attempt) {
      if (::MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
      }
      const DWORD code = ::GetLastError();
      if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || attempt == 20) {
        return FromWin32(code);
      }
      ::Sleep(50);
    }
  }

  int Remove(const std::string& path) override {
    std::wstring wide;
    if (const int err = Widen(path, wide)) return err;
    return ::DeleteFileW(wide.c_str()) ? 0 : LastError();
  }

  // The rename was written through to the disk already (MOVEFILE_WRITE_THROUGH); Windows has no
  // flush of a folder's entries that an ordinary user may call.
  int SyncFolder(const std::string&) override { return 0; }

  int ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    names.clear();
    std::wstring pattern;
    if (const int err = Widen(folder, pattern)) return err;
    pattern += L'*';
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileW(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
      // No match at all in a folder that is there (a drive's root has no "." to match).
      const DWORD code = ::GetLastError();
      return code == ERROR_FILE_NOT_FOUND ? 0 : FromWin32(code);
    }
    do {
      const std::wstring_view name = entry.cFileName;
      if (name != L"." && name != L"..") {
        names.push_back(Narrow(name.data(), static_cast<int>(name.size())));
      }
    } while (::FindNextFileW(find, &entry));
    const DWORD end = ::GetLastError();
    ::FindClose(find);
    return end == ERROR_NO_MORE_FILES ? 0 : FromWin32(end);
  }

  int Lock(const std::string& path, THandle& handle, TFileInfo& info) override {
    // OPEN_REPARSE_POINT: a link planted at the lock's name is opened as itself, found not to
    // be a plain file and refused, so nothing elsewhere is created or locked. A lock file that
    // the player may only read still takes the lock.
    constexpr DWORD Flags = FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE file = INVALID_HANDLE_VALUE;
    int err = Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, Flags, file);
    if (err == EACCES) {
      const int refused = err;
      err = Open(path, GENERIC_READ, OPEN_EXISTING, Flags, file);
      if (err == ENOENT) return refused;
    }
    if (err != 0) return err;
    err = Describe(file, info);
    if (err == 0 && !info.Regular) err = EACCES;
    if (err == 0) {
      // The whole range, failing at once when another handle holds it; the system drops the
      // lock when the handle is closed or the process ends, however it ends.
      OVERLAPPED at{};
      if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                        MAXDWORD, &at)) {
        const DWORD code = ::GetLastError();
        err = code == ERROR_LOCK_VIOLATION || code == ERROR_SHARING_VIOLATION
                  ? EWOULDBLOCK
                  : FromWin32(code);
      }
    }
    if (err != 0) {
      ::CloseHandle(file);
      return err;
    }
    handle = Ours(file);
    return 0;
  }

private:
  // ReadFile and WriteFile count in 32 bits; a shorter transfer is reported as such.
  static DWORD Chunk(std::size_t size) {
    return size > 0x40000000 ? DWORD{0x40000000} : static_cast<DWORD>(size);
  }

  // Describes a file just opened as a store and keeps it only if it is a plain disk file.
  static int Kept(HANDLE file, TFileInfo& info) {
    int err = Describe(file, info);
    if (err == 0 && !info.Regular) err = EACCES;
    if (err != 0) ::CloseHandle(file);
    return err;
  }
};

}  // namespace

TStoreFiles& SystemFiles() {
  static TWin32Files files;
  return files;
}
