// starter_tree_test.cpp: the starter tree is a sound tree the game could have learnt, with
// 40 to 60 different words, every one of which some game reaches, and every word true of the
// answers a child gives on the way to it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/guess_game.h"
#include "engine/starter_tree.h"
#include "engine/text_form.h"
#include "tests/engine/tree_fixture.h"

namespace {

// Imports the built-in starter text afresh for each test and checks the resulting nodes from
// several sides. The structural tests read the nodes directly, while the reachability test loads
// them into a real game and plays out the answers. The truth test walks the links itself and
// compares each named word with two handwritten tables: QuestionFact turns a question into a short
// fact, and WordFacts says how a word answers it. The fact names must be spelled alike in both
// tables. A changed question or word in the starter text therefore needs its row changed too.
class StarterTree : public testing::Test {
protected:
  void SetUp() override {
    const TImported imported = ImportText(StarterTreeText);
    // A fatal failure here keeps the test body from running, so no test goes on with nodes from a
    // failed import.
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
    // A parent of -1 becomes a huge index, and at() throws on it, so a second root fails the test
    // instead of reading outside the vector.
    const TWordNode& parent = Nodes.at(std::size_t(Nodes[k].Parent));
    // Parents come strictly before their children, so following Parent from any node ends at node
    // 0 and cannot loop.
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
      // Words have no question mark of their own, so one found here stands for a character that
      // was lost.
      EXPECT_EQ(w.find('?'), std::string::npos) << "unstorable character in " << w;
    }
  }
}

TEST_F(StarterTree, EveryWordIsNamedInSomeGame) {
  TMemoryFiles files;
  TWordTree tree("Voprosy.vpr", files);
  // The nodes must be in the tree before InitGame, which chooses the starting node from what the
  // tree holds.
  tree.ReplaceNodes(Nodes);
  TGuessGame game(tree);
  game.InitGame();

  // Plays every sequence of answers, rejecting each guess, and collects what the host names.
  std::set<std::string> named{"ёжик"};
  // The game only moves forward, so each call starts a new game and replays the whole list of
  // answers to reach its place. The std::function type lets the lambda call itself.
  std::function<void(std::vector<bool>)> play = [&](std::vector<bool> answers) {
    game.NewGame();
    for (const bool yes : answers) {
      // Each guess has to be rejected before the next question is asked. The shorter list already
      // got past this point, so a false here means the replay took another way.
      ASSERT_TRUE(game.WrongGuess());
      game.AskNextQuestion();
      game.AnswerQuestion(yes);
    }
    named.insert(game.CurrentWord().Utf8());
    // False means the host has no further question on this branch, so the recursion ends here.
    if (!game.WrongGuess()) return;
    for (const bool yes : {true, false}) {
      answers.push_back(yes);
      play(answers);
      answers.pop_back();
    }
  };
  play({});

  // "ёжик" is guessed before any question and so is added by hand, as in the named set.
  std::set<std::string> words{"ёжик"};
  for (const TWordNode& n : Nodes) words.insert({n.YesWord.Utf8(), n.NoWord.Utf8()});
  EXPECT_EQ(named, words);
  EXPECT_GE(words.size(), 40u);
  EXPECT_LE(words.size(), 60u);
  // The set includes the opening "ёжик", so the figure has to count it as well.
  EXPECT_EQ(Figures(Nodes).Words, int(words.size()));
}

// The fact each question asks about.
const std::map<std::string, std::string> QuestionFact = {
    {"Оно живое и умеет само двигаться?", "животное"},
    {"У него есть крылья?", "крылья"},
    {"Оно растёт на грядке, в саду или в лесу?", "растёт"},
    {"Это птица?", "птица"},
    {"Оно живёт в воде?", "в воде"},
    {"Это можно съесть?", "съедобное"},
    {"Оно умеет плавать?", "плавает"},
    {"Оно плавает по воде?", "плавает"},
    {"Оно делает мёд?", "мёд"},
    {"Оно огромное?", "огромное"},
    {"Его можно держать в квартире?", "дома"},
    {"Оно сладкое?", "сладкое"},
    {"Оно выше папы?", "выше папы"},
    {"На этом ездят или катаются?", "катаются"},
    {"Оно лает?", "лает"},
    {"Оно живёт в нашем лесу?", "наш лес"},
    {"От него плачут, когда его режут?", "плачут"},
    {"Его делают из молока?", "из молока"},
    {"Это игрушка?", "игрушка"},
    {"Оно рыжее?", "рыжее"},
    {"Оно живёт на ферме или в деревне?", "деревня"},
    {"У него четыре колеса?", "четыре колеса"},
    {"Это надевают на себя?", "надевают"},
    {"Оно хрюкает?", "хрюкает"},
    {"Это надевают на ноги?", "на ноги"},
    {"Это видно на небе?", "на небе"},
    {"Оно светит ночью?", "светит ночью"},
};

