// test_support.cpp: helpers shared by the engine's tests and its fuzzer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/test_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/cp1251.h"

// Gives the engine's tests a scratch folder, raw file access, text encodings, a line-per-record
// notation for store files, and two replacements for the file layer. StoreFromText and StoreToText
// are counterparts, so a test can write a fixture as lines, let code change the bytes and compare
// lines again. TFaultyFiles passes each call on to SystemFiles() after asking Faults() whether to
// stop it. TMemoryFiles keeps contents in Files and identity in FStamps, and its handles lead back
// to a file through the path recorded at opening.
TTempDir::TTempDir() {
#ifdef _WIN32
  // No mkdtemp: a random name, taken only if create_directory made it just now.
  std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "kubyrka-%09llu",
                  static_cast<unsigned long long>(random() % 1000000000));
    const auto dir = std::filesystem::temp_directory_path() / name;
    // create_directory returns false when the name already exists, so an existing folder is never
    // adopted and the next attempt draws another name; other errors throw from here.
    if (std::filesystem::create_directory(dir)) {
      FDir = dir;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "kubyrka-XXXXXX").string();
  // mkdtemp replaces the six X's in the buffer itself, which is why the pattern must be a writable
  // string and why it holds the folder's real name afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  FDir = pattern;
#endif
}

TTempDir::~TTempDir() {
  // The error_code overload keeps remove_all from throwing on a file system error; an exception
  // leaving a destructor would end the whole test program.
  std::error_code ignored;
  std::filesystem::remove_all(FDir, ignored);
}

TBytes ReadFileBytes(const std::filesystem::path& path) {
#ifdef _WIN32
  // Shared for deleting as well: a save running in another process may replace the file while
  // the test reads it, which a plain ifstream would refuse it (its rename would fail).
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  TBytes bytes;
  // A file that can't be opened gives an empty result, the same as an empty file; the ifstream
  // branch behaves alike. A test that must tell them apart has to check existence itself.
  if (file == INVALID_HANDLE_VALUE) return bytes;
  std::uint8_t buffer[4096];
  DWORD got = 0;
  // At the end of a file ReadFile succeeds with a count of zero, so both the result and the count
  // are needed to stop. Only `got` bytes of the buffer are fresh after a short last read.
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  CloseHandle(file);
  return bytes;
#else
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), {});
#endif
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator promises no order, so sorting is what makes the list comparable with a
  // literal one.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFileBytes(const std::filesystem::path& path, const TBytes& bytes) {
  // Binary mode keeps Windows from expanding 0x0A bytes to CR LF, which would shift the records;
  // trunc drops whatever the file held before.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string Cp(std::string_view utf8) {
  // A character takes one byte in Windows-1251 and at least one in UTF-8, so a buffer of the
  // input's size suffices. "ё" comes in as two bytes and leaves as one; the resize below cuts the
  // unused tail.
  std::string out(utf8.size(), '\0');
  const std::size_t n =
      EncodeCp1251(utf8, {reinterpret_cast<std::uint8_t*>(out.data()), out.size()});
  out.resize(n);
  return out;
}

std::string InCodePage(std::string_view utf8, TCodePage page) {
  std::map<std::string, char> byteOf;
  for (int b = 0x80; b < 0x100; ++b) {
    const std::string one(1, static_cast<char>(b));
    byteOf[FromCodePage(one, page)] = one[0];
  }
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = static_cast<unsigned char>(utf8[at]) < 0x80 ? 1 : 2;
    const std::string character(utf8.substr(at, length));
    bytes += length == 1 ? character[0] : byteOf.at(character);
    at += length;
  }
  return bytes;
}

std::string Utf16(std::string_view utf8, bool bigEndian, bool mark) {
  std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  // Appends one 16-bit unit; the caller must already have split anything above 0xFFFF into
  // surrogates, since higher bits would be lost here.
  const auto unit = [&](char32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  };
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    // The lead byte alone decides the length and continuation bytes are not checked, hence the
    // need for well-formed input. For "ё" (D1 91) the length is 2, 0xD1 & 0x1F gives 0x11, and
    // 0x11 << 6 | 0x11 gives U+0451.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
      cp = cp << 6 | (static_cast<unsigned char>(utf8[pos + std::size_t(i)]) & 0x3F);
    }
    pos += std::size_t(length);
    // Characters beyond the 16-bit range become a surrogate pair. U+1F431 minus 0x10000 is 0xF431:
    // its upper part 0x3D gives D83D and its low ten bits 0x31 give DC31.
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return bytes;
}

