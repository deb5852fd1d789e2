// text_form_test.cpp: the text form of a store: its lines, the round trip of every significant
// byte, and import errors with their line numbers.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/code_page.h"
#include "engine/starter_tree.h"
#include "engine/text_form.h"
#include "tests/engine/tree_fixture.h"

namespace {

// Checks that ExportText and ImportText agree on the text form of a store. Two tests pin the exact
// text written, a parameterized suite sends whole node tables out and back, and the rest feed
// hand-written text to the importer, both acceptable and malformed. Body drops the header by
// length alone, so a test has to know that the header is there. The case tables are built by
// helpers such as Foreign and ManyLines, which must stay declared above the instantiations using
// them.
std::string Body(const std::string& text) { return text.substr(TextFormHeader.size()); }

TEST(ExportText, WritesOneNumberedLinePerNode) {
  const auto nodes = NodesFromText(R"(
    Он мяукает?   | кот  | ёжик | 1 | 0 | -1
    Он полосатый? | тигр | кот  |  0 | 0 | 0
  )");
  const std::string text = ExportText(nodes);
  // Must stop the test on failure, because Body would otherwise cut off the wrong characters or
  // throw on a shorter text.
  ASSERT_TRUE(text.starts_with(TextFormHeader));
  EXPECT_EQ(Body(text),
            "0 | Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
            "1 | Он полосатый? | тигр | кот | 0 | 0 | 0\n");
}

TEST(ExportText, EscapesWhatTheReaderWouldTakeForSyntaxOrCannotSee) {
  TWordNode node;
  // Holds one of each troublemaker: spaces at both ends, which the reader would trim, the bar and
  // the backslash, a control byte, 0x98, which Windows-1251 leaves unassigned, and 0xA0, which
  // looks like a plain space.
  node.Question.Assign(" a|b\\c\x01\x98\xA0 ");
  node.YesWord.Assign("\t");
  // The braces make a one-node view. NoWord was never assigned, so its empty field shows as two
  // spaces between bars.
  EXPECT_EQ(Body(ExportText({&node, 1})),
            "0 | \\x20a\\|b\\\\c\\x01\\x98\\xA0\\x20 | \\x09 |  | 0 | 0 | 0\n");
}

// A table of stores given as whole nodes, non-significant bytes included.
struct TRoundTripCase {
  // Becomes part of the test's name, so it has to be unique in its table and use only letters,
  // digits and underscores.
  const char* Name;
  std::vector<TWordNode> Nodes;
};

// Every byte value in the texts, each text led by a letter, in a sound tree: the root leads on
// to records 1 and 2, record 1 to 3 and record 2 to 4.
std::vector<TWordNode> Foreign() {
  std::vector<TWordNode> nodes(5);
  std::string every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  const std::string letter = "\xC6";
  std::size_t at = 0;
  const auto next = [&](std::size_t max) {
    const std::string text = letter + every.substr(at, max - 1);
    at = std::min(every.size(), at + max - 1);
    return text;
  };
  for (std::size_t i = 0; i < 4; ++i) {
    nodes[i].Question.Assign(next(40));
    nodes[i].YesWord.Assign(next(20));
    nodes[i].NoWord.Assign(next(20));
  }
  nodes[0].Parent = -1;
  nodes[0].YesNext = 1;
  nodes[0].NoNext = 2;
  nodes[1].YesNext = 3;
  nodes[2].NoNext = 4;
  nodes[4].Question.Assign(std::string(19, ' ') + "a" + std::string(20, ' '));
  nodes[4].YesWord.Assign(std::string("\0a\0", 3));
  nodes[4].NoWord.Assign("|\\|\\x41");
  // Bytes past the lengths and the alignment byte are not significant and need not survive.
  nodes[4].YesWord.Chars[15] = 0x77;
  nodes[4].Alignment = 0x55;
  return nodes;
}

// Parents are written, never read: any 32-bit value comes back as it was.
std::vector<TWordNode> OddParents() {
  return NodesFromText(R"(
    А? | а | я | 1 | 0 | -2147483648
    Б? | б | ю | 0 | 2 | 2147483647
    В? | в | э | 0 | 0 | 123456
  )");
}

// The longest game a full table can hold: every record leads on to the next.
std::vector<TWordNode> FullChain() {
  std::vector<TWordNode> nodes(1001);
  for (TWordNode& node : nodes) {
    node.Question.Assign("\xC0?");
    node.YesWord.Assign("\xE4");
    node.NoWord.Assign("\xED");
  }
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    nodes[i].YesNext = std::int32_t(i + 1);
    nodes[i].Parent = std::int32_t(i) - 1;
  }
  return nodes;
}

