// tree_tools_test.cpp: the listing as the host walks the tree, records no path reaches, the
// check, editing with cut and unstorable marks, and forgetting with renumbering.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/guess_game.h"
#include "engine/tree_tools.h"
#include "tests/engine/tree_fixture.h"

namespace {

// The rows run depth first, ДА before НЕТ: nodes 0, 1, 3, then 2, 4. Each question stands two
// spaces deeper than the guess it follows, and the words for its two answers two spaces deeper
// again, so the indent shows how far into a game a row comes up. Five nodes give 1 + 3 * 5 = 16
// rows.
TEST(WalkTree, ListsTheTreeAsTheHostWalksIt) {
  const auto nodes = NodesFromText(FiveNodes);
  EXPECT_EQ(ListingText(nodes),
            "ёжик\n"
            "  Он мяукает?\n"
            "    Д А → кот\n"
            "      Он полосатый?\n"
            "        Д А → тигр\n"
            "          Он рычит?\n"
            "            Д А → лев\n"
            "            Н Е Т → тигр\n"
            "        Н Е Т → кот\n"
            "    Н Е Т → ёжик\n"
            "      Он летает?\n"
            "        Д А → орёл\n"
            "        Н Е Т → ёжик\n"
            "          Он плавает?\n"
            "            Д А → рыба\n"
            "            Н Е Т → ёжик\n");
}

// With no records the game still makes its opening guess, so one word and a longest game of one
// guess are counted beside zero questions.
TEST(WalkTree, AnEmptyTreeIsTheFirstGuessAlone) {
  EXPECT_EQ(ListingText({}), "ёжик\n");
  const TTreeFigures f = Figures({});
  EXPECT_EQ(f.Questions, 0);
  EXPECT_EQ(f.Words, 1);
  EXPECT_EQ(f.LongestGame, 1);
  EXPECT_EQ(f.MostQuestions, 0);
}

// Record 1 is its own ДА target, and record 3 is wanted by both 1 and 2. The walk must still end,
// and each of the four questions gets its full row once.
TEST(WalkTree, ListsEveryRecordOnceWhateverTheLinksOfADamagedFile) {
  // 1 leads back to the root's branch (a loop), 2 shares 1's target, 3 links out of range.
  const auto nodes = NodesFromText(R"(
    А? | а | я | 1 | 2 | -1
    Б? | б | ю |  1 | 3 | 0
    В? | в | э |  3 | 9999 | 0
    Г? | г | ы |  -4 | 0 | 2
  )");
  // The second arrival at a record prints a ↻ row with its number and text and goes no deeper,
  // which is what ends the loop. Record 3 is expanded under 1, because that branch is walked
  // before 2. The links 9999 and -4 add no row at all, just like 0.
  EXPECT_EQ(ListingText(nodes),
            "ёжик\n"
            "  А?\n"
            "    Д А → а\n"
            "      Б?\n"
            "        Д А → б\n"
            "          ↻ снова вопрос 1: Б?\n"
            "        Н Е Т → ю\n"
            "          Г?\n"
            "            Д А → г\n"
            "            Н Е Т → ы\n"
            "    Н Е Т → я\n"
            "      В?\n"
            "        Д А → в\n"
            "          ↻ снова вопрос 3: Г?\n"
            "        Н Е Т → э\n");
}

// The chain is as deep as the table is long, so a walk that called itself for each level would
// need a stack frame per record.
TEST(WalkTree, ADeepChainOfAFullTableIsListedWithoutRecursion) {
  std::vector<TWordNode> nodes(TWordTree::MaxNodes);
  // Stopping at i + 1 < MaxNodes leaves the last node without a link past the table's end.
  for (int i = 0; i + 1 < TWordTree::MaxNodes; ++i) nodes[i].NoNext = i + 1;
  const auto rows = WalkTree(nodes);
  // One row for the first guess, then three for each node: its question and the words of its two
  // answers.
  EXPECT_EQ(rows.size(), 1u + 3u * TWordTree::MaxNodes);
  EXPECT_EQ(Figures(nodes).MostQuestions, TWordTree::MaxNodes);
}

// The longest path asks three questions (0, 1, 3 or 0, 2, 4). Each answer brings one more guess
// after the opening ёжик, hence 3 + 1 = 4 guesses. A word that stands in several records, such as
// кот or ёжик, counts once.
TEST(Figures, CountQuestionsDifferentWordsAndTheLongestGame) {
  const TTreeFigures f = Figures(NodesFromText(FiveNodes));
  EXPECT_EQ(f.Questions, 5);
  EXPECT_EQ(f.Words, 6);  // ёжик кот тигр орёл лев рыба
  EXPECT_EQ(f.MostQuestions, 3);
  EXPECT_EQ(f.LongestGame, 4);
  EXPECT_EQ(f.Unreachable, 0);
  EXPECT_EQ(FiguresText(f),
            "5 вопросов, 6 разных слов, самая длинная игра: 4 догадки, в ней 3 вопроса.");
}

// In Russian the last two digits decide first: 11 to 14 take the third form, so 11 and 112 do not
// follow their last digit. Otherwise a final 1 takes the first form (21, 1001) and a final 2 to 4
// the second.
TEST(Figures, RussianCountsTakeTheRightForm) {
  EXPECT_EQ(CountText(1, "вопрос", "вопроса", "вопросов"), "1 вопрос");
  EXPECT_EQ(CountText(3, "вопрос", "вопроса", "вопросов"), "3 вопроса");
  EXPECT_EQ(CountText(11, "вопрос", "вопроса", "вопросов"), "11 вопросов");
  EXPECT_EQ(CountText(21, "вопрос", "вопроса", "вопросов"), "21 вопрос");
  EXPECT_EQ(CountText(112, "вопрос", "вопроса", "вопросов"), "112 вопросов");
  EXPECT_EQ(CountText(1001, "вопрос", "вопроса", "вопросов"), "1001 вопрос");
}

// Unreachable holds record numbers in ascending order, since the test compares the whole vector
// with the result.
struct TUnreachableCase {
  const char* Name;
  const char* Tree;
  std::vector<int> Unreachable;
};

class Unreachable : public testing::TestWithParam<TUnreachableCase> {};

// Three views of one table must agree: the list of unreachable records, their count in the
// figures, and the question rows of the listing.
TEST_P(Unreachable, AreTheRecordsNoPathReaches) {
  const auto nodes = NodesFromText(GetParam().Tree);
  EXPECT_EQ(UnreachableNodes(nodes), GetParam().Unreachable);
  EXPECT_EQ(Figures(nodes).Unreachable, int(GetParam().Unreachable.size()));
  // The listing shows exactly the others.
  std::vector<bool> listed(nodes.size(), false);
  // Just the question rows mark a record as listed; the rows for guesses are passed over.
  for (const TTreeRow& row : WalkTree(nodes)) {
    if (row.Kind == TRowKind::Question) listed[row.Node] = true;
  }
  for (const int n : GetParam().Unreachable) EXPECT_FALSE(listed[n]) << n;
}

// What counts is the links followed from record 0, not the Parent field. In LinkToTheRootIsNoLink
// record 2 names 1 as its parent, yet both links of 1 are 0, which means "no link", so 2 is
// unreachable. A record that is linked from an unreachable one is unreachable too, which is why
// the third case lists both 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Trees, Unreachable,
    testing::Values(
        TUnreachableCase{"SoundTree", FiveNodes, {}},
        TUnreachableCase{"NoLinkToTheLastRecord", "А? | а | я | 0 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\n", {1}},
        TUnreachableCase{"OnlyThroughAnUnreachableRecord",
                         "А? | а | я | 0 | 0 | -1\nБ? | б | ю | 2 | 0 | 0\nВ? | в | э | 0 | 0 | 1\n", {1, 2}},
        TUnreachableCase{"LinkOutOfRangeLeadsNowhere",
                         "А? | а | я | 7 | -1 | -1\nБ? | б | ю | 0 | 0 | 0\n", {1}},
        TUnreachableCase{"LinkToTheRootIsNoLink",
                         "А? | а | я | 1 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\nВ? | в | э | 0 | 0 | 1\n", {2}}),
    [](const auto& c) { return std::string(c.param.Name); });