namespace {

// Strips spaces only; tabs and carriage returns stay part of the field. A string of nothing but
// spaces becomes empty.
std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

namespace {

std::int32_t Number(const std::string& field, const std::string& line) {
  std::size_t used = 0;
  const long long value = std::stoll(field, &used);
  // stoll stops quietly at the first character it can't use, so "1.5" would pass as 1 without the
  // length check (1 of 3 characters used). Parsing as long long lets 2147483648 be read and then
  // refused by range. An empty field throws from stoll itself.
  if (used != field.size() || value < INT32_MIN || value > INT32_MAX)
    throw std::invalid_argument("fixture line: " + line);
  return static_cast<std::int32_t>(value);
}

}  // namespace

TBytes StoreFromText(std::string_view lines) {
  TBytes bytes;
  std::istringstream in{std::string(lines)};
  for (std::string line; std::getline(in, line);) {
    // Blank lines are skipped so that a raw string literal may start and end on lines of its own.
    if (Trim(line).empty()) continue;
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
      const auto bar = line.find('|', at);
      // At the last field `bar` is npos, and substr clamps the huge count to the end of the line.
      // "a|b" gives "a" from 0 and "b" from 2; a trailing bar gives an empty last field. There is
      // no escape, so a text in a fixture can't contain a bar.
      parts.push_back(Trim(std::string_view(line).substr(at, bar - at)));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    if (parts.size() != 6) throw std::invalid_argument("fixture line: " + line);
    TWordNode node;
    node.Question.AssignUtf8(parts[0]);
    node.YesWord.AssignUtf8(parts[1]);
    node.NoWord.AssignUtf8(parts[2]);
    node.YesNext = Number(parts[3], line);
    node.NoNext = Number(parts[4], line);
    node.Parent = Number(parts[5], line);
    const TRecord r = EncodeRecord(node);
    // Records follow one another with no header or separator, in the order of the lines, so a
    // node's index is its line's position among the non-blank ones.
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  return bytes;
}

std::string StoreToText(const TBytes& bytes) {
  std::string text;
  // The bound admits whole records only, so DecodeRecord is never handed a span that runs past the
  // data. Two records and 5 extra bytes give two lines, then "+5 bytes".
  for (std::size_t at = 0; at + RecordSize <= bytes.size(); at += RecordSize) {
    const TWordNode n =
        DecodeRecord(std::span<const std::uint8_t, RecordSize>(bytes.data() + at, RecordSize));
    text += n.Question.Utf8() + " | " + n.YesWord.Utf8() + " | " + n.NoWord.Utf8() + " | " +
            std::to_string(n.YesNext) + " | " + std::to_string(n.NoNext) + " | " +
            std::to_string(n.Parent) + "\n";
  }
  if (const std::size_t rest = bytes.size() % RecordSize; rest != 0)
    text += "+" + std::to_string(rest) + " bytes\n";
  return text;
}

// The switch has no default, which lets compilers warn when a new TFileOp has no name here; "?" is
// left for values outside the enumeration.
const char* FileOpName(TFileOp op) {
  switch (op) {
    case TFileOp::Resolve: return "Resolve";
    case TFileOp::OpenExisting: return "OpenExisting";
    case TFileOp::OpenRegular: return "OpenRegular";
    case TFileOp::OpenForReading: return "OpenForReading";
    case TFileOp::CreateEmpty: return "CreateEmpty";
    case TFileOp::CreateNew: return "CreateNew";
    case TFileOp::Read: return "Read";
    case TFileOp::Write: return "Write";
    case TFileOp::Seek: return "Seek";
    case TFileOp::Truncate: return "Truncate";
    case TFileOp::Sync: return "Sync";
    case TFileOp::Close: return "Close";
    case TFileOp::Info: return "Info";
    case TFileOp::InfoOf: return "InfoOf";
    case TFileOp::KeepAttributes: return "KeepAttributes";
    case TFileOp::Rename: return "Rename";
    case TFileOp::Remove: return "Remove";
    case TFileOp::SyncFolder: return "SyncFolder";
    case TFileOp::ListFolder: return "ListFolder";
    case TFileOp::Lock: return "Lock";
  }
  return "?";
}

// Decides whether the current call fails and leaves its error in FFaultErrno. The call is counted
// even when refused, and an entry in Refused takes precedence over FailOp and FailAt.
bool TFaultyFiles::Faults(TFileOp op) {
  // Runs before the count goes up, so a hook that calls FailNext for this same operation makes
  // this very call fail.
  if (Before) Before(op);
  ++Calls[op];
  if (const auto refused = Refused.find(op); refused != Refused.end()) {
    FFaultErrno = refused->second;
    return true;
  }
  FFaultErrno = FailErrno;
  // Equality makes the planned fault strike once: after two Writes FailNext sets FailAt to 3, the
  // third Write fails and the fourth goes through. The count is at least 1 by now, so a FailAt of
  // 0 can't match.
  return Calls[op] == FailAt && op == FailOp;
}

// As in most wrappers below, a fault returns before the system is touched, so nothing changes on
// disk and the output arguments keep the caller's values.
int TFaultyFiles::Resolve(const std::string& path, std::string& target, bool& viaLink,
                          TNameKind& kind) {
  if (Faults(TFileOp::Resolve)) return FFaultErrno;
  return SystemFiles().Resolve(path, target, viaLink, kind);
}

int TFaultyFiles::OpenExisting(const std::string& path, THandle& handle, TFileInfo& info) {
  if (Faults(TFileOp::OpenExisting)) return FFaultErrno;
  return SystemFiles().OpenExisting(path, handle, info);
}

// Each wrapper calls its own counterpart in SystemFiles() rather than another wrapper, so one call
// counts under one operation and OpenRegular never uses up a fault planned for OpenExisting.
int TFaultyFiles::OpenRegular(const std::string& path, THandle& handle, TFileInfo& info) {
  if (Faults(TFileOp::OpenRegular)) return FFaultErrno;
  return SystemFiles().OpenRegular(path, handle, info);
}

int TFaultyFiles::OpenForReading(const std::string& path, THandle& handle, TFileInfo& info) {
  if (Faults(TFileOp::OpenForReading)) return FFaultErrno;
  return SystemFiles().OpenForReading(path, handle, info);
}

int TFaultyFiles::CreateEmpty(const std::string& path, TFileInfo& info) {
  if (Faults(TFileOp::CreateEmpty)) return FFaultErrno;
  return SystemFiles().CreateEmpty(path, info);
}

int TFaultyFiles::CreateNew(const std::string& path, THandle& handle) {
  if (Faults(TFileOp::CreateNew)) return FFaultErrno;
  return SystemFiles().CreateNew(path, handle);
}

int TFaultyFiles::Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) {
  if (Faults(TFileOp::Read)) return FFaultErrno;
  // Capping the request imitates a system that returns less than was asked: with ReadChunk 3 a
  // request for 10 bytes gets at most 3, and the caller must loop for the rest.
  if (ReadChunk != 0 && size > ReadChunk) size = ReadChunk;
  return SystemFiles().Read(handle, buffer, size, got);
}

int TFaultyFiles::Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
                        std::size_t& written) {
  if (Faults(TFileOp::Write)) {
    // Set explicitly because with an error of 0 the caller goes by this count and would otherwise
    // act on a stale value.
    written = 0;
    return FFaultErrno;
  }
  return SystemFiles().Write(handle, buffer, size, written);
}