// What a child of five says of each word, "+" for ДА and "-" for НЕТ, written for the word,
// not read off the tree: plants are alive, but no creature; a mosquito is no bee.
const std::map<std::string, std::string> WordFacts = {
    {"бегемот", "+животное -крылья"},
    {"петух", "+животное +крылья +птица -плавает"},
    {"крокодил", "+животное -крылья"},
    {"ворона", "+животное +крылья +птица -плавает"},
    {"бабочка", "+животное +крылья -птица -мёд"},
    {"утка", "+животное +крылья +птица +плавает"},
    {"воробей", "+животное +крылья +птица -плавает"},
    {"пчела", "+животное +крылья -птица +мёд"},
    {"муха", "+животное +крылья -птица -мёд"},
    {"рыбка", "+животное -крылья +в воде"},
    {"слон", "+животное -крылья -в воде -дома -наш лес"},
    {"кит", "+животное -крылья +в воде +огромное"},
    {"краб", "+животное -крылья +в воде -огромное"},
    {"кошка", "+животное -крылья -в воде +дома -лает"},
    {"медведь", "+животное -крылья -в воде -дома +наш лес"},
    {"собака", "+животное -крылья -в воде +дома +лает"},
    {"хомяк", "+животное -крылья -в воде +дома -лает"},
    {"волк", "+животное -крылья -в воде -дома +наш лес -рыжее"},
    {"жираф", "+животное -крылья -в воде -дома -наш лес -деревня"},
    {"лиса", "+животное -крылья -в воде -дома +наш лес +рыжее"},
    {"заяц", "+животное -крылья -в воде -дома +наш лес -рыжее"},
    {"корова", "+животное -крылья -в воде -дома -наш лес +деревня -хрюкает"},
    {"лев", "+животное -крылья -в воде -дома -наш лес -деревня"},
    {"свинья", "+животное -крылья -в воде -дома -наш лес +деревня +хрюкает"},
    {"лошадь", "+животное -крылья -в воде -дома -наш лес +деревня -хрюкает"},
    {"кастрюля", "-животное -растёт -съедобное -игрушка"},
    {"морковка", "-животное +растёт +съедобное"},
    {"телевизор", "-животное -растёт -съедобное -игрушка"},
    {"яблоко", "-животное +растёт +съедобное +сладкое"},
    {"цветок", "-животное +растёт -съедобное -выше папы"},
    {"арбуз", "-животное +растёт +съедобное +сладкое"},
    {"огурец", "-животное +растёт +съедобное -сладкое -плачут"},
    {"лук", "-животное +растёт +съедобное -сладкое +плачут"},
    {"картошка", "-животное +растёт +съедобное -сладкое -плачут"},
    {"ёлка", "-животное +растёт -съедобное +выше папы"},
    {"трава", "-животное +растёт -съедобное -выше папы"},
    {"торт", "-животное -растёт +съедобное +сладкое"},
    {"самолёт", "-животное -растёт -съедобное -игрушка"},
    {"конфета", "-животное -растёт +съедобное +сладкое"},
    {"суп", "-животное -растёт +съедобное -сладкое -из молока"},
    {"сыр", "-животное -растёт +съедобное -сладкое +из молока"},
    {"хлеб", "-животное -растёт +съедобное -сладкое -из молока"},
    {"велосипед", "-животное -растёт -съедобное +катаются -плавает"},
    {"кукла", "-животное -растёт -съедобное -катаются +игрушка"},
    {"лодка", "-животное -растёт -съедобное +катаются +плавает"},
    {"поезд", "-животное -растёт -съедобное +катаются -плавает -четыре колеса"},
    {"машина", "-животное -растёт -съедобное +катаются -плавает +четыре колеса"},
    {"самокат", "-животное -растёт -съедобное +катаются -плавает -четыре колеса"},
    {"мяч", "-животное -растёт -съедобное -катаются +игрушка"},
    {"ложка", "-животное -растёт -съедобное -катаются -игрушка -надевают -на небе"},
    {"шапка", "-животное -растёт -съедобное -катаются -игрушка +надевают -на ноги"},
    {"стул", "-животное -растёт -съедобное -катаются -игрушка -надевают -на небе"},
    {"сапоги", "-животное -растёт -съедобное -катаются -игрушка +надевают +на ноги"},
    {"варежки", "-животное -растёт -съедобное -катаются -игрушка +надевают -на ноги"},
    {"солнце", "-животное -растёт -съедобное -катаются -игрушка -надевают +на небе -светит ночью"},
    {"чашка", "-животное -растёт -съедобное -катаются -игрушка -надевают -на небе"},
    {"луна", "-животное -растёт -съедобное -катаются -игрушка -надевают +на небе +светит ночью"},
    {"облако", "-животное -растёт -съедобное -катаются -игрушка -надевают +на небе -светит ночью"},
};

