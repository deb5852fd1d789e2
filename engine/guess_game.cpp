// guess_game.cpp: walking the tree one answer at a time, and handing a lesson to it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/guess_game.h"

namespace {

// The blanks a typed text may carry at either end: spaces, tabs, line ends and the no-break
// space (U+00A0, which Windows-1251 keeps as A0).
bool IsBlank(unsigned char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0;
}

bool IsAsciiBlank(char c) noexcept { return static_cast<unsigned char>(c) < 0x80 && IsBlank(c); }

std::string_view TrimUtf8(std::string_view text) noexcept {
  constexpr std::string_view NoBreakSpace = "\xC2\xA0";
  for (;;) {
    if (!text.empty() && IsAsciiBlank(text.front())) {
      text.remove_prefix(1);
    } else if (text.starts_with(NoBreakSpace)) {
      text.remove_prefix(NoBreakSpace.size());
    } else if (!text.empty() && IsAsciiBlank(text.back())) {
      text.remove_suffix(1);
    } else if (text.ends_with(NoBreakSpace)) {
      text.remove_suffix(NoBreakSpace.size());
    } else {
      return text;
    }
  }
}

// Stores `utf8` trimmed; a cut to the maximum may end between two words, and that space goes
// too. Returns whether the stored text holds a letter.
template <std::size_t Max>
bool StoreTyped(TShortString<Max>& text, std::string_view utf8) noexcept {
  text.AssignUtf8(TrimUtf8(utf8));
  while (text.Length > 0 && IsBlank(text.Chars[text.Length - 1u])) text.Chars[--text.Length] = 0;
  return HoldsALetter(text.Bytes());
}

}  // namespace

TGuessGame::TGuessGame(TWordTree& tree) noexcept : FTree(tree) {
  FCurrentWord.Assign(StartWordCp1251);
}

void TGuessGame::InitGame() {
  FCurrentWord.Assign(StartWordCp1251);
  FCurrentNode = -1;
  FNextNode = 0;
  FCanAsk = false;
  FAsked.reset();
  // Whatever the load met, the records it read decide where a lesson will be linked.
  try {
    FTree.LoadStore();
  } catch (...) {
    EnterLoadedTree();
    throw;
  }
  EnterLoadedTree();
}

void TGuessGame::EnterLoadedTree() noexcept {
  if (FTree.NodeCount() != 0) {
    FCurrentNode = 0;
    FCanAsk = true;
  }
}

void TGuessGame::NewGame() noexcept {
  FCurrentWord.Assign(StartWordCp1251);
  FCurrentNode = 0;
  FNextNode = 0;
  FCanAsk = FTree.NodeCount() != 0;
  FAsked.reset();
}

const TQuestionText& TGuessGame::AskNextQuestion() noexcept {
  FCurrentNode = FNextNode;
  return FTree.Node(FCurrentNode).Question;
}

const TWordText& TGuessGame::AnswerQuestion(bool yes) noexcept {
  const TWordNode& node = FTree.Node(FCurrentNode);
  if (FCurrentNode >= 0 && FCurrentNode < TWordTree::MaxNodes) FAsked.set(std::size_t(FCurrentNode));
  FNextNode = FTree.Next(FCurrentNode, yes);
  if (FNextNode != 0 && FAsked.test(std::size_t(FNextNode))) FNextNode = 0;
  FCurrentWord = yes ? node.YesWord : node.NoWord;
  FLastAnswerYes = yes;
  if (FNextNode == 0) FCanAsk = false;
  return FCurrentWord;
}

bool TGuessGame::SetPlayerWord(std::string_view utf8) noexcept {
  return StoreTyped(FPlayerWord, utf8);
}

bool TGuessGame::SetPlayerQuestion(std::string_view utf8) noexcept {
  return StoreTyped(FPlayerQuestion, utf8);
}

bool TGuessGame::SetPlayerNoWord(std::string_view utf8) noexcept {
  return StoreTyped(FPlayerNoWord, utf8);
}

bool TGuessGame::CommitLesson() {
  if (!HoldsALetter(FPlayerWord.Bytes()) || !HoldsALetter(FPlayerQuestion.Bytes()) ||
      !HoldsALetter(FPlayerNoWord.Bytes())) {
    return false;
  }
  FTree.AppendNode(FPlayerQuestion.View(), FPlayerWord.View(), FPlayerNoWord.View(),
                   FCurrentNode, FLastAnswerYes);
  return true;
}