// Holds decoded nodes instead of fixture lines, so that a case can alter a length byte with
// WithLength before the check sees it.
struct TCheckCase {
  const char* Name;
  std::vector<TWordNode> Nodes;
  std::vector<std::string> Problems;  // "node: text"
};

// Field 0 is the question, 1 the ДА word, anything else the НЕТ word. The vector comes by value,
// so calls can be nested to damage several fields. Just the length byte changes, the text bytes
// stay. Lengths must fit in a byte: 256 would wrap to 0.
std::vector<TWordNode> WithLength(std::vector<TWordNode> nodes, int node, int field, int length) {
  auto& n = nodes[node];
  (field == 0 ? n.Question.Length : field == 1 ? n.YesWord.Length : n.NoWord.Length) =
      static_cast<std::uint8_t>(length);
  return nodes;
}

class CheckTree : public testing::TestWithParam<TCheckCase> {};

// The leading :: is needed here and in the suites below whose fixture class shares its name with
// the engine function: without it the name would mean the class. Comparing whole vectors also pins
// the order of the problems.
TEST_P(CheckTree, ListsWhatTheGameCouldNotHaveWritten) {
  std::vector<std::string> found;
  for (const TTreeProblem& p : ::CheckTree(GetParam().Nodes)) {
    found.push_back(std::to_string(p.Node) + ": " + p.Text);
  }
  EXPECT_EQ(found, GetParam().Problems);
}