// The facts of a word as fact -> answer; keys are several words long, so each "+" or "-"
// starts a new one.
std::map<std::string, bool> Facts(const std::string& text) {
  std::map<std::string, bool> facts;
  std::string key;
  bool yes = false;
  // Stores the key gathered so far under the current sign. Trailing spaces go, but inner ones
  // stay: "+в воде -дома" gives "в воде" true and "дома" false. The empty key before the first
  // sign is dropped.
  const auto flush = [&] {
    while (!key.empty() && key.back() == ' ') key.pop_back();
    if (!key.empty()) facts[key] = yes;
    key.clear();
  };
  for (const char c : text) {
    // Comparing single bytes works for Cyrillic, since no byte of a multi-byte UTF-8 character
    // equals an ASCII sign. A fact name cannot contain a hyphen, because it would start a new key.
    if (c == '+' || c == '-') {
      // The flush comes before the new sign is read, because yes still belongs to the key that
      // just ended.
      flush();
      yes = c == '+';
    } else {
      key += c;
    }
  }
  // No sign follows the last key, so it would be lost without this call.
  flush();
  return facts;
}

TEST_F(StarterTree, EveryWordIsTrueOfEveryAnswerOnItsWay) {
  // Walks the tree from the first question; a word named after an answer must agree with
  // every answer given so far, that one included.
  std::set<std::string> checked;
  // The path is passed by value, so what a deeper call adds does not reach the caller's copy.
  std::function<void(int, std::vector<std::pair<std::string, bool>>)> walk =
      [&](int n, std::vector<std::pair<std::string, bool>> path) {
        const TWordNode& node = Nodes.at(std::size_t(n));
        const auto fact = QuestionFact.find(node.Question.Utf8());
        ASSERT_NE(fact, QuestionFact.end()) << "no fact for «" << node.Question.Utf8() << "»";
        for (const bool yes : {true, false}) {
          path.emplace_back(fact->second, yes);
          const std::string word = (yes ? node.YesWord : node.NoWord).Utf8();
          const auto facts = WordFacts.find(word);
          ASSERT_NE(facts, WordFacts.end()) << "no facts for «" << word << "»";
          const std::map<std::string, bool> known = Facts(facts->second);
          // A word's row must cover the whole path. After ДА to "животное" and НЕТ to "крылья", a
          // row with only "+животное" fails at "крылья": a missing fact is an error, not a НЕТ.
          // Facts beyond the path are allowed. A word named in several places is checked against
          // each path.
          for (const auto& [key, answer] : path) {
            const auto said = known.find(key);
            ASSERT_NE(said, known.end()) << word << ": what of «" << key << "»?";
            EXPECT_EQ(said->second, answer) << word << " under «" << key << "» "
                                            << (answer ? "Д А" : "Н Е Т");
          }
          checked.insert(word);
          // Link 0 means no further question. It cannot be mistaken for a child, since node 0 is
          // the root.
          if (const int next = yes ? node.YesNext : node.NoNext) walk(next, path);
          // Takes the ДА answer off again before the same question is tried with НЕТ.
          path.pop_back();
        }
      };
  walk(0, {});

  std::set<std::string> listed;
  for (const auto& [word, facts] : WordFacts) listed.insert(word);
  // The comparison works both ways, so a row left behind by a removed word fails too. "ёжик" has
  // no row because it is named before the first question, outside this walk.
  EXPECT_EQ(checked, listed) << "every word of the table is in the tree, and no other";
  // The two facts a first-grade lesson insists on.
  EXPECT_EQ(Facts(WordFacts.at("огурец")), (std::map<std::string, bool>{
                                               {"животное", false}, {"растёт", true},
                                               {"съедобное", true}, {"сладкое", false},
                                               {"плачут", false}}));
}

// How a child answers a question as it is worded, for a word the question may meet on its way:
// where two children answer apart (a village child and a city child), the question is no good
// for that word. Rows of wordings the tree no longer asks say why they went.
struct TLiteralAnswer {
  const char* Child;  // "" for every child
  const char* Word;
  const char* Question;
  bool Yes;
};

