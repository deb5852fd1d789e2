// guess_game_test.cpp: whole games through the game's operations, with the store's bytes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/guess_game.h"
#include "engine/io_error.h"
#include "engine/tree_tools.h"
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

TEST_F(GuessGame, PlayerTextsAreTrimmedAndCutWhenSet) {
  FGame.InitGame();
  EXPECT_EQ(FGame.PlayerWord().Size(), 0u);
  EXPECT_TRUE(FGame.SetPlayerWord("абвгдеёжзийклмнопрстуфх"));
  EXPECT_EQ(FGame.PlayerWord().Utf8(), "абвгдеёжзийклмнопрст");
  EXPECT_TRUE(FGame.SetPlayerQuestion(std::string(45, 'a')));
  EXPECT_EQ(FGame.PlayerQuestion().Size(), 40u);
  // The spaces around a text are no part of it, and do not use up its 20 characters.
  EXPECT_TRUE(FGame.SetPlayerWord("   \t\xC2\xA0кот \xC2\xA0 "));
  EXPECT_EQ(FGame.PlayerWord().Utf8(), "кот");
  EXPECT_TRUE(FGame.SetPlayerWord("                    абвгдеёжзийклмнопрст"));
  EXPECT_EQ(FGame.PlayerWord().Utf8(), "абвгдеёжзийклмнопрст");
  // A cut that ends between two words keeps no space at the end.
  EXPECT_TRUE(FGame.SetPlayerNoWord("белый медведь         бурый"));
  EXPECT_EQ(FGame.PlayerNoWord().Utf8(), "белый медведь");
  EXPECT_TRUE(FGame.SetPlayerQuestion(" Он мяукает? "));
  EXPECT_TRUE(FGame.CommitLesson());
  EXPECT_EQ(Store(), "Он мяукает? | абвгдеёжзийклмнопрст | белый медведь | 0 | 0 | -1\n");
}

// A lesson with one blank text: the game refuses it, and the store stays as it was.
struct TBlankCase {
  const char* Field;  // which of the three texts is blank
  const char* Typed;
};

class BlankLesson : public testing::TestWithParam<TBlankCase> {};

TEST_P(BlankLesson, IsRefusedAndNothingIsStored) {
  TTempDir dir;
  WriteFileBytes(dir.Store(), StoreFromText("Он мяукает? | кот | ёжик | 0 | 0 | -1"));
  const std::vector<std::uint8_t> before = ReadFileBytes(dir.Store());
  TWordTree tree(dir.Store());
  TGuessGame game(tree);
  game.InitGame();
  game.AskNextQuestion();
  game.AnswerQuestion(true);
  const std::string_view field = GetParam().Field;
  const auto typed = [&](std::string_view name, const char* good) {
    return field == name ? GetParam().Typed : good;
  };
  EXPECT_EQ(game.SetPlayerWord(typed("word", "тигр")), field != "word");
  EXPECT_EQ(game.SetPlayerQuestion(typed("question", "Он полосатый?")), field != "question");
  EXPECT_EQ(game.SetPlayerNoWord(typed("no word", "кот")), field != "no word");
  EXPECT_FALSE(game.CommitLesson());
  EXPECT_EQ(tree.NodeCount(), 1);
  EXPECT_EQ(tree.Node(0).YesNext, 0);
  EXPECT_EQ(ReadFileBytes(dir.Store()), before);

  // Mended, the same lesson is stored in the same place.
  game.SetPlayerWord("тигр");
  game.SetPlayerQuestion("Он полосатый?");
  game.SetPlayerNoWord("кот");
  EXPECT_TRUE(game.CommitLesson());
  EXPECT_EQ(StoreToText(ReadFileBytes(dir.Store())),
            "Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
            "Он полосатый? | тигр | кот | 0 | 0 | 0\n");
}

