// text_file.cpp: a text file or standard input read whole for an import.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>
#include <system_error>

#include "engine/io_error.h"

namespace {

namespace fs = std::filesystem;

// Reads a text into memory under a size bound and hands back either its bytes or a Russian reason
// for refusing it. A path is classified by its file type before it is opened, so folders and
// devices are turned away without a read. An opened file then goes through the same loop as
// standard input.
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Reason(const std::error_code& error) {
  if (error == std::errc::is_a_directory) return "это папка, а не текст";
  return FailureReason(error.default_error_condition().value(), TFailedOn::File);
}

// By its name, links followed: the library compares no devices by identity.
bool IsNullDevice(const fs::path& path) {
  std::error_code error;
  const fs::path real = fs::canonical(path, error);
  return !error && real == fs::path("/dev/null");
}

}  // namespace

TTextFile ReadTextStream(std::istream& in) {
  TTextFile text;
  char chunk[65536];
  // The stream's own read catches what its buffer throws (a folder read as a file) and sets
  // badbit instead.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    // The last chunk is usually short: read() fails, yet gcount() still tells how many bytes
    // arrived. A text of 70000 bytes comes as 65536 and then 4464.
    text.Bytes.append(chunk, std::size_t(in.gcount()));
    // Checked after each chunk, so an endless pipe is dropped at most one chunk past the bound.
    if (text.Bytes.size() > MaxTextBytes) {
      text.Bytes.clear();
      text.Error = "текст больше " + std::to_string(MaxTextBytes >> 20) +
                   " МБ; это не словарик Кубырки";
      return text;
    }
    if (!in) break;
  }
  if (in.bad()) {
    // A partial text is discarded, so Bytes and Error are not both filled.
    text.Bytes.clear();
    text.Error = "текст прочитан не до конца: ошибка чтения";
  }
  return text;
}

TTextFile ReadTextFile(const std::string& path) {
  const fs::path file = PathOf(path);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  TTextFile refused;
  if (error) {
    refused.Error = Reason(error);
    return refused;
  }
  switch (status.type()) {
    case fs::file_type::regular:
    case fs::file_type::fifo:
      break;
    case fs::file_type::directory:
      refused.Error = "это папка, а не текст";
      return refused;
    case fs::file_type::character:
    case fs::file_type::block:
      if (IsNullDevice(file)) return {};
      refused.Error = "это устройство, а не текст";
      return refused;
    // Gives the same words as Reason, whichever way the library reports a missing path.
    case fs::file_type::not_found:
      refused.Error = "файла нет";
      return refused;
    default:
      refused.Error = "это не файл с текстом";
      return refused;
  }
  // Cleared so that a failed open does not report a value left by an earlier call; if it stays 0,
  // the general reason below is used.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const int code = errno;
    refused.Error = code != 0 ? Reason(std::error_code(code, std::generic_category()))
                              : "файл не удалось открыть";
    return refused;
  }
  return ReadTextStream(in);
}
