// test_support.cpp: helpers shared by the engine's tests and its fuzzer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/test_support.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "engine/cp1251.h"

TTempDir::TTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kubyrka-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  Dir = pattern;
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(Dir, ignored);
}

TBytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string Cp(std::string_view utf8) {
  std::string out(utf8.size(), '\0');
  const std::size_t n =
      EncodeCp1251(utf8, {reinterpret_cast<std::uint8_t*>(out.data()), out.size()});
  out.resize(n);
  return out;
}

namespace {

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

TBytes StoreFromText(std::string_view lines) {
  TBytes bytes;
  std::istringstream in{std::string(lines)};
  for (std::string line; std::getline(in, line);) {
    if (Trim(line).empty()) continue;
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
      const auto bar = line.find('|', at);
      parts.push_back(Trim(std::string_view(line).substr(at, bar - at)));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    if (parts.size() != 4) throw std::invalid_argument("fixture line: " + line);
    TWordNode node;
    node.Question.AssignUtf8(parts[0]);
    node.YesWord.AssignUtf8(parts[1]);
    node.NoWord.AssignUtf8(parts[2]);
    std::istringstream links(parts[3]);
    links >> node.Parent >> node.YesNext >> node.NoNext;
    const TRecord r = EncodeRecord(node);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  return bytes;
}

std::string StoreToText(const TBytes& bytes) {
  std::string text;
  for (std::size_t at = 0; at + RecordSize <= bytes.size(); at += RecordSize) {
    const TWordNode n =
        DecodeRecord(std::span<const std::uint8_t, RecordSize>(bytes.data() + at, RecordSize));
    text += n.Question.Utf8() + " | " + n.YesWord.Utf8() + " | " + n.NoWord.Utf8() + " | " +
            std::to_string(n.Parent) + " " + std::to_string(n.YesNext) + " " +
            std::to_string(n.NoNext) + "\n";
  }
  return text;
}

const char* FileOpName(TFileOp op) {
  switch (op) {
    case TFileOp::OpenExisting: return "OpenExisting";
    case TFileOp::CreateEmpty: return "CreateEmpty";
    case TFileOp::CreateNew: return "CreateNew";
    case TFileOp::Read: return "Read";
    case TFileOp::Write: return "Write";
    case TFileOp::Sync: return "Sync";
    case TFileOp::Close: return "Close";
    case TFileOp::Rename: return "Rename";
  }
  return "?";
}

bool TFaultyFiles::Faults(TFileOp op) { return ++Calls[op] == FailAt && op == FailOp; }

int TFaultyFiles::OpenExisting(const std::string& path, THandle& handle) {
  if (Faults(TFileOp::OpenExisting)) return FailErrno;
  return SystemFiles().OpenExisting(path, handle);
}

int TFaultyFiles::CreateEmpty(const std::string& path) {
  if (Faults(TFileOp::CreateEmpty)) return FailErrno;
  return SystemFiles().CreateEmpty(path);
}

int TFaultyFiles::CreateNew(const std::string& path, THandle& handle) {
  if (Faults(TFileOp::CreateNew)) return FailErrno;
  return SystemFiles().CreateNew(path, handle);
}

int TFaultyFiles::Read(THandle handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) {
  if (Faults(TFileOp::Read)) return FailErrno;
  if (ReadChunk != 0 && size > ReadChunk) size = ReadChunk;
  return SystemFiles().Read(handle, buffer, size, got);
}

int TFaultyFiles::Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
                        std::size_t& written) {
  if (Faults(TFileOp::Write)) {
    written = 0;
    return FailErrno;
  }
  return SystemFiles().Write(handle, buffer, size, written);
}

int TFaultyFiles::Sync(THandle handle) {
  if (Faults(TFileOp::Sync)) return FailErrno;
  return SystemFiles().Sync(handle);
}

int TFaultyFiles::Close(THandle handle) {
  const int err = SystemFiles().Close(handle);
  return Faults(TFileOp::Close) ? FailErrno : err;
}

int TFaultyFiles::Rename(const std::string& from, const std::string& to) {
  if (Faults(TFileOp::Rename)) return FailErrno;
  return SystemFiles().Rename(from, to);
}

int TFaultyFiles::Remove(const std::string& path) { return SystemFiles().Remove(path); }

int TMemoryFiles::OpenExisting(const std::string& path, THandle& handle) {
  if (!Files.contains(path)) return ENOENT;
  handle = NextHandle++;
  Open[handle] = {path, 0};
  return 0;
}

int TMemoryFiles::CreateEmpty(const std::string& path) {
  if (Files.contains(path)) return EEXIST;
  Files[path];
  return 0;
}

int TMemoryFiles::CreateNew(const std::string& path, THandle& handle) {
  if (Files.contains(path)) return EEXIST;
  Files[path];
  return OpenExisting(path, handle);
}

int TMemoryFiles::Read(THandle handle, std::uint8_t* buffer, std::size_t size,
                       std::size_t& got) {
  TOpen& f = Open.at(handle);
  const TBytes& bytes = Files.at(f.Path);
  got = f.Pos < bytes.size() ? std::min(size, bytes.size() - f.Pos) : 0;
  std::copy_n(bytes.begin() + std::ptrdiff_t(f.Pos), got, buffer);
  f.Pos += got;
  return 0;
}

int TMemoryFiles::Write(THandle handle, const std::uint8_t* buffer, std::size_t size,
                        std::size_t& written) {
  TOpen& f = Open.at(handle);
  TBytes& bytes = Files.at(f.Path);
  if (bytes.size() < f.Pos + size) bytes.resize(f.Pos + size);
  std::copy_n(buffer, size, bytes.begin() + std::ptrdiff_t(f.Pos));
  f.Pos += size;
  written = size;
  return 0;
}

int TMemoryFiles::Close(THandle handle) { return Open.erase(handle) == 1 ? 0 : EBADF; }

int TMemoryFiles::Rename(const std::string& from, const std::string& to) {
  auto it = Files.find(from);
  if (it == Files.end()) return ENOENT;
  Files[to] = std::move(it->second);
  Files.erase(from);
  return 0;
}

int TMemoryFiles::Remove(const std::string& path) { return Files.erase(path) == 1 ? 0 : ENOENT; }
