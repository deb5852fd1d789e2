// store_files.cpp: the store's file operations on POSIX.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

class TSystemFiles final : public TStoreFiles {
public:
  int OpenExisting(const std::string& path, THandle& handle) override {
    return Opened(::open(path.c_str(), O_RDWR | O_CLOEXEC), handle);
  }

  int CreateEmpty(const std::string& path) override {
    THandle handle = -1;
    if (const int err = Opened(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666),
                               handle)) {
      return err;
    }
    return Close(handle);
  }

  int CreateNew(const std::string& path, THandle& handle) override {
    // O_EXCL also refuses an existing symbolic link, so the temporary name cannot be used to
    // make the program write elsewhere.
    return Opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), handle);
  }

  int Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) override {
    for (;;) {
      const ssize_t n = ::read(handle, buffer, size);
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
      const ssize_t n = ::write(handle, buffer, size);
      if (n >= 0) {
        written = static_cast<std::size_t>(n);
        return 0;
      }
      if (errno != EINTR) return errno;
    }
  }

  int Sync(THandle handle) override { return ::fsync(handle) == 0 ? 0 : errno; }

  int Close(THandle handle) override {
    // Linux releases the descriptor even when close reports EINTR; never retry it.
    return ::close(handle) == 0 || errno == EINTR ? 0 : errno;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Remove(const std::string& path) override {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
  }

private:
  static int Opened(int fd, THandle& handle) {
    if (fd < 0) return errno;
    handle = fd;
    return 0;
  }
};

}  // namespace

TStoreFiles& SystemFiles() {
  static TSystemFiles files;
  return files;
}