const TLiteralAnswer LiteralAnswers[] = {
    // A fish, a butterfly, a crab are creatures, but neither beast nor bird.
    {"", "рыбка", "Оно живое, как зверь или птица?", false},
    {"", "бабочка", "Оно живое, как зверь или птица?", false},
    {"", "краб", "Оно живое, как зверь или птица?", false},
    {"", "рыбка", "Оно живое и умеет само двигаться?", true},
    {"", "бабочка", "Оно живое и умеет само двигаться?", true},
    {"", "пчела", "Оно живое и умеет само двигаться?", true},
    {"", "краб", "Оно живое и умеет само двигаться?", true},
    {"", "кит", "Оно живое и умеет само двигаться?", true},
    {"", "ёлка", "Оно живое и умеет само двигаться?", false},
    {"", "машина", "Оно живое и умеет само двигаться?", false},
    // A cucumber grows on a грядка: neither in the ground nor on a tree.
    {"", "огурец", "Оно растёт в земле или на дереве?", false},
    {"", "арбуз", "Оно растёт в земле или на дереве?", false},
    {"", "огурец", "Оно растёт на грядке, в саду или в лесу?", true},
    {"", "арбуз", "Оно растёт на грядке, в саду или в лесу?", true},
    {"", "яблоко", "Оно растёт на грядке, в саду или в лесу?", true},
    {"", "ёлка", "Оно растёт на грядке, в саду или в лесу?", true},
    // In a village the cow lives at home, with the family; in a city nobody keeps one.
    {"village", "корова", "Оно живёт дома, вместе с людьми?", true},
    {"city", "корова", "Оно живёт дома, вместе с людьми?", false},
    {"village", "корова", "Его можно держать в квартире?", false},
    {"city", "корова", "Его можно держать в квартире?", false},
    {"village", "собака", "Его можно держать в квартире?", true},
    {"city", "собака", "Его можно держать в квартире?", true},
    // Not every child has a grandmother in a village.
    {"village", "корова", "Оно живёт в деревне у бабушки?", true},
    {"city", "корова", "Оно живёт в деревне у бабушки?", false},
    {"village", "корова", "Оно живёт на ферме или в деревне?", true},
    {"city", "корова", "Оно живёт на ферме или в деревне?", true},
    {"city", "лев", "Оно живёт на ферме или в деревне?", false},
    // One goes by train; one does not «кататься» on it.
    {"", "поезд", "На этом катаются?", false},
    {"", "поезд", "На этом ездят или катаются?", true},
    {"", "лодка", "На этом ездят или катаются?", true},
};

TEST_F(StarterTree, EveryQuestionReadsAsAChildAnswersItForTheWordsBelow) {
  // The questions and answers on the way to each word the host may name.
  std::map<std::string, std::vector<std::pair<std::string, bool>>> ways;
  std::function<void(int, std::vector<std::pair<std::string, bool>>)> walk =
      [&](int n, std::vector<std::pair<std::string, bool>> path) {
        const TWordNode& node = Nodes.at(std::size_t(n));
        for (const bool yes : {true, false}) {
          path.emplace_back(node.Question.Utf8(), yes);
          ways[(yes ? node.YesWord : node.NoWord).Utf8()] = path;
          if (const int next = yes ? node.YesNext : node.NoNext) walk(next, path);
          path.pop_back();
        }
      };
  walk(0, {});

  std::set<std::string> met;
  for (const TLiteralAnswer& a : LiteralAnswers) {
    const auto way = ways.find(a.Word);
    ASSERT_NE(way, ways.end()) << a.Word << " is no word of the tree";
    for (const auto& [question, yes] : way->second) {
      if (question != a.Question) continue;
      met.insert(a.Word);
      EXPECT_EQ(yes, a.Yes) << (*a.Child ? a.Child : "every") << " child, " << a.Word << ": «"
                            << question << "» " << (a.Yes ? "Д А" : "Н Е Т");
    }
  }
  // Every word of the table meets one of its questions in the tree as it stands.
  std::set<std::string> words;
  for (const TLiteralAnswer& a : LiteralAnswers) words.insert(a.Word);
  EXPECT_EQ(met, words);
}

TEST_F(StarterTree, PlantsHaveABranchOfTheirOwn) {
  // The first question parts creatures from the rest, and its НЕТ side parts what grows from
  // things, so a child thinking of a flower never lands among animals or pots.
  const TWordNode& root = Nodes.at(0);
  // If the root had no НЕТ link, index 0 would give the root again, and its fact "животное" would
  // fail the last check.
  const TWordNode& notCreature = Nodes.at(std::size_t(root.NoNext));
  EXPECT_EQ(QuestionFact.at(root.Question.Utf8()), "животное");
  // The check goes by fact, not by wording, so a question can be rephrased as long as its
  // QuestionFact row follows.
  EXPECT_EQ(QuestionFact.at(notCreature.Question.Utf8()), "растёт");
}

}  // namespace
