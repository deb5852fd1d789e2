// text_form_test.cpp: the text form of a store: its lines, the round trip of every significant
// byte, and import errors with their line numbers.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/starter_tree.h"
#include "engine/text_form.h"
#include "tests/engine/tree_fixture.h"

namespace {

std::string Body(const std::string& text) { return text.substr(TextFormHeader.size()); }

TEST(ExportText, WritesOneNumberedLinePerNode) {
  const auto nodes = NodesFromText(R"(
    Он мяукает?   | кот  | ёжик | 1 | 0 | -1
    Он полосатый? | тигр | кот  |  0 | 0 | 0
  )");
  const std::string text = ExportText(nodes);
  ASSERT_TRUE(text.starts_with(TextFormHeader));
  EXPECT_EQ(Body(text),
            "0 | Он мяукает? | кот | ёжик | 1 | 0 | -1\n"
            "1 | Он полосатый? | тигр | кот | 0 | 0 | 0\n");
}

TEST(ExportText, EscapesWhatTheReaderWouldTakeForSyntaxOrCannotSee) {
  TWordNode node;
  node.Question.Assign(" a|b\\c\x01\x98\xA0 ");
  node.YesWord.Assign("\t");
  EXPECT_EQ(Body(ExportText({&node, 1})),
            "0 | \\x20a\\|b\\\\c\\x01\\x98\\xA0\\x20 | \\x09 |  | 0 | 0 | 0\n");
}

// A table of stores given as whole nodes, non-significant bytes included.
struct TRoundTripCase {
  const char* Name;
  std::vector<TWordNode> Nodes;
};

// Every byte value in the texts, in a sound tree: the root leads on to both other records.
std::vector<TWordNode> Foreign() {
  std::vector<TWordNode> nodes(3);
  std::string every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  nodes[0].Question.Assign(every.substr(0, 40));
  nodes[0].YesWord.Assign(every.substr(40, 20));
  nodes[0].NoWord.Assign(every.substr(60, 20));
  nodes[0].Parent = -1;
  nodes[0].YesNext = 1;
  nodes[0].NoNext = 2;
  nodes[1].Question.Assign(every.substr(120, 40));
  nodes[1].YesWord.Assign(every.substr(160, 20));
  nodes[1].NoWord.Assign(every.substr(235, 20));
  nodes[2].Question.Assign(std::string(40, ' '));
  nodes[2].YesWord.Assign(std::string("\0\0", 2));
  nodes[2].NoWord.Assign("|\\|\\x41");
  // Bytes past the lengths and the alignment byte are not significant and need not survive.
  nodes[2].YesWord.Chars[15] = 0x77;
  nodes[2].Alignment = 0x55;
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
  ASSERT_FALSE(back.Error) << back.Error->Line << ": " << back.Error->Reason;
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

struct TImportErrorCase {
  const char* Name;
  std::string Text;
  int Line;
  const char* Reason;
};

class ImportErrors : public testing::TestWithParam<TImportErrorCase> {};

TEST_P(ImportErrors, StopAtTheFirstMalformedLineWithItsNumber) {
  const TImported imported = ImportText(GetParam().Text);
  ASSERT_TRUE(imported.Error);
  EXPECT_EQ(imported.Error->Line, GetParam().Line);
  EXPECT_EQ(imported.Error->Reason, GetParam().Reason);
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

struct TEncodingCase {
  const char* Name;
  std::string Bytes;
  const char* Encoding;
};

class TextEncodings : public testing::TestWithParam<TEncodingCase> {};

TEST_P(TextEncodings, AreReadAsTheSameText) {
  const TImported expected = ImportText(Utf8Text);
  ASSERT_FALSE(expected.Error);
  const TImported imported = ImportText(GetParam().Bytes);
  ASSERT_FALSE(imported.Error) << imported.Error->Line << ": " << imported.Error->Reason;
  EXPECT_EQ(imported.Encoding, GetParam().Encoding);
  EXPECT_EQ(NodesToText(imported.Nodes), NodesToText(expected.Nodes));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextEncodings,
    testing::Values(TEncodingCase{"Utf8", Utf8Text, ""},
                    TEncodingCase{"Utf8WithItsMark", "\xEF\xBB\xBF" + Utf8Text, ""},
                    // Notepad's «Юникод»
                    TEncodingCase{"Utf16LittleEndian", Utf16(Utf8Text, false), "UTF-16"},
                    TEncodingCase{"Utf16BigEndian", Utf16(Utf8Text, true), "UTF-16"},
                    TEncodingCase{"Windows1251", Cp(Utf8Text), "Windows-1251"}),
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
        // Byte 98 is not Windows-1251: such a text is taken for broken UTF-8.
        TImportErrorCase{"NeitherUtf8NorWindows1251",
                         "0 | \xCA\xEE\xF2\x98? | \xE1 | \xE2 | 0 | 0 | -1\n", 1,
                         "вопрос: текст не в кодировке UTF-8"},
        // The form never holds a NUL byte as it is (it writes \x00).
        TImportErrorCase{"Utf16WithoutItsMark", Utf16("0 | а | б | в | 0 | 0 | -1\n", false, false),
                         0, "файл, похоже, в кодировке UTF-16 без метки порядка байтов; сохраните "
                            "его в UTF-8"}),
    [](const auto& c) { return std::string(c.param.Name); });

}  // namespace