int TFaultyFiles::Seek(THandle handle, std::uint64_t offset) {
  if (Faults(TFileOp::Seek)) return FFaultErrno;
  return SystemFiles().Seek(handle, offset);
}

int TFaultyFiles::Truncate(THandle handle, std::uint64_t size) {
  if (Faults(TFileOp::Truncate)) return FFaultErrno;
  return SystemFiles().Truncate(handle, size);
}

int TFaultyFiles::Sync(THandle handle) {
  if (Faults(TFileOp::Sync)) return FFaultErrno;
  return SystemFiles().Sync(handle);
}

int TFaultyFiles::Close(THandle handle) {
  // The real handle is closed first, so an injected failure doesn't leak it or keep the file open
  // on Windows. For this operation Before therefore runs after the closing.
  const int err = SystemFiles().Close(handle);
  return Faults(TFileOp::Close) ? FFaultErrno : err;
}

int TFaultyFiles::Info(const std::string& path, TFileInfo& info) {
  if (Faults(TFileOp::Info)) return FFaultErrno;
  return SystemFiles().Info(path, info);
}

int TFaultyFiles::InfoOf(THandle handle, TFileInfo& info) {
  if (Faults(TFileOp::InfoOf)) return FFaultErrno;
  return SystemFiles().InfoOf(handle, info);
}