std::vector<TWordNode> Starter() { return ImportText(StarterTreeText).Nodes; }

class TextRoundTrip : public testing::TestWithParam<TRoundTripCase> {};

TEST_P(TextRoundTrip, GivesBackEverySignificantByte) {
  const auto& nodes = GetParam().Nodes;
  const TImported back = ImportText(ExportText(nodes));
  // The message dereferences Error, which is fine because it is evaluated only when the assertion
  // fails, that is, when an error is present.
  ASSERT_FALSE(back.Error) << back.Error->Line << ": " << back.Error->Reason;
  // Has to be an ASSERT: the loop below indexes both tables by the same i.
  ASSERT_EQ(back.Nodes.size(), nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(SignificantBytes(back.Nodes[i]), SignificantBytes(nodes[i])) << "node " << i;
  }
  EXPECT_EQ(ExportText(back.Nodes), ExportText(nodes));
}

INSTANTIATE_TEST_SUITE_P(Stores, TextRoundTrip,
                         testing::Values(TRoundTripCase{"Empty", {}},
                                         TRoundTripCase{"Starter", Starter()},
                                         TRoundTripCase{"ForeignBytes", Foreign()},
                                         TRoundTripCase{"OddParents", OddParents()},
                                         TRoundTripCase{"FullChain", FullChain()}),
                         [](const auto& c) { return std::string(c.param.Name); });

TEST(ImportText, TakesCommentsBlankLinesCrLfAndAByteOrderMark) {
  // The last line deliberately has no line end, and CR LF is mixed with LF. Node numbers run 0, 1
  // across the comment and blank lines, and \x7C must become a bar inside the question without
  // splitting the field.
  const TImported imported = ImportText(
      "\xEF\xBB\xBF# мой словарик\r\n"
      "\r\n"
      "  0 |Он мяукает?|кот| ёжик |1|0|-1\r\n"
      "   # ещё комментарий\n"
      "1 | Он \\x7Cполосатый? | тигр | кот | 0 | 0 | 0");
  ASSERT_FALSE(imported.Error) << imported.Error->Reason;
  EXPECT_EQ(NodesToText(imported.Nodes),
            "Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
            "Он |полосатый? | тигр | кот | 0 | 0 | 0\n");
}

// A text saved by an old Mac or DOS editor, with a word processor's spaces around the bars.
TEST(ImportText, TakesCrLineEndsATrailingCtrlZAndNoBreakSpaces) {
  const TImported imported = ImportText(
      "# мой словарик\r"
      "0 |\u00A0Он мяукает?\u00A0|\u00A0кот | ёжик | 1 | 0 | -1\r"
      "1 | Он\u00A0полосатый? | тигр | кот | 0 | 0\u00A0| 0\r\x1A\x1A");
  ASSERT_FALSE(imported.Error) << imported.Error->Line << ": " << imported.Error->Reason;
  EXPECT_EQ(NodesToText(imported.Nodes),
            "Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
            "Он полосатый? | тигр | кот | 0 | 0 | 0\n");
}

struct TImportErrorCase {
  const char* Name;
  std::string Text;
  // Counted from 1 over all lines, comments and blank ones included: in TooFewFields the bad line
  // follows a comment and an empty line, so it is 3.
  int Line;
  const char* Reason;
};

class ImportErrors : public testing::TestWithParam<TImportErrorCase> {};

TEST_P(ImportErrors, StopAtTheFirstMalformedLineWithItsNumber) {
  const TImported imported = ImportText(GetParam().Text);
  ASSERT_TRUE(imported.Error);
  EXPECT_EQ(imported.Error->Line, GetParam().Line);
  EXPECT_EQ(imported.Error->Reason, GetParam().Reason);
  // An import is all or nothing: cases that begin with Good have a valid first node, and even that
  // one must not be handed back.
  EXPECT_TRUE(imported.Nodes.empty());
}

const std::string Good = "0 | Он мяукает? | кот | ёжик | 0 | 0 | -1\n";