// In LoopBack record 1 is the target of the root's ДА and of its own ДА, which makes the two
// places in the message. A link of 0 is never reported, and an empty table has no problems. Where
// several things are wrong with one record, ДА comes before НЕТ and the question before the words.
INSTANTIATE_TEST_SUITE_P(
    Trees, CheckTree,
    testing::Values(
        TCheckCase{"SoundTree", NodesFromText(FiveNodes), {}},
        TCheckCase{"EmptyTable", {}, {}},
        TCheckCase{"LinksOutOfRange",
                   NodesFromText("А? | а | я | 5 | -2 | -1\n"),
                   {"0: ссылка Д А ведёт за пределы таблицы: 5",
                    "0: ссылка Н Е Т ведёт за пределы таблицы: -2"}},
        TCheckCase{"LoopBack",
                   NodesFromText("А? | а | я | 1 | 0 | -1\nБ? | б | ю | 1 | 0 | 0\n"),
                   {"1: к записи ведут ссылки из 2 мест"}},
        TCheckCase{"Unreachable",
                   NodesFromText("А? | а | я | 0 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\n"),
                   {"1: до записи не доходит ни один путь"}},
        TCheckCase{"LengthsAboveTheirMaximum",
                   WithLength(WithLength(NodesFromText("А? | а | я | 0 | 0 | -1\n"), 0, 0, 41), 0, 2,
                              200),
                   {"0: вопрос: длина 41 больше 40", "0: слово Н Е Т: длина 200 больше 20"}}),
    [](const auto& c) { return std::string(c.param.Name); });

// Max, Cut and Unstorable count characters, not UTF-8 bytes. Pieces lists the expected parts of
// the typed text from left to right.
struct TPreviewCase {
  const char* Name;
  const char* Typed;
  std::size_t Max;
  std::vector<std::pair<std::string, TPieceMark>> Pieces;
  int Cut;
  int Unstorable;
};

class PreviewText : public testing::TestWithParam<TPreviewCase> {};

// The preview is checked twice: piece by piece against the case, then against what the game's
// string type really stores.
TEST_P(PreviewText, MarksTheCutAndTheUnstorableAndStoresAsTheGameDoes) {
  const TPreviewCase& c = GetParam();
  const TEditPreview preview = ::PreviewText(c.Typed, c.Max);
  std::vector<std::pair<std::string, TPieceMark>> pieces;
  for (const TTextPiece& p : preview.Pieces) pieces.emplace_back(p.Utf8, p.Mark);
  EXPECT_EQ(pieces, c.Pieces);
  EXPECT_EQ(preview.CutCharacters, c.Cut);
  EXPECT_EQ(preview.UnstorableCharacters, c.Unstorable);
  // What the preview promises is what the game's own rule stores.
  TShortString<40> stored;
  stored.AssignUtf8(c.Typed);
  // The string type has a fixed room of 40, so a shorter field is imitated by taking the first Max
  // bytes. That works because the stored form has one byte per character, and it needs Max to be
  // at most 40.
  EXPECT_EQ(preview.Stored, std::string(stored.View()).substr(0, c.Max));
}

constexpr auto Kept = TPieceMark::Kept;
constexpr auto Bad = TPieceMark::Unstorable;
constexpr auto Cut = TPieceMark::Cut;