int TFaultyFiles::KeepAttributes(THandle handle, const TFileInfo& like) {
  if (Faults(TFileOp::KeepAttributes)) return FFaultErrno;
  return SystemFiles().KeepAttributes(handle, like);
}

int TFaultyFiles::Rename(const std::string& from, const std::string& to) {
  if (Faults(TFileOp::Rename)) return FFaultErrno;
  return SystemFiles().Rename(from, to);
}

int TFaultyFiles::Remove(const std::string& path) {
  if (Faults(TFileOp::Remove)) return FFaultErrno;
  return SystemFiles().Remove(path);
}

int TFaultyFiles::SyncFolder(const std::string& folder) {
  if (Faults(TFileOp::SyncFolder)) return FFaultErrno;
  return SystemFiles().SyncFolder(folder);
}

int TFaultyFiles::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  if (Faults(TFileOp::ListFolder)) return FFaultErrno;
  return SystemFiles().ListFolder(folder, names);
}

int TFaultyFiles::Lock(const std::string& path, THandle& handle, TFileInfo& info) {
  if (Faults(TFileOp::Lock)) return FFaultErrno;
  return SystemFiles().Lock(path, handle, info);
}

TFileInfo TMemoryFiles::Describe(const std::string& path) {
  TStamp& stamp = FStamps[path];
  // Stamps are given on first sight, because tests may put entries straight into Files. Inode 0
  // marks a missing stamp, as FNextInode starts at 1. The path must be in Files, or at() below
  // throws.
  if (stamp.Inode == 0) stamp = {FNextInode++, ++FClock};
  TFileInfo info;
  info.Device = 1;
  info.Inode = stamp.Inode;
  info.Size = static_cast<std::int64_t>(Files.at(path).size());
  info.ModifiedNs = stamp.Version;
  info.Regular = true;
  return info;
}

void TMemoryFiles::Touch(const std::string& path) {
  // Makes sure the file has an inode before its version moves. FClock is shared by all files, so a
  // version number is never handed out twice. Changing Files directly alters the reported size but
  // not the version.
  Describe(path);
  FStamps[path].Version = ++FClock;
}

int TMemoryFiles::Resolve(const std::string& path, std::string& target, bool& viaLink,
                          TNameKind& kind) {
  target = path;
  viaLink = false;
  // A missing name is an answer, not an error: the call still returns 0 and the kind tells the
  // difference.
  kind = Files.contains(path) ? TNameKind::Regular : TNameKind::Missing;
  return 0;
}

int TMemoryFiles::OpenRegular(const std::string& path, THandle& handle, TFileInfo& info) {
  return OpenExisting(path, handle, info);
}

int TMemoryFiles::OpenForReading(const std::string& path, THandle& handle, TFileInfo& info) {
  return OpenExisting(path, handle, info);
}

int TMemoryFiles::OpenExisting(const std::string& path, THandle& handle, TFileInfo& info) {
  if (!Files.contains(path)) return ENOENT;
  info = Describe(path);
  handle = FNextHandle++;
  // Every opening gets its own position, so two handles on one file move independently. The handle
  // remembers the path, not the file: after a Rename onto that path it reads the new contents.
  FOpen[handle] = {path, 0};
  return 0;
}

int TMemoryFiles::CreateEmpty(const std::string& path, TFileInfo& info) {
  if (Files.contains(path)) return EEXIST;
  Files[path];
  // A test may have erased the entry from Files directly and left its stamp behind; dropping it
  // gives the new file a new inode.
  FStamps.erase(path);
  info = Describe(path);
  return 0;
}

int TMemoryFiles::CreateNew(const std::string& path, THandle& handle) {
  TFileInfo ignored;
  if (const int err = CreateEmpty(path, ignored)) return err;
  return OpenExisting(path, handle, ignored);
}

