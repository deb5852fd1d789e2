// tree_fixture.h: the tests' stores, written as fixture lines, and node tables made from them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/tree_tools.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"

// The tests' stores, every one of them (StoreFromText, test_support.h, reads the lines).

// One lesson: "Он мяукает?" tells кот from рыба.
inline constexpr const char* OneNode = "Он мяукает? | кот | рыба | 0 | 0 | -1\n";

// OneNode and a lesson below кот: ДА leads on to "Он полосатый?", НЕТ (рыба) to nothing.
inline constexpr const char* OneNodeAndTiger = R"(
  Он мяукает?   | кот  | рыба | 1 | 0 | -1
  Он полосатый? | тигр | кот  |  0 | 0 | 0
)";

// Two lessons: the root, and one more on its ДА branch.
inline constexpr const char* TwoNodes = R"(
  Он мяукает?   | кот  | ёжик | 1 | 0 | -1
  Он полосатый? | тигр | кот  |  0 | 0 | 0
)";

// The root asks "Он мяукает?"; its ДА leads to node 1, its НЕТ to node 2, both without links.
inline constexpr const char* ThreeNodes = R"(
  Он мяукает?   | кот  | ёжик | 1 | 2 | -1
  Он полосатый? | тигр | кот  |  0 | 0 | 0
  Он летает?    | орёл | ёжик |  0 | 0 | 0
)";

// ThreeNodes after a lesson below орёл: "Он поёт?" tells соловей from орёл.
inline constexpr const char* FourNodes = R"(
  Он мяукает?   | кот  | ёжик | 1 | 2 | -1
  Он полосатый? | тигр | кот  |  0 | 0 | 0
  Он летает?    | орёл | ёжик |  3 | 0 | 0
  Он поёт?      | соловей | орёл | 0 | 0 | 2
)";

// Node 0 asks first; ДА leads on to 1 and 3, НЕТ to 2 and 4.
inline constexpr const char* FiveNodes = R"(
  Он мяукает?   | кот  | ёжик | 1 | 2 | -1
  Он полосатый? | тигр | кот  |  3 | 0 | 0
  Он летает?    | орёл | ёжик |  0 | 4 | 0
  Он рычит?     | лев  | тигр |  0 | 0 | 1
  Он плавает?   | рыба | ёжик |  0 | 0 | 2
)";

// Fixture lines (StoreFromText), one node each.
inline std::vector<TWordNode> NodesFromText(std::string_view lines) {
  const TBytes bytes = StoreFromText(lines);
  std::vector<TWordNode> nodes;
  for (std::size_t at = 0; at + RecordSize <= bytes.size(); at += RecordSize) {
    nodes.push_back(DecodeRecord(std::span<const std::uint8_t, RecordSize>(&bytes[at], RecordSize)));
  }
  return nodes;
}

// The nodes back as the same kind of lines, to compare whole tables in one readable string.
inline std::string NodesToText(TNodeSpan nodes) {
  TBytes bytes;
  for (const TWordNode& n : nodes) {
    const TRecord r = EncodeRecord(n);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  return StoreToText(bytes);
}

// A record with its bytes that are not significant (past each length, the alignment byte) zeroed.
inline TRecord SignificantBytes(TWordNode node) {
  node.Question.Assign(node.Question.View());
  node.YesWord.Assign(node.YesWord.View());
  node.NoWord.Assign(node.NoWord.View());
  node.Alignment = 0;
  return EncodeRecord(node);
}
