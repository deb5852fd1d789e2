// store_files_posix.cpp: the store's file operations on POSIX systems.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store_files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Symbolic links followed before giving up, as the kernel does.
constexpr int MaxLinks = 40;

void Describe(const struct stat& st, TFileInfo& info) {
  info.Device = static_cast<std::uint64_t>(st.st_dev);
  info.Inode = static_cast<std::uint64_t>(st.st_ino);
  info.Size = static_cast<std::int64_t>(st.st_size);
  info.ModifiedNs = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  info.Regular = S_ISREG(st.st_mode);
  info.Mode = static_cast<std::uint32_t>(st.st_mode & 07777);
  info.Owner = static_cast<std::uint32_t>(st.st_uid);
  info.Group = static_cast<std::uint32_t>(st.st_gid);
}

int Described(int fd, TFileInfo& info) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  Describe(st, info);
  return 0;
}

std::string FolderPart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class TSystemFiles final : public TStoreFiles {
public:
  int Resolve(const std::string& path, std::string& target, bool& viaLink,
              TNameKind& kind) override {
    target = path;
    viaLink = false;
    kind = TNameKind::Missing;
    for (int links = 0; links <= MaxLinks; ++links) {
      struct stat st {};
      if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
      if (!S_ISLNK(st.st_mode)) {
        kind = S_ISREG(st.st_mode) ? TNameKind::Regular : TNameKind::Other;
        return 0;
      }
      std::string to(PATH_MAX, '\0');
      const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
      if (n < 0) return errno;
      if (std::size_t(n) >= to.size()) return ENAMETOOLONG;
      to.resize(std::size_t(n));
      target = !to.empty() && to.front() == '/' ? to : FolderPart(target) + to;
      viaLink = true;
    }
    return ELOOP;
  }

  int OpenExisting(const std::string& path, THandle& handle, TFileInfo& info) override {
    // Look before opening: opening a socket fails with an unhelpful ENXIO, and opening a
    // device may have effects of its own (a tape rewinds).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EACCES;
    return OpenRegular(path, handle, info);
  }

  int OpenRegular(const std::string& path, THandle& handle, TFileInfo& info) override {
    return OpenChecked(path, O_RDWR, handle, info);
  }

  int OpenChecked(const std::string& path, int access, THandle& handle, TFileInfo& info) {
    // The name may have changed since the look: without O_NONBLOCK a pipe put there now would
    // block the open itself, and fstat on what was opened decides.
    const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A folder or a socket put there fails the open itself; a regular file never does so.
    if (fd < 0) return errno == EISDIR || errno == ENXIO ? EACCES : errno;
    if (const int err = Described(fd, info)) {
      ::close(fd);
      return err;
    }
    if (!info.Regular) {
      ::close(fd);
      return EACCES;
    }
    // O_NONBLOCK stays: on a regular file it changes nothing, and clearing it would cost two
    // more system calls on every load.
    handle = fd;
    return 0;
  }

  int OpenForReading(const std::string& path, THandle& handle, TFileInfo& info) override {
    // A look first, as OpenExisting's: a device or a pipe is never opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EACCES;
    return OpenChecked(path, O_RDONLY, handle, info);
  }

  int CreateEmpty(const std::string& path, TFileInfo& info) override {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    const int err = Described(fd, info);
    ::close(fd);
    return err;
  }

  int CreateNew(const std::string& path, THandle& handle) override {
    // O_EXCL also refuses an existing symbolic link, so the temporary name cannot be used to
    // make the program write elsewhere.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    handle = fd;
    return 0;
  }

  int Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) override {
    for (;;) {
      const ssize_t n = ::read(Fd(handle), buffer, size);
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        return 0;
      }
      if (errno != EINTR) return errno;
    }
  }

  int Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
            std::size_t& written) override {
    for (;;) {
      const ssize_t n = ::write(Fd(handle), buffer, size);
      if (n >= 0) {
        written = static_cast<std::size_t>(n);
        return 0;
      }
      if (errno != EINTR) return errno;
    }
  }

  int Seek(THandle handle, std::uint64_t offset) override {
    return ::lseek(Fd(handle), static_cast<off_t>(offset), SEEK_SET) >= 0 ? 0 : errno;
  }

  int Truncate(THandle handle, std::uint64_t size) override {
    for (;;) {
      if (::ftruncate(Fd(handle), static_cast<off_t>(size)) == 0) return 0;
      if (errno != EINTR) return errno;
    }
  }

  int Sync(THandle handle) override { return ::fsync(Fd(handle)) == 0 ? 0 : errno; }

  int Close(THandle handle) override {
    // Linux releases the descriptor even when close reports EINTR; never retry it.
    return ::close(Fd(handle)) == 0 || errno == EINTR ? 0 : errno;
  }

  int Info(const std::string& path, TFileInfo& info) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    Describe(st, info);
    return 0;
  }

  int InfoOf(THandle handle, TFileInfo& info) override { return Described(Fd(handle), info); }

  int KeepAttributes(THandle handle, const TFileInfo& like) override {
    const int fd = Fd(handle);
    TFileInfo now;
    if (const int err = Described(fd, now)) return err;
    // The owner first: changing it clears the set-id bits, which fchmod then puts back. Only a
    // privileged process may give a file away, and only a member of the group may set the
    // group (in a set-group-id folder it is right already); what may not be set stays ours.
    if (now.Owner != like.Owner && ::fchown(fd, like.Owner, static_cast<gid_t>(-1)) != 0 &&
        errno != EPERM) {
      return errno;
    }
    if (now.Group != like.Group && ::fchown(fd, static_cast<uid_t>(-1), like.Group) != 0 &&
        errno != EPERM) {
      return errno;
    }
    return ::fchmod(fd, static_cast<mode_t>(like.Mode & 07777)) == 0 ? 0 : errno;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Remove(const std::string& path) override {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
  }

  int SyncFolder(const std::string& folder) override {
    const std::string name = folder.empty() ? std::string(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    // Some file systems cannot flush a folder at all; their renames are as durable as they get.
    if (err == EINVAL || err == ENOTSUP) err = 0;
    ::close(fd);
    return err;
  }

  int ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    names.clear();
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return errno;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    const int err = errno;
    ::closedir(dir);
    return err;
  }

  int Lock(const std::string& path, THandle& handle, TFileInfo& info) override {
    // O_NOFOLLOW: a link planted at the lock's name must not make the program create or lock a
    // file elsewhere. A lock file that exists already can be locked through a read-only open,
    // so a read-only folder or another player's lock file still takes part.
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | Flags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      const int refused = errno;
      fd = ::open(path.c_str(), O_RDONLY | Flags);
      if (fd < 0) return errno == ENOENT ? refused : errno;
    }
    if (fd < 0) return errno;
    int err = Described(fd, info);
    if (err == 0 && !info.Regular) err = EACCES;
    if (err == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      err = errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
    }
    if (err != 0) {
      ::close(fd);
      return err;
    }
    handle = fd;
    return 0;
  }

private:
  static int Fd(THandle handle) { return static_cast<int>(handle); }
};

}  // namespace

TStoreFiles& SystemFiles() {
  static TSystemFiles files;
  return files;
}
