// store_faults_test.cpp: failed loads and saves never cost the player a lesson already stored.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <ostream>

#include "engine/io_error.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"
#include "tests/engine/tree_fixture.h"

#ifndef EDQUOT
#define EDQUOT ENOSPC  // Windows has no disk quota errno; the case repeats DiskFull there
#endif

namespace {

namespace fs = std::filesystem;

struct TSaveFault {
  const char* Name;
  TFileOp Op;
  int Errno;  // 0 with Write: a write that stores nothing
  int Code;
  const char* Text;
};

class SaveFault : public testing::TestWithParam<TSaveFault> {};

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const TSaveFault& c, std::ostream* out) { *out << c.Name; }

TEST_P(SaveFault, LeavesTheOldFileWholeAndTheRetryStoresTheSameLesson) {
  const TSaveFault& c = GetParam();
  TTempDir dir;
  const TBytes before = StoreFromText(ThreeNodes);
  WriteFileBytes(dir.Store(), before);
  TFaultyFiles files;
  TWordTree tree(dir.Store(), files);
  tree.LoadStore();

  files.FailNext(c.Op, c.Errno);
  try {
    tree.AppendNode(Cp("Он поёт?"), Cp("соловей"), Cp("орёл"), 2, true);
    FAIL() << "the save should have failed";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), c.Code);
    EXPECT_STREQ(e.what(), c.Text);
  }
  EXPECT_EQ(ReadFileBytes(dir.Store()), before) << "the old file, byte for byte";
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{StoreFileName});
  EXPECT_EQ(tree.NodeCount(), 3) << "the lesson is not counted";
  EXPECT_EQ(tree.Node(3).YesWord.Utf8(), "соловей") << "but its slot is filled";
  EXPECT_EQ(tree.Node(2).YesNext, 3) << "and linked";

  tree.AppendNode(Cp("Он поёт?"), Cp("соловей"), Cp("орёл"), 2, true);
  EXPECT_EQ(tree.NodeCount(), 4);
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(FourNodes)) << "one node, not two";
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, SaveFault,
    testing::Values(
        TSaveFault{"CreateNoSpace", TFileOp::CreateNew, ENOSPC, 101, "Disk full."},
        TSaveFault{"NameTooLong", TFileOp::CreateNew, ENAMETOOLONG, 3, "Invalid filename."},
        TSaveFault{"TooManyFiles", TFileOp::CreateNew, EMFILE, 4, "Too many open files."},
        TSaveFault{"DiskFull", TFileOp::Write, ENOSPC, 101, "Disk full."},
        TSaveFault{"QuotaExceeded", TFileOp::Write, EDQUOT, 101, "Disk full."},
        TSaveFault{"ShortWrite", TFileOp::Write, 0, 101, "Disk full."},
        TSaveFault{"KeepAttributesFails", TFileOp::KeepAttributes, EIO, 5, "I/O error 5."},
        TSaveFault{"FlushFails", TFileOp::Sync, EIO, 5, "I/O error 5."},
        TSaveFault{"CloseFails", TFileOp::Close, EIO, 5, "I/O error 5."},
        TSaveFault{"LastLookFails", TFileOp::Info, EIO, 5, "I/O error 5."},
        TSaveFault{"RenameDenied", TFileOp::Rename, EACCES, 5, "File access denied."},
        TSaveFault{"ReadOnlyFolder", TFileOp::Rename, EROFS, 5, "File access denied."}),
    [](const auto& c) { return std::string(c.param.Name); });

#ifdef _WIN32
// Windows' own codes, as the Win32 file layer passes them on: 2 to 5 with their texts, any
// other with its number.
INSTANTIATE_TEST_SUITE_P(
    WindowsCodes, SaveFault,
    testing::Values(
        TSaveFault{"PathNotFound", TFileOp::CreateNew, Win32ErrorBase + 3, 3, "Invalid filename."},
        TSaveFault{"DiskFull", TFileOp::Write, Win32ErrorBase + 112, 112, "I/O error 112."},
        TSaveFault{"HandleDiskFull", TFileOp::Write, Win32ErrorBase + 39, 39, "I/O error 39."},
        TSaveFault{"FlushFails", TFileOp::Sync, Win32ErrorBase + 1117, 1117, "I/O error 1117."},
        TSaveFault{"SharingViolation", TFileOp::Rename, Win32ErrorBase + 32, 32, "I/O error 32."},
        TSaveFault{"AccessDenied", TFileOp::Rename, Win32ErrorBase + 5, 5, "File access denied."}),
    [](const auto& c) { return std::string(c.param.Name); });
#endif

