// word_tree_test.cpp: loading, appending and saving the node table, damaged files included.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/io_error.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"
#include "tests/engine/tree_fixture.h"

namespace {

namespace fs = std::filesystem;

// FileExists keeps a missing file apart from an empty one, as both have no bytes in File and give
// no nodes.
struct TLoadCase {
  const char* Name;
  bool FileExists;
  TBytes File;
  int Nodes;
};

class LoadStore : public testing::TestWithParam<TLoadCase> {};

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const TLoadCase& c, std::ostream* out) { *out << c.Name; }

// One body serves both situations: when the file is missing, loading creates an empty one, whose
// bytes equal the case's empty File. The existence check stops the test before the file is read
// back. A remainder or surplus records are not load errors, so the error code stays 0.
TEST_P(LoadStore, TakesTheWholeRecordsTheFileHolds) {
  TTempDir dir;
  if (GetParam().FileExists) WriteFileBytes(dir.Store(), GetParam().File);
  TWordTree tree(dir.Store());
  tree.LoadStore();
  EXPECT_EQ(tree.NodeCount(), GetParam().Nodes);
  ASSERT_TRUE(fs::exists(dir.Store()));
  EXPECT_EQ(ReadFileBytes(dir.Store()), GetParam().File) << "loading never changes the file";
  EXPECT_EQ(tree.LoadErrorCode(), 0);
}

// Builds n records without links, each with its own question text, so records can be told apart.
TBytes Records(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "вопрос " + std::to_string(i) + " | да | нет | 0 | 0 | 0\n";
  return StoreFromText(text);
}

// Appends bytes that do not make up a whole record. They are not zero, so a remainder read as a
// node would not look like an empty one.
TBytes WithTail(TBytes bytes, std::size_t tail) {
  bytes.insert(bytes.end(), tail, 0x5A);
  return bytes;
}

// A record takes 96 bytes, so 96 + 4 = 100 bytes hold one node, and 3 * 96 + 95 = 383 bytes hold
// three, one byte short of a fourth. The table has 1001 slots; records after that stay in the file
// but are not loaded.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadStore,
    testing::Values(TLoadCase{"NoFileCreatesAnEmptyOne", false, {}, 0},
                    TLoadCase{"EmptyFile", true, {}, 0},
                    TLoadCase{"HundredBytesHoldOneNode", true, WithTail(Records(1), 4), 1},
                    TLoadCase{"RemainderBelowOneRecordIsIgnored", true, WithTail(Records(3), 95),
                              3},
                    TLoadCase{"FullTable", true, Records(1001), 1001},
                    TLoadCase{"OnlyTheFirst1001RecordsFit", true, Records(1003), 1001}),
    [](const auto& c) { return std::string(c.param.Name); });

// Each field gets a different value, so two that were swapped in decoding would show.
TEST(LoadStore, ReadsEveryFieldOfTheRecord) {
  TTempDir dir;
  WriteFileBytes(dir.Store(), StoreFromText(ThreeNodes));
  TWordTree tree(dir.Store());
  tree.LoadStore();
  const TWordNode& root = tree.Node(0);
  EXPECT_EQ(root.Question.Utf8(), "Он мяукает?");
  EXPECT_EQ(root.YesWord.Utf8(), "кот");
  EXPECT_EQ(root.NoWord.Utf8(), "ёжик");
  EXPECT_EQ(root.Parent, -1);
  EXPECT_EQ(tree.Next(0, true), 1);
  EXPECT_EQ(tree.Next(0, false), 2);
}

// Pins the file format by offset: question length at 0 and text from 1, ДА word at 41 and 42, НЕТ
// word at 62 and 63, the alignment byte at 83, then parent, ДА link and НЕТ link as four bytes
// each from 84. Changing any of these makes existing stores unreadable.
TEST(Record, LayoutIsLittleEndianWithLengthBytes) {
  TWordNode node;
  node.Question.AssignUtf8("Он?");
  node.YesWord.AssignUtf8("да");
  node.NoWord.AssignUtf8("нет");
  node.Parent = -1;
  // Four different bytes, so a wrong byte order cannot pass unnoticed; the low byte 04 must come
  // first.
  node.YesNext = 0x01020304;
  node.NoNext = 7;
  const TRecord r = EncodeRecord(node);
  EXPECT_EQ(r[0], 3);
  // Texts are stored with one byte per character, so "Он?" has length 3 and fills offsets 1 to 3.
  EXPECT_EQ(std::string(r.begin() + 1, r.begin() + 4), "\xCE\xED?");
  EXPECT_EQ(r[41], 2);
  EXPECT_EQ(std::string(r.begin() + 42, r.begin() + 44), "\xE4\xE0");
  EXPECT_EQ(r[62], 3);
  EXPECT_EQ(std::string(r.begin() + 63, r.begin() + 66), "\xED\xE5\xF2");
  EXPECT_EQ(r[83], 0);
  EXPECT_EQ((TBytes(r.begin() + 84, r.end())),
            (TBytes{0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 7, 0, 0, 0}));
}