// The 22 characters of бегемотик-крокодильчик against a limit of 20 leave two to cut. Neighbouring
// storable characters share a piece, while each unstorable one stands alone. Past the limit, being
// cut takes precedence: the cat after абв counts as one cut and no unstorable character. A stray
// byte such as \xFF is shown as typed in its piece.
INSTANTIATE_TEST_SUITE_P(
    Texts, PreviewText,
    testing::Values(
        TPreviewCase{"FitsAsTyped", "ёжик", 20, {{"ёжик", Kept}}, 0, 0},
        TPreviewCase{"Empty", "", 20, {}, 0, 0},
        TPreviewCase{"CutAfterTwentyCharacters", "бегемотик-крокодильчик", 20,
                     {{"бегемотик-крокодильч", Kept}, {"ик", Cut}}, 2, 0},
        TPreviewCase{"UnstorableCharactersBecomeQuestionMarks", "кот 🐱 и ₴", 20,
                     {{"кот ", Kept}, {"🐱", Bad}, {" и ", Kept}, {"₴", Bad}}, 0, 2},
        TPreviewCase{"EachUnstorableCharacterIsAPieceOfItsOwn", "🐱🐶", 20,
                     {{"🐱", Bad}, {"🐶", Bad}}, 0, 2},
        TPreviewCase{"ATypedQuestionMarkIsStorable", "Кто?", 40, {{"Кто?", Kept}}, 0, 0},
        TPreviewCase{"MalformedUtf8CountsAsOneUnstorableCharacter", "а\xFF" "б", 20,
                     {{"а", Kept}, {"\xFF", Bad}, {"б", Kept}}, 0, 1},
        TPreviewCase{"AnUnstorableCharacterPastTheEndIsCut", "абв🐱", 3, {{"абв", Kept}, {"🐱", Cut}},
                     1, 0}),
    [](const auto& c) { return std::string(c.param.Name); });

// The new ДА word keeps its first 20 characters, up to and including the third hyphen, and the dog
// in the question is stored as a question mark.
TEST(WithText, ChangesOneTextOfOneNodeByTheGamesRule) {
  const auto nodes = NodesFromText(FiveNodes);
  const auto edited = WithText(nodes, 3, TTextField::YesWord, "львёнок-царь-зверей-саванны");
  EXPECT_EQ(edited[3].YesWord.Utf8(), "львёнок-царь-зверей-");
  // Copying just the edited word into a fresh table and comparing the two whole tables catches a
  // change to any other node or text.
  auto expected = nodes;
  expected[3].YesWord = edited[3].YesWord;
  EXPECT_EQ(edited, expected) << "nothing else changes";
  EXPECT_EQ(WithText(nodes, 0, TTextField::Question, "Он гавкает? 🐶")[0].Question.Utf8(),
            "Он гавкает? ?");
  EXPECT_EQ(WithText(nodes, 2, TTextField::NoWord, "")[2].NoWord.Length, 0);
}

// Gone uses the record numbers from before the removal; the links and parents in After use the new
// ones.
struct TForgetCase {
  const char* Name;
  const char* Tree;
  int Node;
  std::vector<int> Gone;
  const char* After;
};

class Forget : public testing::TestWithParam<TForgetCase> {};

// ForgetSet tells which records would go, and Forget returns the table without them. Both are run
// on the same input, so a disagreement between them shows up here.
TEST_P(Forget, RemovesTheLessonAndAllBelowItAndRenumbers) {
  const auto nodes = NodesFromText(GetParam().Tree);
  EXPECT_EQ(ForgetSet(nodes, GetParam().Node), GetParam().Gone);
  const auto after = ::Forget(nodes, GetParam().Node);
  EXPECT_EQ(NodesToText(after), NodesToText(NodesFromText(GetParam().After)));
}

