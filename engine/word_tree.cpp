// word_tree.cpp: the node table, its 96-byte records and the store file.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/word_tree.h"

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/io_error.h"

namespace {

// Record layout: offsets of the fields in one 96-byte record.
constexpr std::size_t QuestionAt = 0;
constexpr std::size_t YesWordAt = 41;
constexpr std::size_t NoWordAt = 62;
constexpr std::size_t AlignmentAt = 83;
constexpr std::size_t ParentAt = 84;
constexpr std::size_t YesNextAt = 88;
constexpr std::size_t NoNextAt = 92;

template <std::size_t Max>
void PutText(TRecord& r, std::size_t at, const TShortString<Max>& text) noexcept {
  r[at] = text.Length;
  std::copy(text.Chars.begin(), text.Chars.end(), r.begin() + at + 1);
}

template <std::size_t Max>
TShortString<Max> GetText(std::span<const std::uint8_t, RecordSize> r, std::size_t at) noexcept {
  TShortString<Max> text;
  text.Length = r[at];
  std::copy_n(r.begin() + at + 1, Max, text.Chars.begin());
  return text;
}

void PutInt(TRecord& r, std::size_t at, std::int32_t value) noexcept {
  const auto u = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) r[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t GetInt(std::span<const std::uint8_t, RecordSize> r, std::size_t at) noexcept {
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < 4; ++i) u |= std::uint32_t{r[at + i]} << (8 * i);
  return static_cast<std::int32_t>(u);
}

// TWordNode is laid out exactly as its record; on a little-endian machine the table's memory
// is the file's content.
constexpr bool RecordIsNodeLayout =
    std::endian::native == std::endian::little && std::is_standard_layout_v<TWordNode> &&
    std::is_trivially_copyable_v<TWordNode> && sizeof(TWordNode) == RecordSize &&
    offsetof(TWordNode, Question) == QuestionAt && offsetof(TWordNode, YesWord) == YesWordAt &&
    offsetof(TWordNode, NoWord) == NoWordAt && offsetof(TWordNode, Alignment) == AlignmentAt &&
    offsetof(TWordNode, Parent) == ParentAt && offsetof(TWordNode, YesNext) == YesNextAt &&
    offsetof(TWordNode, NoNext) == NoNextAt;

[[noreturn]] void Fail(int err) { throw EInOutError::FromErrno(err); }

}  // namespace

TRecord EncodeRecord(const TWordNode& node) noexcept {
  TRecord r{};
  PutText(r, QuestionAt, node.Question);
  PutText(r, YesWordAt, node.YesWord);
  PutText(r, NoWordAt, node.NoWord);
  r[AlignmentAt] = node.Alignment;
  PutInt(r, ParentAt, node.Parent);
  PutInt(r, YesNextAt, node.YesNext);
  PutInt(r, NoNextAt, node.NoNext);
  return r;
}

TWordNode DecodeRecord(std::span<const std::uint8_t, RecordSize> r) noexcept {
  TWordNode node;
  node.Question = GetText<40>(r, QuestionAt);
  node.YesWord = GetText<20>(r, YesWordAt);
  node.NoWord = GetText<20>(r, NoWordAt);
  node.Alignment = r[AlignmentAt];
  node.Parent = GetInt(r, ParentAt);
  node.YesNext = GetInt(r, YesNextAt);
  node.NoNext = GetInt(r, NoNextAt);
  return node;
}

TWordTree::TWordTree(std::string storePath, TStoreFiles& files)
    : Store(std::move(storePath), files) {}

void TWordTree::LoadStore() {
  Table.fill(TWordNode{});
  Count = 0;
  LoadErrno = 0;

  // The record is the node's own memory layout on a little-endian machine, so the file is
  // read straight into the table: one read, no parsing.
  std::size_t filled = 0;
  const int err =
      Store.Load({reinterpret_cast<std::uint8_t*>(Table.data()), sizeof Table}, filled);

  Count = static_cast<int>(filled / RecordSize);
  if (Count < MaxNodes) Table[Count] = TWordNode{};  // a remainder shorter than one record
  if constexpr (!RecordIsNodeLayout) {
    for (int i = 0; i < Count; ++i) {
      TRecord r;
      std::memcpy(r.data(), &Table[i], RecordSize);
      Table[i] = DecodeRecord(r);
    }
  }
  if (err != 0) {
    LoadErrno = err;
    Fail(err);
  }
}

void TWordTree::AppendNode(std::string_view question, std::string_view yesWord,
                           std::string_view noWord, std::int32_t parent, bool yesBranch) {
  const int k = Count;
  if (k >= MaxNodes) throw ETreeFull();

  TWordNode& node = Table[k];
  node = TWordNode{};
  node.Question.Assign(question);
  node.YesWord.Assign(yesWord);
  node.NoWord.Assign(noWord);
  node.Parent = parent;

  // A link to slot k, before slot k holds a node, is stale: a lesson whose save failed and
  // was not confirmed again, or a file cut short after its last record. Left in place it would
  // lead to the new node from a branch the new node was never taught on.
  for (int i = 0; i < k; ++i) {
    if (Table[i].YesNext == k) Table[i].YesNext = 0;
    if (Table[i].NoNext == k) Table[i].NoNext = 0;
  }
  if (k != 0 && parent >= 0 && parent < k) {
    (yesBranch ? Table[parent].YesNext : Table[parent].NoNext) = k;
  }

  SaveStore(k + 1);
  Count = k + 1;
}

const TWordNode& TWordTree::Node(int index) const noexcept {
  static const TWordNode empty{};
  return index >= 0 && index < MaxNodes ? Table[index] : empty;
}

std::int32_t TWordTree::Next(int index, bool yesBranch) const noexcept {
  const TWordNode& node = Node(index);
  const std::int32_t link = yesBranch ? node.YesNext : node.NoNext;
  return link >= 1 && link < Count ? link : 0;
}

int TWordTree::LoadErrorCode() const noexcept {
  return LoadErrno != 0 ? IoCodeFromErrno(LoadErrno) : 0;
}

void TWordTree::SaveStore(int count) {
  if (LoadErrno != 0) Fail(LoadErrno);

  std::vector<std::uint8_t> encoded;
  const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(Table.data());
  const std::size_t size = std::size_t(count) * RecordSize;
  if constexpr (!RecordIsNodeLayout) {
    encoded.reserve(size);
    for (int i = 0; i < count; ++i) {
      const TRecord r = EncodeRecord(Table[i]);
      encoded.insert(encoded.end(), r.begin(), r.end());
    }
    bytes = encoded.data();
  }

  const int err = Store.Save({bytes, size});
  if (err == StoreChanged) throw EStoreChanged();
  if (err != 0) Fail(err);
}
