// word_tree.cpp: the node table, its 96-byte records and the store file.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/word_tree.h"

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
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

// The codec below is the only way between nodes and record bytes, for the store's loads and
// saves as for the tests. The three texts and the alignment byte lie in the node exactly as
// in the record, with no padding between them, so they travel as one block of bytes: one
// copy per record instead of seven nearly halves the decoding of a full table. The integers
// are little-endian 32-bit copies. Together the compiler turns a record into plain moves.
constexpr std::size_t TextsEnd = ParentAt;
static_assert(std::is_trivially_copyable_v<TWordNode> && std::is_standard_layout_v<TWordNode>);
static_assert(offsetof(TQuestionText, Chars) == 1 && offsetof(TWordText, Chars) == 1);
static_assert(offsetof(TWordNode, Question) == QuestionAt &&
              offsetof(TWordNode, YesWord) == YesWordAt &&
              offsetof(TWordNode, NoWord) == NoWordAt &&
              offsetof(TWordNode, Alignment) == AlignmentAt && AlignmentAt + 1 == TextsEnd);
static_assert(sizeof(TQuestionText) == YesWordAt - QuestionAt &&
              sizeof(TWordText) == NoWordAt - YesWordAt &&
              sizeof(TWordText) == AlignmentAt - NoWordAt);

std::uint32_t LittleEndian(std::uint32_t value) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    return value;
  } else {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
  }
}

void PutInt(std::uint8_t* record, std::size_t at, std::int32_t value) noexcept {
  const std::uint32_t bytes = LittleEndian(static_cast<std::uint32_t>(value));
  std::memcpy(record + at, &bytes, sizeof bytes);
}

std::int32_t GetInt(const std::uint8_t* record, std::size_t at) noexcept {
  std::uint32_t bytes;
  std::memcpy(&bytes, record + at, sizeof bytes);
  return static_cast<std::int32_t>(LittleEndian(bytes));
}

[[noreturn]] void Fail(int err) { throw EInOutError::FromErrno(err); }

}  // namespace

void EncodeRecord(const TWordNode& node, std::span<std::uint8_t, RecordSize> out) noexcept {
  std::uint8_t* r = out.data();
  std::memcpy(r, &node, TextsEnd);
  PutInt(r, ParentAt, node.Parent);
  PutInt(r, YesNextAt, node.YesNext);
  PutInt(r, NoNextAt, node.NoNext);
}

void DecodeRecord(std::span<const std::uint8_t, RecordSize> in, TWordNode& node) noexcept {
  const std::uint8_t* r = in.data();
  std::memcpy(static_cast<void*>(&node), r, TextsEnd);
  node.Parent = GetInt(r, ParentAt);
  node.YesNext = GetInt(r, YesNextAt);
  node.NoNext = GetInt(r, NoNextAt);
}

TRecord EncodeRecord(const TWordNode& node) noexcept {
  TRecord record;
  EncodeRecord(node, record);
  return record;
}

TWordNode DecodeRecord(std::span<const std::uint8_t, RecordSize> record) noexcept {
  TWordNode node;
  DecodeRecord(record, node);
  return node;
}

TWordTree::TWordTree(std::string storePath, TStoreFiles& files)
    : FStore(std::move(storePath), files) {}

void TWordTree::LoadStore() {
  FCount = 0;
  FLoadErrno = 0;

  // One read of at most the whole table, then one decode per whole record; a remainder shorter
  // than one record is ignored.
  constexpr std::size_t capacity = std::size_t{MaxNodes} * RecordSize;
  const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  std::size_t filled = 0;
  const int err = FStore.Load({bytes.get(), capacity}, filled);
  FCount = static_cast<int>(filled / RecordSize);
  for (int i = 0; i < FCount; ++i)
    DecodeRecord(std::span<const std::uint8_t, RecordSize>(&bytes[std::size_t(i) * RecordSize],
                                                           RecordSize),
                 FTable[i]);
  std::fill(FTable.begin() + FCount, FTable.end(), TWordNode{});
  if (err != 0) {
    FLoadErrno = err;
    Fail(err);
  }
}

void TWordTree::AppendNode(std::string_view question, std::string_view yesWord,
                           std::string_view noWord, std::int32_t parent, bool yesBranch) {
  const int k = FCount;
  if (k >= MaxNodes) throw ETreeFull();

  TWordNode& node = FTable[k];
  node = TWordNode{};
  node.Question.Assign(question);
  node.YesWord.Assign(yesWord);
  node.NoWord.Assign(noWord);
  node.Parent = parent;

  // A link to slot k, before slot k holds a node, is stale: a lesson whose save failed and
  // was not confirmed again, or a file cut short after its last record. Left in place it would
  // lead to the new node from a branch the new node was never taught on.
  for (int i = 0; i < k; ++i) {
    if (FTable[i].YesNext == k) FTable[i].YesNext = 0;
    if (FTable[i].NoNext == k) FTable[i].NoNext = 0;
  }
  if (k != 0 && parent >= 0 && parent < k) {
    (yesBranch ? FTable[parent].YesNext : FTable[parent].NoNext) = k;
  }

  // A store the account may only read is played from: the lesson stays in the table, and the
  // next save that finds the file writable keeps it too.
  SaveStore(k + 1);
  FCount = k + 1;
}

void TWordTree::ReplaceNodes(std::span<const TWordNode> nodes) {
  if (nodes.size() > std::size_t(MaxNodes)) throw ETreeFull();
  if (FLoadErrno != 0) Fail(FLoadErrno);

  // The old nodes wait aside until the new ones are on disk.
  const auto before = std::make_unique<std::array<TWordNode, MaxNodes>>(FTable);
  FTable.fill(TWordNode{});
  std::copy(nodes.begin(), nodes.end(), FTable.begin());
  try {
    // Replacing the tree promises the file: a store that cannot be written fails here.
    if (!SaveStore(static_cast<int>(nodes.size()))) Fail(EACCES);
  } catch (...) {
    FTable = *before;
    throw;
  }
  FCount = static_cast<int>(nodes.size());
}

const TWordNode& TWordTree::Node(int index) const noexcept {
  static const TWordNode empty{};
  return index >= 0 && index < MaxNodes ? FTable[index] : empty;
}

std::int32_t TWordTree::Next(int index, bool yesBranch) const noexcept {
  const TWordNode& node = Node(index);
  const std::int32_t link = yesBranch ? node.YesNext : node.NoNext;
  return link >= 1 && link < FCount ? link : 0;
}

int TWordTree::LoadErrorCode() const noexcept {
  return FLoadErrno != 0 ? IoCodeFromErrno(FLoadErrno) : 0;
}

bool TWordTree::SaveStore(int count) {
  if (FLoadErrno != 0) Fail(FLoadErrno);

  std::vector<std::uint8_t> bytes(std::size_t(count) * RecordSize);
  for (int i = 0; i < count; ++i)
    EncodeRecord(FTable[i],
                 std::span<std::uint8_t, RecordSize>(&bytes[std::size_t(i) * RecordSize], RecordSize));

  const int err = FStore.Save(bytes);
  if (err == StoreChanged) throw EStoreChanged();
  if (err == StoreReadOnly) return false;
  if (err != 0) Fail(err);
  return true;
}