// The player gives up on a lesson whose save failed and teaches another one elsewhere: the
// abandoned lesson's link must not lead to the new node.
TEST(SaveFault, AnAbandonedLessonLeavesNoLinkToTheNextOne) {
  TTempDir dir;
  WriteFileBytes(dir.Store(), StoreFromText(ThreeNodes));
  TFaultyFiles files;
  TWordTree tree(dir.Store(), files);
  tree.LoadStore();
  files.FailNext(TFileOp::Rename, ENOSPC);
  EXPECT_THROW(tree.AppendNode(Cp("Он поёт?"), Cp("соловей"), Cp("орёл"), 2, true),
               EInOutError);

  tree.AppendNode(Cp("Он рычит?"), Cp("лев"), Cp("тигр"), 1, false);
  EXPECT_EQ(StoreToText(ReadFileBytes(dir.Store())),
            "Он мяукает? | кот | ёжик | 1 | 2 | -1\n"
            "Он полосатый? | тигр | кот | 0 | 3 | 0\n"
            "Он летает? | орёл | ёжик | 0 | 0 | 0\n"
            "Он рычит? | лев | тигр | 0 | 0 | 1\n");
}

#ifndef _WIN32  // POSIX only: Windows has no file-size limit per process (WindowsCodes above)
// A real write failure, as root too: a file-size limit makes write() fail with EFBIG.
TEST(SaveFault, FileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
  TTempDir dir;
  const TBytes before = StoreFromText(ThreeNodes);
  WriteFileBytes(dir.Store(), before);
  TWordTree tree(dir.Store());
  tree.LoadStore();

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 3 * RecordSize + 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int code = 0;
  try {
    tree.AppendNode(Cp("Он поёт?"), Cp("соловей"), Cp("орёл"), 2, true);
  } catch (const EInOutError& e) {
    code = e.Code();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(code, 101);
  EXPECT_EQ(ReadFileBytes(dir.Store()), before);
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{StoreFileName});
  tree.AppendNode(Cp("Он поёт?"), Cp("соловей"), Cp("орёл"), 2, true);
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(FourNodes));
}
#endif

// A save cut short leaves its temporary file. Another program's save may be running right
// now, so a leftover is removed only under the lock, and only a name a save of ours uses.
TEST(SaveFault, LeftoversAreRemovedOnlyUnderTheLockAndOnlyOurNames) {
  const std::vector<std::string> ours = {"Voprosy.vpr.tmp", "Voprosy.vpr.0123abcd.tmp"};
  const std::vector<std::string> foreign = {
#ifndef _WIN32  // Windows' names ignore case: this one would be the same file as ours
      "Voprosy.vpr.0123ABCD.tmp",
#endif
      "Voprosy.vpr.0123abc.tmp", "Voprosy.vpr.tmpx", "Other.vpr.0123abcd.tmp",
      "Voprosy.vpr.0123abcd.tmp.keep"};
  for (const bool locked : {false, true}) {
    TTempDir dir;
    for (const auto& name : ours) WriteFileBytes(dir.Path() / name, TBytes(50, 0x77));
    for (const auto& name : foreign) WriteFileBytes(dir.Path() / name, TBytes(5, 0x55));
    TWordTree tree(dir.Store());
    tree.SetLockHeld(locked);
    tree.LoadStore();
    tree.AppendNode("q", "y", "n", -1, true);
    EXPECT_EQ(ReadFileBytes(dir.Store()).size(), RecordSize);
    for (const auto& name : ours) EXPECT_EQ(fs::exists(dir.Path() / name), !locked) << name;
    for (const auto& name : foreign) {
      EXPECT_EQ(ReadFileBytes(dir.Path() / name), TBytes(5, 0x55)) << name;
    }
  }
}

TEST(SaveFault, ASymbolicLinkAtTheTemporaryNameIsNotFollowed) {
  TTempDir dir;
  const fs::path victim = dir.Path() / "victim";
  WriteFileBytes(victim, TBytes(7, 0x11));
  std::error_code refused;
  fs::create_symlink(victim, dir.Store() + ".tmp", refused);
  // Windows lets only some users make symbolic links, and wine none.
  if (refused) GTEST_SKIP() << "no symbolic links here: " << refused.message();
  TWordTree tree(dir.Store());
  tree.LoadStore();
  tree.AppendNode("q", "y", "n", -1, true);
  EXPECT_EQ(ReadFileBytes(victim), TBytes(7, 0x11));
  EXPECT_EQ(ReadFileBytes(dir.Store()).size(), RecordSize);
}

struct TLoadFault {
  const char* Name;
  bool FileExists;
  TFileOp Op;
  int Errno;
  int Code;
  int NodesRead;
};

class LoadFault : public testing::TestWithParam<TLoadFault> {};

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const TLoadFault& c, std::ostream* out) { *out << c.Name; }

