// text_file.h: reading a text someone gives the Словарик to import: a plain file or a pipe,
// never a folder or a device, whole and with a bound.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

// A text of the form is a few hundred bytes a question; anything far larger is no such text,
// and an endless pipe must not take all memory.
inline constexpr std::size_t MaxTextBytes = std::size_t{16} << 20;

struct TTextFile {
  std::string Bytes;
  std::string Error;  // Russian, without the file's name; empty when the text was read whole
};

// Reads the file `path` (UTF-8) whole. A folder, a device (except /dev/null, which reads as
// empty), a socket, a missing or unreadable file, a read error and a text above MaxTextBytes
// are refused with the reason; nothing here throws for the file's sake.
TTextFile ReadTextFile(const std::string& path);

// Reads `in` (standard input) to its end, with the same bound.
TTextFile ReadTextStream(std::istream& in);