// Parent and Yes say where the lesson is hung: on the ДА link of that node if Yes is true,
// otherwise on its НЕТ link.
struct TAppendCase {
  const char* Name;
  const char* Before;  // the store, as fixture lines
  std::string Question, YesWord, NoWord;
  int Parent;
  bool Yes;
  const char* After;  // the store afterwards
};

class AppendNode : public testing::TestWithParam<TAppendCase> {};

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const TAppendCase& c, std::ostream* out) { *out << c.Name; }

// AppendNode saves by itself; the test makes no separate call for it. The whole file is compared,
// so an unwanted change to an older record fails too, and the folder must hold nothing but the
// store, with no temporary file left behind.
TEST_P(AppendNode, FillsTheNextSlotLinksItAndRewritesTheFile) {
  const TAppendCase& c = GetParam();
  TTempDir dir;
  WriteFileBytes(dir.Store(), StoreFromText(c.Before));
  TWordTree tree(dir.Store());
  tree.LoadStore();
  const int k = tree.NodeCount();
  tree.AppendNode(Cp(c.Question), Cp(c.YesWord), Cp(c.NoWord), c.Parent, c.Yes);
  EXPECT_EQ(tree.NodeCount(), k + 1);
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(c.After));
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{StoreFileName});
}

// Both texts are 15 and 5 characters longer than their fields, so the cut falls inside a word: 55
// becomes 40 and 25 becomes 20.
const std::string Q55 = "Это очень длинный вопрос, в нём ровно пятьдесят пять бу";
const std::string W25 = "сверхдлинноеслововсловаре";

// The new node takes the index equal to the old count. With five records it becomes 5, and the НЕТ
// link of node 2 changes from 0 to 5. The parent is stored as given, even the 0 of a first lesson
// in an empty table, whose own links stay 0. For the stale link, the root's ДА goes from 1 to 0
// while its НЕТ becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Lessons, AppendNode,
    testing::Values(
        TAppendCase{"FirstLessonIsTheUnlinkedRoot", "", "Он мяукает?", "кот", "ёжик", -1, false,
                    "Он мяукает? | кот | ёжик | 0 | 0 | -1"},
        TAppendCase{"RootAfterNewGameHasParentZero", "", "Он мяукает?", "кот", "ёжик", 0, true,
                    "Он мяукает? | кот | ёжик | 0 | 0 | 0"},
        TAppendCase{"SixthNodeOnTheNoBranchOfNodeTwo",
                    R"(a | b | c | 1 | 2 | -1
                       d | e | f |  3 | 0 | 0
                       g | h | i |  4 | 0 | 0
                       j | k | l |  0 | 0 | 1
                       m | n | o |  0 | 0 | 2)",
                    "p", "q", "r", 2, false,
                    R"(a | b | c | 1 | 2 | -1
                       d | e | f |  3 | 0 | 0
                       g | h | i |  4 | 5 | 0
                       j | k | l |  0 | 0 | 1
                       m | n | o |  0 | 0 | 2
                       p | q | r |  0 | 0 | 2)"},
        TAppendCase{"TextsAreCutToFortyAndTwenty", "", Q55, W25, W25, -1, true,
                    "Это очень длинный вопрос, в нём ровно пя | сверхдлинноеслововсл | "
                    "сверхдлинноеслововсл | 0 | 0 | -1"},
        // A file cut short after its first record still links to the second: that stale link
        // must not lead to the node learnt on the other branch.
        TAppendCase{"ALinkOnePastTheLastRecordIsDropped", "a | b | c | 1 | 0 | -1", "p", "q", "r", 0,
                    false, "a | b | c | 0 | 1 | -1\n p | q | r | 0 | 0 | 0"},
        TAppendCase{"EmptyTextsAreStoredEmpty", "x | y | z | 0 | 0 | -1", "", "", "", 0, true,
                    "x | y | z | 1 | 0 | -1\n | | | 0 | 0 | 0"}),
    [](const auto& c) { return std::string(c.param.Name); });