INSTANTIATE_TEST_SUITE_P(
    EachTextOfTheLesson, BlankLesson,
    testing::Values(TBlankCase{"word", ""}, TBlankCase{"word", "   "},
                    TBlankCase{"word", "\xC2\xA0\t"}, TBlankCase{"word", "123 - ?"},
                    TBlankCase{"question", ""}, TBlankCase{"question", "    "},
                    TBlankCase{"question", "???"}, TBlankCase{"question", "\xE4\xB8\xAD"},
                    TBlankCase{"no word", ""}, TBlankCase{"no word", "  "},
                    TBlankCase{"no word", "7"}),
    [](const testing::TestParamInfo<TBlankCase>& param) {
      std::string name = param.param.Field;
      std::erase(name, ' ');
      return name + std::to_string(param.index);
    });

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
  game.SetPlayerWord("тигр");
  game.SetPlayerQuestion("Он полосатый?");
  game.SetPlayerNoWord("кот");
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

// Stores whose links go round, and the answers that walk into the loop.
struct TLoopCase {
  const char* Name;
  const char* Store;
  std::vector<bool> Answers;  // one per question; the last one leads back
  const char* Lesson;         // the store after the lesson that ends the game
};

class LoopGuard : public testing::TestWithParam<TLoopCase> {};

TEST_P(LoopGuard, ALoopedStorePlaysToALessonThatMendsIt) {
  TTempDir dir;
  WriteFileBytes(dir.Store(), StoreFromText(GetParam().Store));
  TWordTree tree(dir.Store());
  TGuessGame game(tree);
  game.InitGame();
  // Answered as given, the walk comes back to a question this game asked: the host names the
  // word and then gives up instead of asking it again.
  for (const bool yes : GetParam().Answers) {
    ASSERT_TRUE(game.WrongGuess());
    game.AskNextQuestion();
    game.AnswerQuestion(yes);
  }
  EXPECT_EQ(game.NextNode(), 0);
  EXPECT_FALSE(game.WrongGuess()) << "the host must give up, not ask again";
  game.SetPlayerWord("лев");
  game.SetPlayerQuestion("У него есть грива?");
  game.SetPlayerNoWord("тигр");
  game.CommitLesson();
  EXPECT_EQ(StoreToText(ReadFileBytes(dir.Store())), StoreToText(StoreFromText(GetParam().Lesson)));
  EXPECT_TRUE(CheckTree(tree.InUse()).empty()) << "the lesson took the place of the loop";

  // The next game on the same answers reaches the lesson's question.
  game.NewGame();
  for (const bool yes : GetParam().Answers) {
    ASSERT_TRUE(game.WrongGuess());
    game.AskNextQuestion();
    game.AnswerQuestion(yes);
  }
  ASSERT_TRUE(game.WrongGuess());
  EXPECT_EQ(game.AskNextQuestion().Utf8(), "У него есть грива?");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, LoopGuard,
    testing::Values(
        TLoopCase{"ALinkToItself",
                  "Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
                  "Он полосатый? | тигр | кот | 1 | 0 | 0\n",
                  {true, true},
                  "Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
                  "Он полосатый? | тигр | кот | 2 | 0 | 0\n"
                  "У него есть грива? | лев | тигр | 0 | 0 | 1\n"},
        TLoopCase{"ALinkBackUpThePath",
                  "Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
                  "Он полосатый? | тигр | кот | 2 | 0 | 0\n"
                  "Он рыжий? | тигр | кот | 0 | 1 | 1\n",
                  {true, true, false},
                  "Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
                  "Он полосатый? | тигр | кот | 2 | 0 | 0\n"
                  "Он рыжий? | тигр | кот | 0 | 3 | 1\n"
                  "У него есть грива? | лев | тигр | 0 | 0 | 2\n"}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(LoopGuardEachGame, AQuestionAskedInAnEarlierGameIsAskedAgain) {
  // Only this game's questions count: a new game walks the same path afresh.
  TMemoryFiles files;
  files.Files["Voprosy.vpr"] = StoreFromText("А? | а | я | 1 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\n");
  TWordTree tree("Voprosy.vpr", files);
  TGuessGame game(tree);
  game.InitGame();
  for (int round = 0; round < 3; ++round) {
    game.NewGame();
    game.AskNextQuestion();
    EXPECT_EQ(game.AnswerQuestion(true).Utf8(), "а");
    ASSERT_TRUE(game.WrongGuess()) << "round " << round;
    EXPECT_EQ(game.AskNextQuestion().Utf8(), "Б?");
  }
}

}  // namespace
