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

TEST(WalkTree, ListsTheTreeAsTheHostWalksIt) {
  const auto nodes = NodesFromText(FiveNodes);
  EXPECT_EQ(ListingText(nodes),
            "ёжик\n"
            "  Он мяукает?\n"
            "    да → кот\n"
            "      Он полосатый?\n"
            "        да → тигр\n"
            "          Он рычит?\n"
            "            да → лев\n"
            "            нет → тигр\n"
            "        нет → кот\n"
            "    нет → ёжик\n"
            "      Он летает?\n"
            "        да → орёл\n"
            "        нет → ёжик\n"
            "          Он плавает?\n"
            "            да → рыба\n"
            "            нет → ёжик\n");
}

TEST(WalkTree, AnEmptyTreeIsTheFirstGuessAlone) {
  EXPECT_EQ(ListingText({}), "ёжик\n");
  const TTreeFigures f = Figures({});
  EXPECT_EQ(f.Questions, 0);
  EXPECT_EQ(f.Words, 1);
  EXPECT_EQ(f.LongestGame, 1);
  EXPECT_EQ(f.MostQuestions, 0);
  // Not "1 разное слово, самая длинная игра: 1 догадка": there is no game to count yet.
  EXPECT_EQ(FiguresText(f), "Вопросов пока нет: Кубырка назовёт «ёжика» и сдастся.");
}

TEST(WalkTree, ControlBytesOfADamagedRecordShowAsDots) {
  std::vector<TWordNode> nodes(2);
  nodes[0].Question.Assign(std::string_view("\xCA\xEE\0\x01\x98?\x7F", 7));  // "Ко", NUL, 01, 98, "?", DEL
  nodes[0].YesWord.Assign(std::string_view("\x1F", 1));
  nodes[0].NoWord.Assign("\xEA\xEE\xF2\t");  // "кот" and a tab
  nodes[1].Question.Assign(std::string_view("\0", 1));
  EXPECT_EQ(ListingText(nodes),
            "ёжик\n"
            "  Ко···?·\n"
            "    да → ·\n"
            "    нет → кот·\n");
  EXPECT_EQ(RecordText(nodes, 1), "1: · | да →  | нет →  | дальше 0 и 0");
}