// Looks at the nodes in memory, where the case above compares the file. Size counts stored
// characters, and an empty word has size 0.
TEST(AppendNode, CutTextsHaveExactlyTheirMaximumLength) {
  TTempDir dir;
  TWordTree tree(dir.Store());
  tree.LoadStore();
  tree.AppendNode(Cp(Q55), Cp(W25), "", -1, true);
  EXPECT_EQ(tree.Node(0).Question.Size(), 40u);
  EXPECT_EQ(tree.Node(0).YesWord.Size(), 20u);
  EXPECT_EQ(tree.Node(0).NoWord.Size(), 0u);
  EXPECT_EQ(tree.Node(0).Question.Utf8(), "Это очень длинный вопрос, в нём ровно пя");
}

TEST(AppendNode, TheFileKeepsTheBytesOfLoadedNodesAsRead) {
  // A foreign writer's leftovers in the bytes past each text, and an odd alignment byte.
  TBytes file = StoreFromText("Он? | да | нет | 0 | 0 | -1");
  // The offsets lie past the short texts: "Он?" ends at 3, "да" at 43 and "нет" at 65. Such bytes
  // mean nothing to the game but must survive a save.
  for (std::size_t at : {10u, 50u, 70u}) file[at] = 0xEE;
  file[83] = 0x42;
  TTempDir dir;
  WriteFileBytes(dir.Store(), file);
  TWordTree tree(dir.Store());
  tree.LoadStore();
  tree.AppendNode(Cp("Ещё?"), Cp("а"), Cp("б"), 0, true);
  const TBytes after = ReadFileBytes(dir.Store());
  // Stops here if the file is too short, because the next line takes its first 96 bytes.
  ASSERT_EQ(after.size(), 2 * RecordSize);
  TBytes first(after.begin(), after.begin() + RecordSize);
  // Offset 88 is the low byte of the ДА link. The new node has index 1, so this single byte goes
  // from 0 to 1.
  file[88] = 1;  // the one change: the new link
  EXPECT_EQ(first, file);
}

// Parent 3 is a real node, so the refusal comes from the full table alone. It must come before
// anything is changed: the count, the parent's link and the file are all as before.
TEST(AppendNode, RefusesALessonWhenEverySlotIsTaken) {
  TTempDir dir;
  const TBytes full = Records(1001);
  WriteFileBytes(dir.Store(), full);
  TWordTree tree(dir.Store());
  tree.LoadStore();
  EXPECT_THROW(tree.AppendNode("q", "y", "n", 3, true), ETreeFull);
  EXPECT_EQ(tree.NodeCount(), 1001);
  EXPECT_EQ(tree.Node(3).YesNext, 0);
  EXPECT_EQ(ReadFileBytes(dir.Store()), full);
}

TEST(AppendNode, ANonNodeParentLinksNothing) {
  TTempDir dir;
  WriteFileBytes(dir.Store(), StoreFromText("a | b | c | 0 | 0 | -1"));
  TWordTree tree(dir.Store());
  tree.LoadStore();
  for (int parent : {-1, 1, 5000}) {
    tree.AppendNode("q", "y", "n", parent, true);
    EXPECT_EQ(tree.Node(0).YesNext, 0) << "parent " << parent;
  }
}

// A damaged file: lengths above their maximum and links that lead nowhere.
// A game with no folder for its words: the tree plays from memory and touches no file at all.
TEST(AppendNode, AnEmptyStorePathKeepsTheLessonsInMemoryOnly) {
  TMemoryFiles files;
  TWordTree tree("", files);
  tree.LoadStore();
  EXPECT_EQ(tree.NodeCount(), 0);
  tree.AppendNode(Cp("Он мяукает?"), Cp("кот"), Cp("ёжик"), -1, false);
  tree.AppendNode(Cp("Он полосатый?"), Cp("тигр"), Cp("кот"), 0, true);
  EXPECT_EQ(tree.NodeCount(), 2);
  EXPECT_EQ(tree.Next(0, true), 1);
  EXPECT_FALSE(tree.ReadOnly());
  EXPECT_TRUE(files.Files.empty()) << files.Files.begin()->first;
}

