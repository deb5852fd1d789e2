// word_tree.h: the table of question nodes and its store file "Voprosy.vpr".
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/cp1251.h"
#include "engine/store_file.h"
#include "engine/store_files.h"

// A text of at most Max Windows-1251 characters, kept exactly as the record holds it: the length
// byte as read (a damaged file may hold more than Max) and all Max character bytes, also those
// past the length, so that a loaded node is written back unchanged.
template <std::size_t Max>
struct TShortString {
  static constexpr std::size_t MaxLength = Max;

  std::uint8_t Length = 0;
  std::array<std::uint8_t, Max> Chars{};

  // The characters in use; a length byte above Max counts as Max.
  std::size_t Size() const noexcept { return std::min<std::size_t>(Length, Max); }
  std::span<const std::uint8_t> Bytes() const noexcept { return {Chars.data(), Size()}; }
  std::string_view View() const noexcept {
    return {reinterpret_cast<const char*>(Chars.data()), Size()};
  }

  // Stores Windows-1251 bytes cut to Max; the bytes after them become zero.
  void Assign(std::string_view cp1251) noexcept {
    Chars.fill(0);
    Length = static_cast<std::uint8_t>(std::min(cp1251.size(), Max));
    std::copy_n(cp1251.begin(), Length, Chars.begin());
  }
  // Stores typed UTF-8 text converted to Windows-1251 and cut to Max characters.
  void AssignUtf8(std::string_view utf8) noexcept {
    Chars.fill(0);
    Length = static_cast<std::uint8_t>(EncodeCp1251(utf8, Chars));
  }
  std::string Utf8() const { return DecodeCp1251(Bytes()); }

  friend bool operator==(const TShortString&, const TShortString&) = default;
};

using TQuestionText = TShortString<40>;
using TWordText = TShortString<20>;

// One question node, in the order of its 96-byte record.
struct TWordNode {
  TQuestionText Question;
  TWordText YesWord;
  TWordText NoWord;
  std::uint8_t Alignment = 0;  // byte 83, not significant; kept as read
  std::int32_t Parent = 0;     // CurrentNode when this node was learnt; written, never read
  std::int32_t YesNext = 0;    // node asked after a wrong YesWord; 0 = none
  std::int32_t NoNext = 0;     // node asked after a wrong NoWord; 0 = none

  friend bool operator==(const TWordNode&, const TWordNode&) = default;
};

inline constexpr std::size_t RecordSize = 96;
using TRecord = std::array<std::uint8_t, RecordSize>;

// The record codec, the one path between nodes and the store's bytes: fields at fixed offsets,
// integers little-endian, every byte of a text kept (also those past its length).
void EncodeRecord(const TWordNode& node, std::span<std::uint8_t, RecordSize> record) noexcept;
void DecodeRecord(std::span<const std::uint8_t, RecordSize> record, TWordNode& node) noexcept;
TRecord EncodeRecord(const TWordNode& node) noexcept;
TWordNode DecodeRecord(std::span<const std::uint8_t, RecordSize> record) noexcept;

inline constexpr const char* StoreFileName = "Voprosy.vpr";

// The whole tree, held in a fixed table and mirrored in the store file. Not thread-safe; the
// game calls it from the interface thread only.
class TWordTree {
public:
  static constexpr int MaxNodes = 1001;

  // An empty `storePath` keeps the tree in memory only: it loads empty, and lessons are counted
  // unsaved, as for a read-only store, with nothing written anywhere.
  explicit TWordTree(std::string storePath = StoreFileName, TStoreFiles& files = SystemFiles());

  // Reads the store, or creates it empty when there is none. Loads at most MaxNodes whole
  // records; a shorter remainder is ignored. On an I/O error the nodes read so far stay, and
  // every later save is refused, so that a file not read to its end is never replaced. A store
  // that is not a regular file (a pipe, a device, a folder, a link that leads nowhere) is an
  // access error: nothing is read from it.
  void LoadStore();

  // Fills slot k = NodeCount(), links it from `parent` on the chosen branch (unless k is 0,
  // or `parent` is not a node in use), saves the whole table and only then counts the node;
  // while the store is ReadOnly() the node is counted unsaved.
  // Texts are Windows-1251 bytes, cut to 40 and 20. Throws EInOutError when the save fails
  // (the slot and link stay, the count does not, and the same call again stores the same node),
  // EStoreChanged when another program changed the store meanwhile, and ETreeFull when all
  // slots are taken. Every link that already leads to slot k is dropped first: it can only be
  // stale (a lesson whose save failed, or a file cut short), and must not lead to the new node.
  void AppendNode(std::string_view question, std::string_view yesWord, std::string_view noWord,
                  std::int32_t parent, bool yesBranch);

  // Replaces the whole table with `nodes` and saves it as a lesson is saved; the table changes
  // only once the save has succeeded. Throws ETreeFull for more than MaxNodes nodes,
  // EStoreChanged when another program changed the store since it was loaded or saved, and
  // EInOutError when the save fails or the last load did not reach the end of the file.
  void ReplaceNodes(std::span<const TWordNode> nodes);

  int NodeCount() const noexcept { return FCount; }
  const std::array<TWordNode, MaxNodes>& Nodes() const noexcept { return FTable; }
  // The nodes in use, slots 0..NodeCount()-1.
  std::span<const TWordNode> InUse() const noexcept { return {FTable.data(), std::size_t(FCount)}; }

  // The node at `index`; an index outside the table reads as an empty node.
  const TWordNode& Node(int index) const noexcept;
  // The link of node `index` on a branch, or 0 when it leads outside 1..NodeCount()-1, as it
  // may in a damaged file or after a lesson whose save failed.
  std::int32_t Next(int index, bool yesBranch) const noexcept;

  // The code the load met when the file was not read to its end; 0 otherwise.
  int LoadErrorCode() const noexcept;
  const std::string& StorePath() const noexcept { return FStore.Path(); }
  // Whether the store was loaded from a file that may be read but not written and still is
  // so: lessons are kept in the table only, until a save finds the file writable again.
  bool ReadOnly() const noexcept { return FStore.ReadOnly(); }
  // Whether this process holds the store's lock (see TStoreFile::SetLockHeld).
  void SetLockHeld(bool held) noexcept { FStore.SetLockHeld(held); }

private:
  // Writes slots 0..count-1 over the store (TStoreFile::Save); on failure the store keeps its
  // old bytes. False, writing nothing, while the store is read-only.
  bool SaveStore(int count);

  TStoreFile FStore;
  std::array<TWordNode, MaxNodes> FTable{};
  int FCount = 0;
  int FLoadErrno = 0;  // errno of a load that did not reach the end of the file
};
