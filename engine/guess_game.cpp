// guess_game.cpp: walking the tree one answer at a time, and handing a lesson to it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/guess_game.h"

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

void TGuessGame::CommitLesson() {
  FTree.AppendNode(FPlayerQuestion.View(), FPlayerWord.View(), FPlayerNoWord.View(),
                   FCurrentNode, FLastAnswerYes);
}