std::string ManyLines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(i) + " | в | д | н | 0 | 0 | 0\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ImportErrors,
    testing::Values(
        TImportErrorCase{"TooFewFields", "# x\n\n0 | Он мяукает? | кот | ёжик | 0 | 0\n", 3,
                         "нужно 7 полей через «|», а их 6"},
        TImportErrorCase{"AnUnescapedBarInAText", Good + "1 | а|б | в | г | 0 | 0 | 0\n", 2,
                         "нужно 7 полей через «|», а их 8"},
        TImportErrorCase{"NumbersMustRunOn", Good + "2 | а | б | в | 0 | 0 | 0\n", 2,
                         "номер «2», а ожидался 1"},
        TImportErrorCase{"NumberIsNoNumber", "ноль | а | б | в | 0 | 0 | 0\n", 1,
                         "номер «ноль», а ожидался 0"},
        TImportErrorCase{"QuestionTooLong",
                         "0 | " + std::string(41, 'x') + " | б | в | 0 | 0 | 0\n", 1,
                         "вопрос: 41 знак, а можно не больше 40"},
        TImportErrorCase{"WordTooLong", "0 | а | б | абвгдеёжзийклмнопрсту | 0 | 0 | 0\n", 1,
                         "слово Н Е Т: 21 знак, а можно не больше 20"},
        TImportErrorCase{"UnstorableCharacter", Good + "1 | а | кот🐱 | в | 0 | 0 | 0\n", 2,
                         "слово Д А: знак «🐱» нельзя сохранить в файле игры"},
        TImportErrorCase{"ABrokenCharacterInUtf8", Good + "1 | Кот\xFF? | б | в | 0 | 0 | 0\n", 2,
                         "вопрос: текст не в кодировке UTF-8"},
        TImportErrorCase{"BadEscape", "0 | а\\n | б | в | 0 | 0 | 0\n", 1,
                         "вопрос: непонятная замена «\\n»; можно \\\\, \\| и \\x с двумя "
                         "шестнадцатеричными цифрами"},
        TImportErrorCase{"ShortHexEscape", "0 | а | б | в\\x4 | 0 | 0 | 0\n", 1,
                         "слово Н Е Т: непонятная замена «\\x4»; можно \\\\, \\| и \\x с двумя "
                         "шестнадцатеричными цифрами"},
        TImportErrorCase{"LinkIsNoInteger", "0 | а | б | в | 1.5 | 0 | 0\n", 1,
                         "дальше Д А: нужно целое число, а не «1.5»"},
        TImportErrorCase{"LinkAbove32Bits", "0 | а | б | в | 0 | 2147483648 | 0\n", 1,
                         "дальше Н Е Т: нужно целое число, а не «2147483648»"},
        TImportErrorCase{"EmptyParent", "0 | а | б | в | 0 | 0 | \n", 1,
                         "родитель: нужно целое число, а не «»"},
        // What a reason quotes is UTF-8 and short, whatever the line holds.
        TImportErrorCase{"ABrokenNumberIsQuotedAsUtf8", Good + "1\xBD | а | б | в | 0 | 0 | 0\n", 2,
                         "номер «1\xEF\xBF\xBD», а ожидался 1"},
        TImportErrorCase{"ALongFieldIsQuotedInPart",
                         "0 | а | б | в | " + std::string(100, '7') + " | 0 | -1\n", 1,
                         "дальше Д А: нужно целое число, а не «777777777777777777777777…»"},
        // A child's OK on an empty box taught such lessons; a text must not bring them back.
        TImportErrorCase{"AnEmptyWord", Good + "1 | Он полосатый? |   | кот | 0 | 0 | 0\n", 2,
                         "слово Д А: нет ни одной буквы"},
        TImportErrorCase{"AQuestionWithoutALetter", "0 | ?! | кот | ёжик | 0 | 0 | -1\n", 1,
                         "вопрос: нет ни одной буквы"},
        TImportErrorCase{"ANoWordOfAnEscapedSpace", "0 | Он? | кот | \\x20 | 0 | 0 | -1\n", 1,
                         "слово Н Е Т: нет ни одной буквы"},
        TImportErrorCase{"MoreThanTheTableHolds", ManyLines(1002), 1002,
                         "больше 1001 вопроса в файл игры не входит"}),
    [](const auto& c) { return std::string(c.param.Name); });