// A damaged file: lengths above their maximum and links that lead nowhere.
TEST(DamagedFile, IsReadWithinTheTableAndWrittenBackUnchanged) {
  TBytes file = StoreFromText(R"(a | b | c | 1 | -7 | -1
                                 d | e | f | 5000 | 2 | 0)");
  file[0] = 255;                   // question length
  file[41] = 21;                   // yes-word length
  file[RecordSize + 62] = 200;     // no-word length of node 1
  TTempDir dir;
  WriteFileBytes(dir.Store(), file);
  TWordTree tree(dir.Store());
  tree.LoadStore();

  // A length byte of 255 reads as 40 and one of 21 or 200 as 20, so a text never runs into the
  // field after it.
  EXPECT_EQ(tree.Node(0).Question.Size(), 40u);
  EXPECT_EQ(tree.Node(0).YesWord.Size(), 20u);
  EXPECT_EQ(tree.Node(1).NoWord.Size(), 20u);
  EXPECT_EQ(tree.Next(0, true), 1);
  EXPECT_EQ(tree.Next(0, false), 0) << "negative link";
  EXPECT_EQ(tree.Next(1, true), 0) << "link beyond the table";
  // With two nodes in use the valid indexes are 0 and 1, so a link to 2 is one too far. Next
  // answers 0 for any link or node number it cannot use, which callers take as "nothing follows".
  EXPECT_EQ(tree.Next(1, false), 0) << "link to a slot not in use";
  EXPECT_EQ(tree.Next(-1, true), 0);
  EXPECT_EQ(tree.Next(4000, true), 0);

  tree.AppendNode("q", "y", "n", 1, false);  // links node 1's NoNext to 2, which is now in use
  EXPECT_EQ(tree.Next(1, false), 2);
  const TBytes after = ReadFileBytes(dir.Store());
  // Node 0 is not the parent of the new lesson, so even its lengths 255 and 21 must come back as
  // they were read. Just the first 96 bytes are compared; node 1 may differ.
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + RecordSize, after.begin()))
      << "node 0 is written back byte for byte";
}

// A code without a text of its own falls back to "I/O error" and the number, negative ones
// included. The exception made from a code carries the same text.
TEST(Errors, BoxTextsEndWithAFullStop) {
  const std::pair<int, const char*> cases[] = {
      {2, "File not found."},          {3, "Invalid filename."},
      {4, "Too many open files."},     {5, "File access denied."},
      {100, "Read beyond end of file."}, {101, "Disk full."},
      {17, "I/O error 17."},           {-3, "I/O error -3."},
  };
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(IoErrorText(code), text);
    EXPECT_STREQ(EInOutError(code).what(), text);
  }
}

#ifndef EDQUOT
// Where the name is missing, the EDQUOT row below then simply repeats the ENOSPC row and the table
// still compiles.
#define EDQUOT ENOSPC  // Windows has no disk quota errno
#endif

// Several errno values share one code, such as EACCES, EPERM, EROFS and EISDIR, which all give 5.
// One without a mapping, here EEXIST, comes through unchanged.
TEST(Errors, ErrnoValuesMapOntoTheCodes) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 2}, {ENAMETOOLONG, 3}, {EMFILE, 4}, {ENFILE, 4},   {EACCES, 5},   {EPERM, 5},
      {EROFS, 5},  {EISDIR, 5},       {ENOSPC, 101}, {EDQUOT, 101}, {EFBIG, 101}, {EEXIST, EEXIST},
  };
  for (const auto& [err, code] : cases) {
    EXPECT_EQ(IoCodeFromErrno(err), code) << "errno " << err;
    EXPECT_EQ(EInOutError::FromErrno(err).Code(), code);
  }
  // EIO is 5 on Linux, but it is not an access denial.
  EXPECT_STREQ(EInOutError::FromErrno(EIO).what(), "I/O error 5.");
  // The code alone does not settle the text: EInOutError(5) says "File access denied.", yet this
  // exception has code 5 and the general wording. Building the text from Code() later would lose
  // that difference.
  EXPECT_EQ(EInOutError::FromErrno(EIO).Code(), 5);
}

#ifdef _WIN32
// Win32ErrorBase is added to keep system error codes apart from errno values in one int. So 5 with
// the base is an access denial, while a plain EIO is not.
TEST(Errors, WindowsCodesAreTheTablesOwn) {
  const std::pair<int, const char*> cases[] = {
      {2, "File not found."},     {3, "Invalid filename."}, {4, "Too many open files."},
      {5, "File access denied."}, {32, "I/O error 32."},    {112, "I/O error 112."},
  };
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(IoCodeFromErrno(Win32ErrorBase + code), code);
    EXPECT_STREQ(EInOutError::FromErrno(Win32ErrorBase + code).what(), text);
  }
}
#endif

}  // namespace