// Records that stay close up in order, and links and parents follow. Forgetting 3 in FiveNodes
// turns the ДА of node 1 into 0 and moves old 4 to 3, so the НЕТ of node 2 changes from 4 to 3. In
// the damaged case 3 becomes 1 and its link to itself follows, while the link 9999 and the parent
// 2, whose record is gone, keep their numbers.
INSTANTIATE_TEST_SUITE_P(
    Trees, Forget,
    testing::Values(
        TForgetCase{"Leaf", FiveNodes, 3, {3}, R"(
          Он мяукает?   | кот  | ёжик | 1 | 2 | -1
          Он полосатый? | тигр | кот  |  0 | 0 | 0
          Он летает?    | орёл | ёжик |  0 | 3 | 0
          Он плавает?   | рыба | ёжик |  0 | 0 | 2
        )"},
        TForgetCase{"InnerNodeTakesItsBranchesWithIt", FiveNodes, 1, {1, 3}, R"(
          Он мяукает?   | кот  | ёжик | 0 | 1 | -1
          Он летает?    | орёл | ёжик |  0 | 2 | 0
          Он плавает?   | рыба | ёжик |  0 | 0 | 1
        )"},
        TForgetCase{"RootTakesTheWholeTree", FiveNodes, 0, {0, 1, 2, 3, 4}, ""},
        TForgetCase{"ParentsMinusOneAndZeroStay", R"(
          А? | а | я | 1 | 2 | -1
          Б? | б | ю | 0 | 0 | -1
          В? | в | э |  0 | 3 | 0
          Г? | г | ы |  0 | 0 | 2
        )", 1, {1}, R"(
          А? | а | я | 0 | 1 | -1
          В? | в | э |  0 | 2 | 0
          Г? | г | ы |  0 | 0 | 1
        )"},
        TForgetCase{"DamagedLinksAndUnreachableRecordsStay", R"(
          А? | а | я | 1 | 9999 | -1
          Б? | б | ю |  2 | -3 | 0
          В? | в | э |  0 | 0 | 1
          Г? | г | ы |  3 | 0 | 2
        )", 1, {1, 2}, R"(
          А? | а | я | 0 | 9999 | -1
          Г? | г | ы |  1 | 0 | 2
        )"}),
    [](const auto& c) { return std::string(c.param.Name); });

// Plays a real game on the shortened table, since the right links alone would not prove that the
// game stops where the branch was removed.
TEST(Forget, LeavesATreeTheGamePlaysOn) {
  // After forgetting "Он полосатый?" the host gives up after кот, where it asked before.
  TMemoryFiles files;
  // The tree is declared after the file store it is given, so it is destroyed first.
  TWordTree tree("Voprosy.vpr", files);
  tree.ReplaceNodes(::Forget(NodesFromText(FiveNodes), 1));
  TGuessGame game(tree);
  game.NewGame();
  // An assertion that stops the test, as the next calls need a question to ask. The second
  // WrongGuess returns false because the root's ДА link is now 0.
  ASSERT_TRUE(game.WrongGuess());
  EXPECT_EQ(game.AskNextQuestion().Utf8(), "Он мяукает?");
  EXPECT_EQ(game.AnswerQuestion(true).Utf8(), "кот");
  EXPECT_FALSE(game.WrongGuess());
  EXPECT_TRUE(::CheckTree(tree.InUse()).empty());
}

// A question is found again in the table as another program left it: by the answers that lead
// to it and its text, whatever its number now; a record no path reaches by its contents.
TEST(NodePlace, FindsTheSameQuestionInTheTableReadAnew) {
  const std::vector<TWordNode> before = NodesFromText(FiveNodes);
  // The place is taken from the old table and then looked up in each of the others, so it must not
  // depend on the number 3.
  const TNodePlace lion = PlaceOf(before, 3);  // ДА, ДА: "Он рычит?"
  EXPECT_TRUE(lion.Reachable);
  EXPECT_EQ(lion.Branches, (std::vector<bool>{true, true}));

  struct TCase {
    const char* Name;
    const char* Table;
    int Found;
  };
  // In the renumbered table the answers ДА, ДА end at record 2, whose text still matches. When the
  // text differs, or a link on the way is missing, the result is -1 and not the nearest record.
  const TCase cases[] = {
      {"the same table", FiveNodes, 3},
      {"renumbered by a forget elsewhere", R"(
         Он мяукает?   | кот  | ёжик | 1 | 0 | -1
         Он полосатый? | тигр | кот  |  2 | 0 | 0
         Он рычит?     | лев  | тигр |  0 | 0 | 1
       )", 2},
      {"its text changed", R"(
         Он мяукает?   | кот  | ёжик | 1 | 0 | -1
         Он полосатый? | тигр | кот  |  2 | 0 | 0
         Он мурлычет?  | лев  | тигр |  0 | 0 | 1
       )", -1},
      {"the branch above it gone", "Он мяукает? | кот | ёжик | 0 | 0 | -1\n", -1},
      {"the lesson it was learnt in forgotten", R"(
         Он мяукает?   | кот  | ёжик | 1 | 0 | -1
         Он полосатый? | тигр | кот  |  0 | 0 | 0
       )", -1},
      {"an empty table", "", -1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(FindPlace(NodesFromText(c.Table), lion), c.Found) << c.Name;
  }

  // Record 1 has no link to it, so no answers can describe its place. In the second table the same
  // contents stand at index 2, and that is what must be found, not the old number 1.
  const std::vector<TWordNode> apart = NodesFromText("А? | а | я | 0 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\n");
  const TNodePlace lost = PlaceOf(apart, 1);
  EXPECT_FALSE(lost.Reachable);
  EXPECT_EQ(FindPlace(NodesFromText("В? | в | э | 0 | 0 | -1\nА? | а | я | 0 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\n"),
                      lost),
            2);
  // Asking for the place of a number outside the table is allowed; the place that comes back
  // matches nothing.
  EXPECT_EQ(FindPlace(apart, PlaceOf(apart, 7)), -1) << "no record is found for none";
}

}  // namespace