TEST(WalkTree, ListsEveryRecordOnceWhateverTheLinksOfADamagedFile) {
  // 1 leads back to the root's branch (a loop), 2 shares 1's target, 3 links out of range.
  const auto nodes = NodesFromText(R"(
    А? | а | я | 1 | 2 | -1
    Б? | б | ю |  1 | 3 | 0
    В? | в | э |  3 | 9999 | 0
    Г? | г | ы |  -4 | 0 | 2
  )");
  EXPECT_EQ(ListingText(nodes),
            "ёжик\n"
            "  А?\n"
            "    да → а\n"
            "      Б?\n"
            "        да → б\n"
            "          ↻ снова вопрос «Б?»\n"
            "        нет → ю\n"
            "          Г?\n"
            "            да → г\n"
            "            нет → ы\n"
            "    нет → я\n"
            "      В?\n"
            "        да → в\n"
            "          ↻ снова вопрос «Г?»\n"
            "        нет → э\n");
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

// Blank lessons (an OK pressed on an empty box) were counted as sound words.
TEST(Figures, CountTheTextsWithoutALetter) {
  const TTreeFigures f = Figures(NodesFromText("А? | | я | 1 | 0 | -1\n | б | ... | 0 | 0 | 0\n"));
  EXPECT_EQ(f.Blank, 3);
  EXPECT_EQ(Figures(NodesFromText(FiveNodes)).Blank, 0);
  EXPECT_TRUE(StoresALetter("  кот ", 20));
  EXPECT_FALSE(StoresALetter(" ... 12 ", 20));
  EXPECT_FALSE(StoresALetter("12345678901234567890кот", 20)) << "the letters are cut off";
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

TEST(Figures, TheLineAgreesWithItsNumbersInEveryForm) {
  struct TCase {
    TTreeFigures Figures;
    const char* Text;
  };
  const TCase cases[] = {
      {{1, 1, 2, 1, 0}, "1 вопрос, 1 слово, самая длинная игра: 2 догадки, в ней 1 вопрос."},
      {{1, 2, 2, 1, 0}, "1 вопрос, 2 разных слова, самая длинная игра: 2 догадки, в ней 1 вопрос."},
      {{21, 21, 5, 4, 0},
       "21 вопрос, 21 разное слово, самая длинная игра: 5 догадок, в ней 4 вопроса."},
      {{14, 11, 22, 21, 2}, "14 вопросов, 11 разных слов, самая длинная игра: 22 догадки, в ней "
                            "21 вопрос. Недоступных записей: 2."},
      {{2, 3, 3, 2, 0, 2}, "2 вопроса, 3 разных слова, самая длинная игра: 3 догадки, в ней "
                           "2 вопроса. Без единой буквы: 2 вопроса или слова, их нужно "
                           "исправить или забыть."},
  };
  for (const TCase& c : cases) EXPECT_EQ(FiguresText(c.Figures), c.Text);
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

INSTANTIATE_TEST_SUITE_P(
    Trees, CheckTree,
    testing::Values(
        TCheckCase{"SoundTree", NodesFromText(FiveNodes), {}},
        TCheckCase{"EmptyTable", {}, {}},
        TCheckCase{"LinksOutOfRange",
                   NodesFromText("А? | а | я | 5 | -2 | -1\n"),
                   {"0: ссылка Д А ведёт за пределы таблицы: 5",
                    "0: ссылка Н Е Т ведёт за пределы таблицы: -2"}},
        TCheckCase{"LinkToItself",
                   NodesFromText("А? | а | я | 1 | 0 | -1\nБ? | б | ю | 1 | 0 | 0\n"),
                   {"1: ссылка Д А ведёт на саму эту запись: игра спрашивала бы это без конца"}},
        TCheckCase{"LoopBackUpThePath",
                   NodesFromText("А? | а | я | 1 | 0 | -1\nБ? | б | ю | 0 | 2 | 0\nВ? | в | э | 1 | 0 | 1\n"),
                   {"2: ссылка Д А ведёт назад, на запись 1: игра спрашивала бы это без конца"}},
        // A record linked from two places is reported at the link the walk meets second.
        TCheckCase{"ReachedTwice",
                   NodesFromText("А? | а | я | 1 | 2 | -1\nБ? | б | ю | 3 | 0 | 0\nВ? | в | э | 0 | 3 | 0\n"
                                 "Г? | г | ы | 0 | 0 | 1\n"),
                   {"2: ссылка Н Е Т ведёт на запись 3, а к ней уже ведёт ссылка из записи 1: "
                    "урок под ней появился бы в двух местах"}},
        TCheckCase{"BothBranchesToOneRecord",
                   NodesFromText("А? | а | я | 1 | 1 | -1\nБ? | б | ю | 0 | 0 | 0\n"),
                   {"0: ссылки Д А и Н Е Т ведут на одну запись 1: урок под ней появился бы в "
                    "двух местах"}},
        // Records that only each other reach: the walk from the first never gets there.
        TCheckCase{"ALoopNoPathReaches",
                   NodesFromText("А? | а | я | 0 | 0 | -1\nБ? | б | ю | 2 | 0 | 0\nВ? | в | э | 1 | 0 | 1\n"),
                   {"1: до записи не доходит ни один путь", "2: до записи не доходит ни один путь"}},
        TCheckCase{"EveryFaultOfOneRecordInOrder",
                   WithLength(NodesFromText("А? | а | я | 1 | 0 | -1\nБ? | б | ю | 9 | 1 | 0\n"), 1, 1,
                              30),
                   {"1: слово Д А: длина 30 больше 20",
                    "1: ссылка Д А ведёт за пределы таблицы: 9",
                    "1: ссылка Н Е Т ведёт на саму эту запись: игра спрашивала бы это без конца"}},
        // A child's OK on an empty box, or on spaces only, taught such lessons.
        TCheckCase{"TextsWithoutALetter",
                   NodesFromText("А? | | я | 1 | 0 | -1\n | ... | 12 | 0 | 0 | 0\n"),
                   {"0: слово Д А: нет ни одной буквы", "1: вопрос: нет ни одной буквы",
                    "1: слово Д А: нет ни одной буквы («...»)",
                    "1: слово Н Е Т: нет ни одной буквы («12»)"}},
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

struct TForgetWordCase {
  const char* Name;
  const char* Tree;
  int Node;
  bool Yes;
  const char* After;
  std::vector<std::string> Gone;  // the words named that go, in listing order
};

class ForgetWord : public testing::TestWithParam<TForgetWordCase> {};

// Forgetting «лиса» took «заяц» with it, unnamed: a word goes with the question that taught it,
// and the other answer takes the question's place.
TEST_P(ForgetWord, KeepsTheOtherAnswerAndNamesWhatGoes) {
  const auto nodes = NodesFromText(GetParam().Tree);
  const auto after = ::ForgetWord(nodes, GetParam().Node, GetParam().Yes);
  EXPECT_EQ(NodesToText(after), NodesToText(NodesFromText(GetParam().After)));
  EXPECT_EQ(GoneWords(nodes, after), GetParam().Gone);
  EXPECT_TRUE(::CheckTree(after).empty()) << "still a tree the game walks";
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ForgetWord,
    testing::Values(
        TForgetWordCase{"YesWordOfALastLesson", FiveNodes, 3, true, R"(
          Он мяукает?   | кот  | ёжик | 1 | 2 | -1
          Он полосатый? | тигр | кот  |  0 | 0 | 0
          Он летает?    | орёл | ёжик |  0 | 3 | 0
          Он плавает?   | рыба | ёжик |  0 | 0 | 2
        )", {"лев"}},
        TForgetWordCase{"NoWordOfALastLesson", FiveNodes, 3, false, R"(
          Он мяукает?   | кот  | ёжик | 1 | 2 | -1
          Он полосатый? | лев  | кот  |  0 | 0 | 0
          Он летает?    | орёл | ёжик |  0 | 3 | 0
          Он плавает?   | рыба | ёжик |  0 | 0 | 2
        )", {"тигр"}},
        TForgetWordCase{"WordWithLessonsBelowIt", FiveNodes, 1, true, R"(
          Он мяукает?   | кот  | ёжик | 0 | 1 | -1
          Он летает?    | орёл | ёжик |  0 | 2 | 0
          Он плавает?   | рыба | ёжик |  0 | 0 | 1
        )", {"тигр", "лев"}},
        TForgetWordCase{"FirstQuestionsWordLetsTheOtherSideAskFirst", FiveNodes, 0, true, R"(
          Он летает?    | орёл | ёжик |  0 | 1 | -1
          Он плавает?   | рыба | ёжик |  0 | 0 | 0
        )", {"кот", "тигр", "лев"}},
        TForgetWordCase{"FirstQuestionsOtherWordStaysBelow", OneNodeAndTiger, 0, false,
                        "Он полосатый? | тигр | кот | 0 | 0 | -1\n", {"рыба"}},
        TForgetWordCase{"OnlyQuestionsWordEmptiesTheTree", OneNode, 0, true, "", {"кот", "рыба"}},
        TForgetWordCase{"AParentsOwnGuessIsNamedWhenItGoes", R"(
          Он живёт в лесу? | волк | жираф | 1 | 0 | -1
          Он рыжий?        | лиса | заяц  | 0 | 0 | 0
        )", 1, true, "Он живёт в лесу? | заяц | жираф | 0 | 0 | -1\n", {"волк", "лиса"}}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(ForgetWord, AnIndexOutsideTheTableChangesNothing) {
  const auto nodes = NodesFromText(FiveNodes);
  EXPECT_EQ(::ForgetWord(nodes, 5, true), nodes);
  EXPECT_EQ(::ForgetWord(nodes, -1, false), nodes);
}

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
