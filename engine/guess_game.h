// guess_game.h: the host's mind during one game: guesses, questions, giving up and the lesson.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "engine/word_tree.h"

// StartWord "ёжик", as the Windows-1251 bytes B8 E6 E8 EA.
inline constexpr std::string_view StartWordCp1251 = "\xB8\xE6\xE8\xEA";

// One game after another on one tree. The dialogue calls one operation per button and shows
// the texts returned (Windows-1251; Utf8() converts them for display). The guessing operations
// allocate nothing.
class TGuessGame {
public:
  explicit TGuessGame(TWordTree& tree) noexcept;

  // Start-up: the first guess, then the store is loaded. An I/O error of the load leaves the
  // game as it would be for the records read, and then passes on to the caller.
  void InitGame();
  // A new game from the root; idempotent.
  void NewGame() noexcept;

  // The player rejected CurrentWord: true when a question follows, false when the host gives up.
  bool WrongGuess() const noexcept { return FCanAsk; }
  // Moves to the next node and returns its question.
  const TQuestionText& AskNextQuestion() noexcept;
  // The answer to the question of CurrentNode; returns the new guess. A link to a question
  // asked already in this game counts as no link, so that a store whose links go round (a
  // damaged or foreign file) still ends the game: the host names the word, then gives up, and
  // the lesson replaces that link.
  const TWordText& AnswerQuestion(bool yes) noexcept;

  // Typed texts (UTF-8), stored without the spaces around them, converted and cut to 20, 40
  // and 20 characters. Each returns whether what it stored holds a letter: a text of spaces,
  // digits or punctuation only is no word and no question, and makes no lesson.
  bool SetPlayerWord(std::string_view utf8) noexcept;
  bool SetPlayerQuestion(std::string_view utf8) noexcept;
  bool SetPlayerNoWord(std::string_view utf8) noexcept;

  // Appends the lesson under CurrentNode on the branch of the last answer. Changes no game
  // state, so after a failed save the same call stores the same lesson in the same slot.
  // Refuses, storing nothing and returning false, while the word, the question or the НЕТ word
  // holds no letter: a blank question would be asked for ever after.
  bool CommitLesson();

  const TWordText& CurrentWord() const noexcept { return FCurrentWord; }
  std::int32_t CurrentNode() const noexcept { return FCurrentNode; }
  std::int32_t NextNode() const noexcept { return FNextNode; }
  bool LastAnswerYes() const noexcept { return FLastAnswerYes; }
  const TWordText& PlayerWord() const noexcept { return FPlayerWord; }
  const TQuestionText& PlayerQuestion() const noexcept { return FPlayerQuestion; }
  const TWordText& PlayerNoWord() const noexcept { return FPlayerNoWord; }
  const TWordTree& Tree() const noexcept { return FTree; }

private:
  void EnterLoadedTree() noexcept;

  TWordTree& FTree;
  TWordText FCurrentWord;
  std::int32_t FCurrentNode = -1;
  std::int32_t FNextNode = 0;
  bool FCanAsk = false;
  bool FLastAnswerYes = false;
  std::bitset<TWordTree::MaxNodes> FAsked;  // the questions answered in this game
  TWordText FPlayerWord;
  TQuestionText FPlayerQuestion;
  TWordText FPlayerNoWord;
};