// A file that was not read to its end is never replaced by the few nodes in memory.
TEST_P(LoadFault, KeepsTheNodesReadAndRefusesEverySave) {
  const TLoadFault& c = GetParam();
  TTempDir dir;
  const TBytes before = StoreFromText(FourNodes);
  if (c.FileExists) WriteFileBytes(dir.Store(), before);
  TFaultyFiles files;
  files.ReadChunk = 150;  // the third read fails after 300 bytes: three whole records
  files.FailOp = c.Op;
  files.FailAt = c.Op == TFileOp::Read ? 3 : 1;
  files.FailErrno = c.Errno;
  // Not even readable: a file that is only read-only is played (ReadOnlyStore below).
  files.Refused[TFileOp::OpenForReading] = EACCES;
  TWordTree tree(dir.Store(), files);

  try {
    tree.LoadStore();
    FAIL() << "the load should have failed";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), c.Code);
  }
  EXPECT_EQ(tree.NodeCount(), c.NodesRead);
  EXPECT_EQ(tree.LoadErrorCode(), c.Code);
  EXPECT_EQ(fs::exists(dir.Store()), c.FileExists) << "nothing is created over a file";

  try {
    tree.AppendNode("q", "y", "n", 0, true);
    FAIL() << "the save should have been refused";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), c.Code);
  }
  EXPECT_EQ(tree.NodeCount(), c.NodesRead);
  if (c.FileExists) {
    EXPECT_EQ(ReadFileBytes(dir.Store()), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LoadFault,
    testing::Values(TLoadFault{"OpenDenied", true, TFileOp::OpenRegular, EACCES, 5, 0},
                    TLoadFault{"OpenTooManyFiles", true, TFileOp::OpenRegular, EMFILE, 4, 0},
                    TLoadFault{"ReadFailsPartWay", true, TFileOp::Read, EIO, 5, 3},
                    TLoadFault{"CannotCreate", false, TFileOp::CreateEmpty, EACCES, 5, 0}),
    [](const auto& c) { return std::string(c.param.Name); });

// A store the account may read but not write (the read-only attribute, permission bits): the
// game plays its tree, keeps the lessons in memory without an error for each, never writes
// the file, and the first lesson after the file takes writing again stores them all.
TEST(ReadOnlyStore, IsPlayedAndTheFirstLessonAfterItTakesWritingKeepsEveryLesson) {
  TTempDir dir;
  const TBytes before = StoreFromText(FourNodes);
  WriteFileBytes(dir.Store(), before);
  TFaultyFiles files;
  files.Refused[TFileOp::OpenRegular] = EACCES;
  files.Refused[TFileOp::OpenExisting] = EACCES;
  TWordTree tree(dir.Store(), files);
  tree.LoadStore();
  EXPECT_EQ(tree.NodeCount(), 4);
  EXPECT_EQ(tree.LoadErrorCode(), 0);
  EXPECT_TRUE(tree.ReadOnly());

  tree.AppendNode(Cp("Он лает?"), Cp("пёс"), Cp("кот"), 1, false);
  EXPECT_EQ(tree.NodeCount(), 5);
  EXPECT_TRUE(tree.ReadOnly());
  EXPECT_EQ(ReadFileBytes(dir.Store()), before) << "a read-only store was written";
  EXPECT_EQ(files.Calls[TFileOp::CreateNew], 0) << "a save was begun";
  // The Словарик's replacement promises the file, and says it cannot.
  EXPECT_THROW(tree.ReplaceNodes(tree.InUse()), EInOutError);
  EXPECT_EQ(ReadFileBytes(dir.Store()), before);

  files.Refused.clear();
  tree.AppendNode(Cp("Он мычит?"), Cp("корова"), Cp("пёс"), 4, false);
  EXPECT_FALSE(tree.ReadOnly());
  EXPECT_EQ(tree.NodeCount(), 6);
  EXPECT_EQ(StoreToText(ReadFileBytes(dir.Store())), StoreToText(StoreFromText(R"(
    Он мяукает?   | кот     | ёжик | 1 | 2 | -1
    Он полосатый? | тигр    | кот  |  0 | 4 | 0
    Он летает?    | орёл    | ёжик |  3 | 0 | 0
    Он поёт?      | соловей | орёл |  0 | 0 | 2
    Он лает?      | пёс     | кот  |  0 | 5 | 1
    Он мычит?     | корова  | пёс  |  0 | 0 | 4
  )")));
}

// A store that cannot even be read stays what it was: an error at the load, and no save.
TEST(ReadOnlyStore, AFileThatCannotBeReadEitherIsNoReadOnlyStore) {
  TTempDir dir;
  WriteFileBytes(dir.Store(), StoreFromText(FourNodes));
  TFaultyFiles files;
  files.Refused[TFileOp::OpenRegular] = EACCES;
  files.Refused[TFileOp::OpenForReading] = EACCES;
  TWordTree tree(dir.Store(), files);
  EXPECT_THROW(tree.LoadStore(), EInOutError);
  EXPECT_FALSE(tree.ReadOnly());
  EXPECT_THROW(tree.AppendNode("q", "y", "n", 0, true), EInOutError);
}

}  // namespace
