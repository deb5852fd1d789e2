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

std::vector<TWordNode> Foreign() {
  std::vector<TWordNode> nodes(3);
  std::string every;
  // Starts at 1, so index i holds byte i + 1: substr(0, 40) is bytes 1 to 40 and substr(235, 20)
  // is bytes 236 to 255. Zero bytes are covered by the third node.
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  nodes[0].Question.Assign(every.substr(0, 40));
  nodes[0].YesWord.Assign(every.substr(40, 20));
  nodes[0].NoWord.Assign(every.substr(60, 20));
  nodes[1].Question.Assign(every.substr(120, 40));
  nodes[1].YesWord.Assign(every.substr(160, 20));
  nodes[1].NoWord.Assign(every.substr(235, 20));
  // A text of full length made only of spaces would come back empty if its ends were not escaped.
  nodes[2].Question.Assign(std::string(40, ' '));
  // The explicit length is needed, since a plain literal would end at its first zero byte.
  nodes[2].YesWord.Assign(std::string("\0\0", 2));
  // A text that already looks escaped: it must return as these seven characters and not turn into
  // a bar and an "A".
  nodes[2].NoWord.Assign("|\\|\\x41");
  // Bytes past the lengths and the alignment byte are not significant and need not survive.
  nodes[2].YesWord.Chars[15] = 0x77;
  nodes[2].Alignment = 0x55;
  return nodes;
}

std::vector<TWordNode> DamagedLinks() {
  // Most of these links lead to no node of the table, and two sit at the limits of a 32-bit
  // integer. The text form must carry them unchanged instead of refusing or repairing them.
  auto nodes = NodesFromText(R"(
    А? | а | я | 1 | -7 | -1
    Б? | б | ю | 2147483647 | 0 | 123456
    В? | в | э | 2 | 1 | -2147483648
  )");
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

// FullTable uses 1001 nodes, the most an import takes; the error table below tries 1002.
INSTANTIATE_TEST_SUITE_P(Stores, TextRoundTrip,
                         testing::Values(TRoundTripCase{"Empty", {}},
                                         TRoundTripCase{"Starter", Starter()},
                                         TRoundTripCase{"ForeignBytes", Foreign()},
                                         TRoundTripCase{"DamagedLinks", DamagedLinks()},
                                         TRoundTripCase{"FullTable", std::vector<TWordNode>(1001)}),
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

// Lengths are counted in characters: the 21 Cyrillic letters of WordTooLong take 42 bytes of UTF-8
// and are still reported as 21. Rows whose limit is a number sit just past it, with 41, 21,
// 2147483648 and 1002, so moving a limit by one shows up here. The reasons are compared in full,
// wording and quotes included.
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
        TImportErrorCase{"NotUtf8", "0 | \xCA\xEE\xF2? | б | в | 0 | 0 | 0\n", 1,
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
        TImportErrorCase{"MoreThanTheTableHolds", ManyLines(1002), 1002,
                         "больше 1001 вопроса в файл игры не входит"}),
    [](const auto& c) { return std::string(c.param.Name); });

}  // namespace