int TMemoryFiles::Read(THandle handle, std::uint8_t* buffer, std::size_t size,
                       std::size_t& got) {
  TOpen& f = FOpen.at(handle);
  const TBytes& bytes = Files.at(f.Path);
  // With 10 bytes, position 8 and a request for 4, this gives 2; the next call gives 0 with
  // success, which is how the end of the file shows.
  got = f.Pos < bytes.size() ? std::min(size, bytes.size() - f.Pos) : 0;
  std::copy_n(bytes.begin() + std::ptrdiff_t(f.Pos), got, buffer);
  f.Pos += got;
  return 0;
}

int TMemoryFiles::Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
                        std::size_t& written) {
  TOpen& f = FOpen.at(handle);
  TBytes& bytes = Files.at(f.Path);
  // The file grows only when the write passes its end, and a gap left by Seek is filled with
  // zeros: 3 bytes at position 12 of a 10-byte file make it 15 long, with bytes 10 and 11 zero.
  if (bytes.size() < f.Pos + size) bytes.resize(f.Pos + size);
  std::copy_n(buffer, size, bytes.begin() + std::ptrdiff_t(f.Pos));
  f.Pos += size;
  written = size;
  Touch(f.Path);
  return 0;
}

int TMemoryFiles::Seek(THandle handle, std::uint64_t offset) {
  FOpen.at(handle).Pos = static_cast<std::size_t>(offset);
  return 0;
}

int TMemoryFiles::Truncate(THandle handle, std::uint64_t size) {
  const std::string& path = FOpen.at(handle).Path;
  // Works both ways: a larger size extends the file with zeros. Positions of open handles stay
  // where they were.
  Files.at(path).resize(static_cast<std::size_t>(size));
  Touch(path);
  return 0;
}

int TMemoryFiles::Close(THandle handle) {
  // Locks and open files draw handles from the same counter, so a number belongs to one table at
  // most. Closing a lock's handle is what frees its path for the next Lock.
  if (FLockHandles.contains(handle)) {
    FLocked.erase(FLockHandles[handle]);
    FLockHandles.erase(handle);
    return 0;
  }
  return FOpen.erase(handle) == 1 ? 0 : EBADF;
}

int TMemoryFiles::Info(const std::string& path, TFileInfo& info) {
  if (!Files.contains(path)) return ENOENT;
  info = Describe(path);
  return 0;
}

int TMemoryFiles::InfoOf(THandle handle, TFileInfo& info) {
  info = Describe(FOpen.at(handle).Path);
  return 0;
}

int TMemoryFiles::Rename(const std::string& from, const std::string& to) {
  auto it = Files.find(from);
  if (it == Files.end()) return ENOENT;
  const TStamp stamp = FStamps[from];
  Files[to] = std::move(it->second);
  Files.erase(from);
  // Identity travels with the contents: if `from` had inode 2 and `to` had inode 1, `to` now
  // reports 2, which lets a reader notice the replacement. An unstamped source passes on a zero
  // stamp, and Describe then assigns a new one.
  FStamps[to] = stamp;
  FStamps.erase(from);
  return 0;
}

int TMemoryFiles::Remove(const std::string& path) {
  // Forgetting the stamp means a file created later under this name counts as a different one.
  FStamps.erase(path);
  return Files.erase(path) == 1 ? 0 : ENOENT;
}

int TMemoryFiles::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  for (const auto& [path, bytes] : Files) {
    // The folder must end with its slash: "d/" lists "d/a" as "a" and skips "d/x/b", while "d"
    // would find the slash in "d/a" and skip it. Names come out in the map's sorted order.
    if (path.starts_with(folder) && path.find('/', folder.size()) == std::string::npos) {
      names.push_back(path.substr(folder.size()));
    }
  }
  return 0;
}

int TMemoryFiles::Lock(const std::string& path, THandle& handle, TFileInfo& info) {
  info = TFileInfo{};
  info.Device = 1;
  info.Regular = true;
  // Locked paths live apart from Files, so locking creates no file. A second Lock on the path is
  // refused even within the same process until the first handle is closed; `info` is filled in
  // either way.
  if (!FLocked.insert(path).second) return EWOULDBLOCK;
  handle = FNextHandle++;
  FLockHandles[handle] = path;
  return 0;
}