// Texts whose every line is well formed but whose links make no tree the game could walk.
INSTANTIATE_TEST_SUITE_P(
    Trees, ImportErrors,
    testing::Values(
        // The game asked «Оно лает?» for ever after this one.
        TImportErrorCase{"ALinkToItself",
                         "0 | Оно мяукает? | кошка | собака | 0 | 1 | -1\n"
                         "1 | Оно лает? | собака | кошка | 0 | 1 | 0\n",
                         2, "дальше Н Е Т ведёт на эту же строку: игра спрашивала бы это без конца"},
        TImportErrorCase{"ALinkBackUpThePath",
                         "# вопросы\n"
                         "0 | А? | а | я | 1 | 0 | -1\n"
                         "1 | Б? | б | ю | 2 | 0 | 0\n"
                         "\n"
                         "2 | В? | в | э | 0 | 1 | 1\n",
                         5, "дальше Н Е Т ведёт назад, на строку 3: игра спрашивала бы это без "
                            "конца"},
        TImportErrorCase{"ALinkToNoRecord",
                         "0 | А? | а | я | 1 | 0 | -1\n1 | Б? | б | ю | 0 | 7 | 0\n", 2,
                         "дальше Н Е Т: вопроса с номером 7 нет, последний номер 1"},
        TImportErrorCase{"ANegativeLink", "0 | А? | а | я | -1 | 0 | -1\n", 1,
                         "дальше Д А: вопроса с номером -1 нет, последний номер 0"},
        TImportErrorCase{"ARecordNoPathReaches",
                         "0 | А? | а | я | 0 | 0 | -1\n# забытый\n1 | Б? | б | ю | 0 | 0 | 0\n", 3,
                         "до этого вопроса не доходит ни один путь от первого: игра его не задаст"},
        TImportErrorCase{"ARecordReachedTwice",
                         "0 | А? | а | я | 1 | 2 | -1\n"
                         "1 | Б? | б | ю | 3 | 0 | 0\n"
                         "2 | В? | в | э | 0 | 3 | 0\n"
                         "3 | Г? | г | ы | 0 | 0 | 1\n",
                         3, "дальше Н Е Т ведёт на строку 4, а к ней уже ведёт строка 2: урок под "
                            "ней появился бы в двух местах"},
        TImportErrorCase{"BothBranchesToOneRecord",
                         "0 | А? | а | я | 1 | 1 | -1\n1 | Б? | б | ю | 0 | 0 | 0\n", 1,
                         "дальше Д А и дальше Н Е Т ведут на одну строку 2: урок под ней "
                         "появился бы в двух местах"},
        // The first record at fault is named, whatever else is wrong further down.
        TImportErrorCase{"TheFirstRecordAtFault",
                         "0 | А? | а | я | 1 | 0 | -1\n1 | Б? | б | ю | 1 | 9 | 0\n"
                         "2 | В? | в | э | 0 | 0 | 0\n",
                         2, "дальше Д А ведёт на эту же строку: игра спрашивала бы это без конца"}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(ImportText, RefusesTheTextOfADamagedStoreThatExportWritesAsItIs) {
  // Export shows a damaged store as it is, to be read and mended by hand; import takes only a
  // sound tree back, so the damage cannot travel into another store.
  const auto damaged = NodesFromText(R"(
    А? | а | я | 1 | -7 | -1
    Б? | б | ю | 2147483647 | 0 | 0
  )");
  const std::string text = ExportText(damaged);
  EXPECT_NE(text.find("0 | А? | а | я | 1 | -7 | -1\n"), std::string::npos) << text;
  const TImported back = ImportText(text);
  ASSERT_TRUE(back.Error);
  EXPECT_EQ(back.Error->Line, 3);
  EXPECT_EQ(back.Error->Reason, "дальше Н Е Т: вопроса с номером -7 нет, последний номер 1");
}

TEST(ImportText, AnEmptyTextIsNoError) {
  // Whether to empty a store is its caller's question.
  for (const char* text : {"", "# только комментарий\n\n", "\xEF\xBB\xBF"}) {
    const TImported imported = ImportText(text);
    EXPECT_FALSE(imported.Error) << text;
    EXPECT_TRUE(imported.Nodes.empty());
  }
}

// The same text as UTF-8, then saved in another encoding.
const std::string Utf8Text =
    "# мой словарик\r\n"
    "0 | Он мяукает? | кот | ёжик | 1 | 0 | -1\r\n"
    "1 | Он полосатый? «да» | тигр | кот | 0 | 0 | 0\r\n";

// A text without «», which KOI8-R and CP866 lack, and as those code pages and ISO-8859-5 save it.
const std::string Utf8Plain =
    "# мой словарик\r\n"
    "0 | Он мяукает? | кот | ёжик | 1 | 0 | -1\r\n"
    "1 | Он полосатый? Да, как зебра | тигр | кот | 0 | 0 | 0\r\n";
const std::string Koi8RPlain = "# \xCD\xCF\xCA \xD3\xCC\xCF\xD7\xC1\xD2\xC9\xCB\r\n0 | \xEF\xCE \xCD\xD1\xD5\xCB\xC1\xC5\xD4? | \xCB\xCF\xD4 | \xA3\xD6\xC9\xCB | 1 | 0 | -1\r\n1 | \xEF\xCE \xD0\xCF\xCC\xCF\xD3\xC1\xD4\xD9\xCA? \xE4\xC1, \xCB\xC1\xCB \xDA\xC5\xC2\xD2\xC1 | \xD4\xC9\xC7\xD2 | \xCB\xCF\xD4 | 0 | 0 | 0\r\n";
const std::string Cp866Plain = "# \xAC\xAE\xA9 \xE1\xAB\xAE\xA2\xA0\xE0\xA8\xAA\r\n0 | \x8E\xAD \xAC\xEF\xE3\xAA\xA0\xA5\xE2? | \xAA\xAE\xE2 | \xF1\xA6\xA8\xAA | 1 | 0 | -1\r\n1 | \x8E\xAD \xAF\xAE\xAB\xAE\xE1\xA0\xE2\xEB\xA9? \x84\xA0, \xAA\xA0\xAA \xA7\xA5\xA1\xE0\xA0 | \xE2\xA8\xA3\xE0 | \xAA\xAE\xE2 | 0 | 0 | 0\r\n";
// A line too short for the detector, one of Latin letters but for a word, and one in Latin-1.
const std::string ShortCp866 = "0 | \x8E\xAD? | \xA0 | \xEF | 0 | 0 | -1\n";
const std::string ShortCp866Utf8 = "0 | Он? | а | я | 0 | 0 | -1\n";
const std::string MostlyLatin1251 = "0 | Is it a cat? | cat | \xEF\xB8\xF1 | 0 | 0 | -1\n";
const std::string MostlyLatinUtf8 = "0 | Is it a cat? | cat | пёс | 0 | 0 | -1\n";
const std::string Latin1 =
    "0 | Is it a cat? | cat | dog | 1 | 0 | -1\n1 | Oui? | caf\xE9 | th\xE9 | 0 | 0 | 0\n";
const std::string Iso8859Plain = "# \xDC\xDE\xD9 \xE1\xDB\xDE\xD2\xD0\xE0\xD8\xDA\r\n0 | \xBE\xDD \xDC\xEF\xE3\xDA\xD0\xD5\xE2? | \xDA\xDE\xE2 | \xF1\xD6\xD8\xDA | 1 | 0 | -1\r\n1 | \xBE\xDD \xDF\xDE\xDB\xDE\xE1\xD0\xE2\xEB\xD9? \xB4\xD0, \xDA\xD0\xDA \xD7\xD5\xD1\xE0\xD0 | \xE2\xD8\xD3\xE0 | \xDA\xDE\xE2 | 0 | 0 | 0\r\n";

// uchardet names the code page it found; the Windows build's own reading finds none.
#ifdef _WIN32
constexpr const char* Iso8859Refused = "кодировку текста не узнать; Словарик читает UTF-8, "
                                       "UTF-16, Windows-1251, KOI8-R и CP866: сохраните текст в "
                                       "UTF-8";
#else
constexpr const char* Iso8859Refused = "текст, похоже, в кодировке ISO-8859-5; Словарик читает "
                                       "UTF-8, UTF-16, Windows-1251, KOI8-R и CP866: сохраните "
                                       "текст в UTF-8";
#endif

struct TEncodingCase {
  const char* Name;
  std::string Bytes;
  const char* Encoding;
  const std::string& Utf8 = Utf8Text;
};

class TextEncodings : public testing::TestWithParam<TEncodingCase> {};

// A KOI8-R or CP866 text was imported as Windows-1251, other letters: «пОП ЦЙЧПЕ».
TEST_P(TextEncodings, AreReadAsTheSameText) {
  const TImported expected = ImportText(GetParam().Utf8);
  ASSERT_FALSE(expected.Error);
  const TImported imported = ImportText(GetParam().Bytes);
  ASSERT_FALSE(imported.Error) << imported.Error->Line << ": " << imported.Error->Reason;
  EXPECT_EQ(imported.Encoding, GetParam().Encoding);
  EXPECT_EQ(NodesToText(imported.Nodes), NodesToText(expected.Nodes));
}

// The Windows build has no uchardet: its own reading tells the same texts apart.
TEST_P(TextEncodings, AreToldApartWithoutTheLibraryToo) {
  const std::string_view encoding = GetParam().Encoding;
  const TCodePageGuess guess = BestRussianReading(GetParam().Bytes);
  if (encoding == "Windows-1251" || encoding == "KOI8-R" || encoding == "CP866") {
    ASSERT_TRUE(guess.Page);
    EXPECT_EQ(CodePageName(*guess.Page), encoding);
  }
}

TEST(BestRussianReading, FindsNoneForAnotherCodePage) {
  EXPECT_FALSE(BestRussianReading(Iso8859Plain).Page);
  EXPECT_FALSE(BestRussianReading(Latin1).Page);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextEncodings,
    testing::Values(TEncodingCase{"Utf8", Utf8Text, ""},
                    TEncodingCase{"Utf8WithItsMark", "\xEF\xBB\xBF" + Utf8Text, ""},
                    // Notepad's «Юникод»
                    TEncodingCase{"Utf16LittleEndian", Utf16(Utf8Text, false), "UTF-16"},
                    TEncodingCase{"Utf16BigEndian", Utf16(Utf8Text, true), "UTF-16"},
                    TEncodingCase{"Windows1251", Cp(Utf8Text), "Windows-1251"},
                    TEncodingCase{"Windows1251Plain", Cp(Utf8Plain), "Windows-1251", Utf8Plain},
                    TEncodingCase{"Koi8R", Koi8RPlain, "KOI8-R", Utf8Plain},
                    TEncodingCase{"Cp866", Cp866Plain, "CP866", Utf8Plain},
                    TEncodingCase{"ShortCp866", ShortCp866, "CP866", ShortCp866Utf8},
                    TEncodingCase{"MostlyLatinWindows1251", MostlyLatin1251, "Windows-1251",
                                  MostlyLatinUtf8}),
    [](const auto& c) { return std::string(c.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Encodings, ImportErrors,
    testing::Values(
        TImportErrorCase{"Utf32", std::string("\xFF\xFE\0\0", 4) + "0\0\0\0", 0,
                         "файл в кодировке UTF-32; сохраните его в UTF-8"},
        TImportErrorCase{"Utf16WithALoneSurrogate",
                         Utf16("# а\n# б\n", false) + std::string("\x00\xD8\x41\x00", 4), 3,
                         "испорченный знак в кодировке UTF-16; сохраните файл в UTF-8"},
        TImportErrorCase{"Utf16WithAnOddByteAtTheEnd", Utf16("# а\n", true) + '\0', 2,
                         "испорченный знак в кодировке UTF-16; сохраните файл в UTF-8"},
        // Byte 98 is not Windows-1251, and the text reads as Russian in no other code page.
        TImportErrorCase{"NeitherUtf8NorWindows1251",
                         "0 | \xCA\xEE\xF2\x98? | \xE1 | \xE2 | 0 | 0 | -1\n", 0,
                         "кодировку текста не узнать; Словарик читает UTF-8, UTF-16, "
                         "Windows-1251, KOI8-R и CP866: сохраните текст в UTF-8"},
        // Read as any of the three, its letters would be other letters: refused, not imported.
        TImportErrorCase{"Iso8859_5", Iso8859Plain, 0, Iso8859Refused},
        // «café» read as Windows-1251 would be «cafй»: a Russian letter inside a Latin word.
        TImportErrorCase{"Latin1", Latin1, 0,
                         "кодировку текста не узнать; Словарик читает UTF-8, UTF-16, "
                         "Windows-1251, KOI8-R и CP866: сохраните текст в UTF-8"},
        // The form never holds a NUL byte as it is (it writes \x00).
        TImportErrorCase{"Utf16WithoutItsMark", Utf16("0 | а | б | в | 0 | 0 | -1\n", false, false),
                         0, "файл, похоже, в кодировке UTF-16 без метки порядка байтов; сохраните "
                            "его в UTF-8"}),
    [](const auto& c) { return std::string(c.param.Name); });

}  // namespace
