// guess_game_test.cpp: whole games through the game's operations, with the store's bytes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/guess_game.h"
#include "engine/io_error.h"
#include "tests/engine/test_support.h"

namespace {

class GuessGame : public testing::Test {
protected:
  std::string Store() { return StoreToText(ReadFileBytes(FDir.Store())); }

  void Teach(const char* word, const char* question, const char* noWord) {
    ASSERT_FALSE(FGame.WrongGuess()) << "the host must have given up";
    FGame.SetPlayerWord(word);
    FGame.SetPlayerQuestion(question);
    FGame.SetPlayerNoWord(noWord);
    FGame.CommitLesson();
  }

  std::string Guess() { return FGame.CurrentWord().Utf8(); }

  TTempDir FDir;
  TWordTree FTree{FDir.Store()};
  TGuessGame FGame{FTree};
};

TEST_F(GuessGame, TheWorkedExampleFromAnEmptyFolder) {
  // 1. Start-up with no file: the only guess is "ёжик", and the host gives up at once.
  FGame.InitGame();
  EXPECT_EQ(FTree.NodeCount(), 0);
  EXPECT_EQ(FGame.CurrentNode(), -1);
  EXPECT_FALSE(FGame.WrongGuess());
  EXPECT_EQ(Guess(), "ёжик");
  EXPECT_EQ(FGame.CurrentWord().View(), "\xB8\xE6\xE8\xEA");
  Teach("кот", "Он мяукает?", "ёжик");
  EXPECT_EQ(FTree.NodeCount(), 1);
  EXPECT_EQ(Store(), "Он мяукает? | кот | ёжик | 0 | 0 | -1\n");

  // 2. The root's question follows the rejected "ёжик"; ДА leads to кот and nothing further.
  FGame.NewGame();
  EXPECT_EQ(FGame.CurrentNode(), 0);
  EXPECT_TRUE(FGame.WrongGuess());
  EXPECT_EQ(FGame.AskNextQuestion().Utf8(), "Он мяукает?");
  EXPECT_EQ(FGame.AnswerQuestion(true).Utf8(), "кот");
  EXPECT_EQ(FGame.NextNode(), 0);
  EXPECT_FALSE(FGame.WrongGuess());
  Teach("тигр", "Он полосатый?", "кот");
  EXPECT_EQ(Store(),
            "Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
            "Он полосатый? | тигр | кот | 0 | 0 | 0\n");

  // 3. Now ДА at the root keeps the host asking: кот is followed by node 1's question.
  FGame.NewGame();
  EXPECT_EQ(Guess(), "ёжик");
  ASSERT_TRUE(FGame.WrongGuess());
  FGame.AskNextQuestion();
  EXPECT_EQ(FGame.AnswerQuestion(true).Utf8(), "кот");
  EXPECT_EQ(FGame.NextNode(), 1);
  ASSERT_TRUE(FGame.WrongGuess());
  EXPECT_EQ(FGame.AskNextQuestion().Utf8(), "Он полосатый?");
  EXPECT_EQ(FGame.AnswerQuestion(false).Utf8(), "кот");
  EXPECT_FALSE(FGame.WrongGuess());

  // A lesson there hangs off node 1's НЕТ branch.
  Teach("лев", "У него есть грива?", "кот");
  EXPECT_EQ(Store(),
            "Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
            "Он полосатый? | тигр | кот | 0 | 2 | 0\n"
            "У него есть грива? | лев | кот | 0 | 0 | 1\n");
}

TEST_F(GuessGame, NewGameOnAnEmptyTreeGivesTheFirstLessonParentZero) {
  FGame.InitGame();
  FGame.NewGame();
  FGame.NewGame();  // twice is once
  EXPECT_EQ(FGame.CurrentNode(), 0);
  EXPECT_FALSE(FGame.WrongGuess());
  Teach("кот", "Он мяукает?", "ёжик");
  EXPECT_EQ(Store(), "Он мяукает? | кот | ёжик | 0 | 0 | 0\n");
}

TEST_F(GuessGame, StartUpWithATreeAsksTheRootFirst) {
  WriteFileBytes(FDir.Store(), StoreFromText("Он мяукает? | кот | ёжик | 0 | 0 | -1"));
  FGame.InitGame();
  EXPECT_EQ(FGame.CurrentNode(), 0);
  EXPECT_TRUE(FGame.WrongGuess());
  EXPECT_EQ(FGame.AskNextQuestion().Utf8(), "Он мяукает?");
  EXPECT_EQ(FGame.AnswerQuestion(false).Utf8(), "ёжик");
  EXPECT_FALSE(FGame.LastAnswerYes());
  EXPECT_FALSE(FGame.WrongGuess());
}

TEST_F(GuessGame, PlayerTextsAreCutWhenSetAndEmptyOnesAreStored) {
  FGame.InitGame();
  EXPECT_EQ(FGame.PlayerWord().Size(), 0u);
  FGame.SetPlayerWord("абвгдеёжзийклмнопрстуфх");
  FGame.SetPlayerQuestion(std::string(45, '?'));
  FGame.SetPlayerNoWord("");
  EXPECT_EQ(FGame.PlayerWord().Utf8(), "абвгдеёжзийклмнопрст");
  EXPECT_EQ(FGame.PlayerQuestion().Size(), 40u);
  FGame.SetPlayerQuestion("");
  FGame.CommitLesson();
  EXPECT_EQ(Store(), " | абвгдеёжзийклмнопрст |  | 0 | 0 | -1\n");
}

TEST_F(GuessGame, ALinkToASlotWhoseSaveFailedLeadsNowhere) {
  // After a failed save the slot and its link stay in memory, uncounted: the walk must not
  // follow the link into the slot.
  WriteFileBytes(FDir.Store(), StoreFromText("Он мяукает? | кот | ёжик | 0 | 0 | -1"));
  TFaultyFiles files;
  files.FailOp = TFileOp::Rename;
  files.FailAt = 1;
  files.FailErrno = ENOSPC;
  TWordTree tree(FDir.Store(), files);
  TGuessGame game(tree);
  game.InitGame();
  game.AskNextQuestion();
  game.AnswerQuestion(true);
  game.SetPlayerQuestion("Он полосатый?");
  EXPECT_THROW(game.CommitLesson(), EInOutError);
  EXPECT_EQ(tree.Node(0).YesNext, 1);

  game.NewGame();
  game.AskNextQuestion();
  game.AnswerQuestion(true);
  EXPECT_EQ(game.NextNode(), 0);
  EXPECT_FALSE(game.WrongGuess()) << "the host gives up instead of asking an unsaved question";
}

TEST_F(GuessGame, AStartUpWhoseLoadFailedPartWayPlaysTheNodesRead) {
  WriteFileBytes(FDir.Store(), StoreFromText(R"(Он мяукает? | кот | ёжик | 1 | 2 | -1
                                               Он полосатый? | тигр | кот | 0 | 0 | 0
                                               Он летает? | орёл | ёжик | 0 | 0 | 0
                                               Он поёт? | соловей | орёл | 0 | 0 | 2)"));
  TFaultyFiles files;
  files.ReadChunk = 2 * RecordSize;  // the second read fails: two whole records are in
  files.FailOp = TFileOp::Read;
  files.FailAt = 2;
  files.FailErrno = EIO;
  TWordTree tree(FDir.Store(), files);
  TGuessGame game(tree);
  EXPECT_THROW(game.InitGame(), EInOutError);
  EXPECT_EQ(tree.NodeCount(), 2);
  EXPECT_EQ(game.CurrentNode(), 0) << "a lesson would hang below the root, not at -1";
  EXPECT_TRUE(game.WrongGuess());
  EXPECT_EQ(game.CurrentWord().Utf8(), "ёжик");
  EXPECT_TRUE(game.WrongGuess());
  EXPECT_EQ(game.AskNextQuestion().Utf8(), "Он мяукает?");
  EXPECT_EQ(game.AnswerQuestion(false).Utf8(), "ёжик");
  EXPECT_EQ(game.NextNode(), 0) << "node 2 was not read";
  EXPECT_FALSE(game.WrongGuess());
}

TEST_F(GuessGame, ALinkLeftByAFileCutShortDoesNotComeBackToLife) {
  // The root's ДА link leads to record 1, which the file does not hold.
  WriteFileBytes(FDir.Store(), StoreFromText("Он мяукает? | кот | ёжик | 1 | 0 | -1"));
  FGame.InitGame();
  FGame.AskNextQuestion();
  FGame.AnswerQuestion(false);
  Teach("ёж", "Он колючий?", "заяц");  // slot 1, on the НЕТ branch of the root

  FGame.NewGame();
  FGame.AskNextQuestion();
  EXPECT_EQ(FGame.AnswerQuestion(true).Utf8(), "кот");
  EXPECT_FALSE(FGame.WrongGuess()) << "the НЕТ-branch question must not be asked after ДА";
  EXPECT_EQ(Store(), "Он мяукает? | кот | ёжик | 0 | 1 | -1\nОн колючий? | ёж | заяц | 0 | 0 | 0\n");
}

}  // namespace
