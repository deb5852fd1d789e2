// starter_tree_test.cpp: the starter tree is a sound tree the game could have learnt, with
// 40 to 60 different words, every one of which some game reaches.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/guess_game.h"
#include "engine/starter_tree.h"
#include "engine/text_form.h"
#include "tests/engine/tree_fixture.h"

namespace {

class StarterTree : public testing::Test {
protected:
  void SetUp() override {
    const TImported imported = ImportText(StarterTreeText);
    ASSERT_FALSE(imported.Error) << imported.Error->Line << ": " << imported.Error->Reason;
    Nodes = imported.Nodes;
  }
  std::vector<TWordNode> Nodes;
};

TEST_F(StarterTree, IsASoundTreeTheGameCouldHaveLearnt) {
  EXPECT_TRUE(CheckTree(Nodes).empty());
  ASSERT_FALSE(Nodes.empty());
  EXPECT_EQ(Nodes[0].Parent, -1);
  // Every later node hangs from exactly one earlier node, as lessons are appended.
  for (std::size_t k = 1; k < Nodes.size(); ++k) {
    const TWordNode& parent = Nodes.at(std::size_t(Nodes[k].Parent));
    EXPECT_LT(Nodes[k].Parent, int(k));
    EXPECT_TRUE(parent.YesNext == int(k) || parent.NoNext == int(k)) << k;
  }
}

TEST_F(StarterTree, TextsAreStoredAsWrittenInGoodShape) {
  for (const TWordNode& n : Nodes) {
    const std::string q = n.Question.Utf8();
    EXPECT_TRUE(q.ends_with("?")) << q;
    EXPECT_EQ(q.find("??"), std::string::npos) << q;
    for (const std::string& w : {n.YesWord.Utf8(), n.NoWord.Utf8()}) {
      EXPECT_FALSE(w.empty());
      EXPECT_EQ(w.find('?'), std::string::npos) << "unstorable character in " << w;
    }
  }
}

TEST_F(StarterTree, EveryWordIsNamedInSomeGame) {
  TMemoryFiles files;
  TWordTree tree("Voprosy.vpr", files);
  tree.ReplaceNodes(Nodes);
  TGuessGame game(tree);
  game.InitGame();

  // Plays every sequence of answers, rejecting each guess, and collects what the host names.
  std::set<std::string> named{"ёжик"};
  std::function<void(std::vector<bool>)> play = [&](std::vector<bool> answers) {
    game.NewGame();
    for (const bool yes : answers) {
      ASSERT_TRUE(game.WrongGuess());
      game.AskNextQuestion();
      game.AnswerQuestion(yes);
    }
    named.insert(game.CurrentWord().Utf8());
    if (!game.WrongGuess()) return;
    for (const bool yes : {true, false}) {
      answers.push_back(yes);
      play(answers);
      answers.pop_back();
    }
  };
  play({});

  std::set<std::string> words{"ёжик"};
  for (const TWordNode& n : Nodes) words.insert({n.YesWord.Utf8(), n.NoWord.Utf8()});
  EXPECT_EQ(named, words);
  EXPECT_GE(words.size(), 40u);
  EXPECT_LE(words.size(), 60u);
  EXPECT_EQ(Figures(Nodes).Words, int(words.size()));
}

}  // namespace
