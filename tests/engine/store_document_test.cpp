// store_document_test.cpp: opening a store to look at it, and writing it back only when safe:
// backups, a store changed by another program, a store not read to its end, failed saves.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>

#include "engine/io_error.h"
#include "engine/store_document.h"
#include "engine/store_lock.h"
#include "engine/text_form.h"
#include "tests/engine/tree_fixture.h"

namespace {

namespace fs = std::filesystem;

// Checks how TStoreDocument opens, shows and rewrites a store, using real files in a temporary
// folder. A test puts bytes on disk, opens a document on them and then calls Replace or Write,
// looking both at the exception and at what the disk holds afterwards. Between opening and
// writing, the file may be altered behind the document's back, locked as a game would lock it, or
// made to fail through a TFaultyFiles given to the constructor. Refusals are checked against the
// bytes on disk, which must still be those the test put there. The last suite applies the same
// demand to WriteTextFile, which writes plain text.
class StoreDocument : public testing::Test {
protected:
  // Must stay above FStore: members are initialised in the order they are declared, and FStore
  // asks FDir for its path.
  TTempDir FDir;
  std::string FStore = FDir.Store();
};

TEST_F(StoreDocument, AMissingFileIsAnEmptyTreeAndIsNotCreated) {
  TStoreDocument document(FStore);
  document.Open();
  EXPECT_TRUE(document.Nodes().empty());
  EXPECT_FALSE(document.Existed());
  // A missing file is no read error, so the document stays writable: a later Replace may create
  // the store.
  EXPECT_EQ(document.ReadErrorCode(), 0);
  EXPECT_FALSE(fs::exists(FStore));
  EXPECT_FALSE(document.ChangedOnDisk());
}

TEST_F(StoreDocument, BackupsAreNamedByTimeAndTheNewestTenAreKept) {
  // A copy an earlier version kept under the one fixed name stays, listed as the oldest.
  const TBytes legacy = StoreFromText(TwoNodes);
  WriteFileBytes(FStore + ".bak", legacy);
  WriteFileBytes(FStore, StoreFromText("В0? | а | б | 0 | 0 | -1\n"));
  TStoreDocument document(FStore);
  document.Open();
  // More copies than are kept, most of them within one second, as a script's loop makes them.
  constexpr int Writes = TStoreDocument::KeptBackups + 5;
  std::vector<std::string> made;
  for (int i = 1; i <= Writes; ++i) {
    const std::string lines = "В" + std::to_string(i) + "? | а | б | 0 | 0 | -1\n";
    made.push_back(document.Replace(NodesFromText(lines), true));
    ASSERT_FALSE(made.back().empty());
  }
  // A Windows store path has backslashes.
  const std::regex name(R"(.*[/\\]Voprosy\.vpr\.\d{4}-\d\d-\d\d-\d{6}(-\d+)?\.bak)");
  for (const std::string& m : made) EXPECT_TRUE(std::regex_match(m, name)) << m;
  EXPECT_TRUE(std::any_of(made.begin(), made.end(),
                          [](const std::string& m) { return m.ends_with("-2.bak"); }))
      << "copies within one second take a counter";

  const std::vector<TBackup> kept = document.Backups();
  ASSERT_EQ(kept.size(), std::size_t(TStoreDocument::KeptBackups + 1));
  for (int k = 0; k < TStoreDocument::KeptBackups; ++k) {
    // Newest first: the copy made before write n holds version n-1.
    const int version = Writes - 1 - k;
    EXPECT_EQ(kept[std::size_t(k)].Path, made[std::size_t(version)]);
    EXPECT_EQ(StoreToText(ReadFileBytes(kept[std::size_t(k)].Path)),
              "В" + std::to_string(version) + "? | а | б | 0 | 0 | -1\n");
    EXPECT_EQ(kept[std::size_t(k)].Questions, 1);
    EXPECT_TRUE(std::regex_match(kept[std::size_t(k)].Date,
                                 std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)")))
        << kept[std::size_t(k)].Date;
  }
  for (int version = 0; version < Writes - TStoreDocument::KeptBackups; ++version) {
    EXPECT_FALSE(fs::exists(made[std::size_t(version)])) << "an old copy is removed";
  }
  EXPECT_EQ(kept.back().Path, FStore + ".bak");
  EXPECT_EQ(kept.back().Questions, 2);
  EXPECT_EQ(ReadFileBytes(FStore + ".bak"), legacy);
}

// Ten copies whose names are later than now (a clock once ahead, a folder brought from another
// computer) made the copy of a change the oldest by name, and it was removed at once.
TEST_F(StoreDocument, TheCopyMadeBeforeAChangeIsKeptWhateverTheOthersAreNamed) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  std::vector<std::string> later;
  for (int i = 0; i < TStoreDocument::KeptBackups; ++i) {
    later.push_back(FStore + ".2099-01-01-0000" + std::to_string(10 + i) + ".bak");
    WriteFileBytes(later.back(), StoreFromText(OneNode));
    // Written an hour ago, a second apart: the first is the oldest.
    fs::last_write_time(later.back(), fs::file_time_type::clock::now() - std::chrono::hours(1) +
                                          std::chrono::seconds(i));
  }
  TStoreDocument document(FStore);
  document.Open();
  const std::string made = document.Replace(NodesFromText(FiveNodes), true);
  ASSERT_TRUE(fs::exists(made)) << made;
  EXPECT_EQ(ReadFileBytes(made), StoreFromText(TwoNodes));
  EXPECT_FALSE(fs::exists(later.front())) << "the copy written first goes";

  const std::vector<TBackup> kept = document.Backups();
  ASSERT_EQ(kept.size(), std::size_t(TStoreDocument::KeptBackups));
  EXPECT_EQ(kept[0].Path, made) << "the newest by when it was made";
  EXPECT_FALSE(kept[0].LaterThanNow);
  EXPECT_EQ(kept[1].Path, later.back());
  EXPECT_TRUE(kept[1].LaterThanNow);
  EXPECT_EQ(kept[1].Date, "01.01.2099 00:00:19");
}

#ifndef _WIN32  // POSIX only: Windows has no permission bits; a backup takes the folder's ACL
TEST_F(StoreDocument, TheBackupOfAPrivateStoreStaysPrivate) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  fs::permissions(FStore, fs::perms::owner_read | fs::perms::owner_write);
  TStoreDocument document(FStore);
  document.Open();
  const std::string backup = document.Replace({}, true);
  EXPECT_EQ(fs::status(backup).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(FStore).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}
#endif

TEST_F(StoreDocument, ReplaceWithoutAFileMakesNoBackupAndCreatesTheFolder) {
  const std::string nested = (FDir.Path() / "kubyrka" / "Voprosy.vpr").string();
  TStoreDocument document(nested);
  document.Open();
  // A backup is asked for, but there is nothing to copy, so the path comes back empty. The missing
  // parent folder is no error either, at Open or here.
  EXPECT_EQ(document.Replace(NodesFromText(TwoNodes), true), "");
  EXPECT_EQ(StoreToText(ReadFileBytes(nested)), StoreToText(StoreFromText(TwoNodes)));
  // This second document is never opened: Backups works from the path alone.
  EXPECT_TRUE(TStoreDocument(nested).Backups().empty());
}

TEST_F(StoreDocument, AStoreChangedOnDiskIsReadAgainNotOverwritten) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  TStoreDocument document(FStore);
  document.Open();
  // The game learns a lesson meanwhile.
  const TBytes learnt = StoreFromText(std::string(TwoNodes) + "Он рычит? | лев | тигр | 0 | 0 | 1\n");
  WriteFileBytes(FStore, learnt);
  EXPECT_TRUE(document.ChangedOnDisk());
  // Replace reads the file again before it throws. The caller can therefore show the new tree at
  // once, and a repeated Replace is measured against that newer file and goes through, as the end
  // of the test does.
  EXPECT_THROW(document.Replace({}, false), EStoreReread);
  EXPECT_EQ(ReadFileBytes(FStore), learnt);
  EXPECT_EQ(document.Nodes().size(), 3u) << "read again";
  EXPECT_FALSE(document.ChangedOnDisk());
  document.Replace({}, false);
  // An empty tree is stored as a file of no bytes; the file is not removed.
  EXPECT_EQ(fs::file_size(FStore), 0u);
}

TEST_F(StoreDocument, AStoreNotReadToItsEndIsShownButNeverWritten) {
  const TBytes bytes = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, bytes);
  TFaultyFiles files;
  // One record for each read: the first read brings node 0 and the second fails, so exactly one of
  // the two nodes is known. Saving from that state would lose the other.
  files.ReadChunk = RecordSize;
  files.FailOp = TFileOp::Read;
  files.FailAt = 2;
  files.FailErrno = EIO;
  TStoreDocument document(FStore, files);
  // Open does not throw on a failed read; the error is kept for ReadErrorCode and the nodes
  // already read stay.
  document.Open();
  EXPECT_EQ(document.Nodes().size(), 1u) << "what was read is shown";
  EXPECT_NE(document.ReadErrorCode(), 0);
  EXPECT_FALSE(document.ReadOnlyReason().empty());
  EXPECT_THROW(document.Replace({}, true), EStoreUnread);
  EXPECT_EQ(ReadFileBytes(FStore), bytes);
  // The refusal comes before the backup step, so even with a backup requested no copy appears.
  EXPECT_TRUE(TStoreDocument(FStore).Backups().empty());
}

TEST_F(StoreDocument, AFailedSaveLeavesTheFileAndTheShownTreeAsTheyWere) {
  const TBytes bytes = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, bytes);
  TFaultyFiles files;
  // By the time of the rename the new content is already in the temporary file. A failure here
  // must therefore remove that file, and the shown tree may change only once the rename has
  // succeeded.
  files.FailOp = TFileOp::Rename;
  files.FailAt = 1;
  files.FailErrno = ENOSPC;
  TStoreDocument document(FStore, files);
  document.Open();
  try {
    document.Replace({}, true);
    FAIL() << "the save must fail";
  } catch (const EInOutError& e) {
    EXPECT_EQ(RussianErrorText(e), "Диск заполнен.");
  }
  EXPECT_EQ(ReadFileBytes(FStore), bytes);
  EXPECT_EQ(NodesToText(document.Nodes()), StoreToText(bytes));
  EXPECT_FALSE(fs::exists(FStore + ".tmp"));
}

TEST_F(StoreDocument, WhileAGameHoldsTheLockTheStoreIsOnlyShown) {
  const TBytes bytes = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, bytes);
  TStoreDocument document(FStore);
  {
    // The lock is held by this same process, so the document must notice a holder inside its own
    // process too. The closing brace releases it.
    const TStoreLock game(FStore);
    ASSERT_TRUE(game.Taken());
    document.Open();
    EXPECT_TRUE(document.InUseByGame());
    EXPECT_EQ(document.Nodes().size(), 2u) << "shown all the same";
    EXPECT_NE(document.ReadOnlyReason(), "");
    EXPECT_THROW(document.Replace({}, true), EStoreInUse);
    EXPECT_EQ(ReadFileBytes(FStore), bytes);
    EXPECT_TRUE(TStoreDocument(FStore).Backups().empty());
  }
  // Looking at the lock again is enough to lift the refusal; the store need not be opened a second
  // time.
  document.LookAtLock();
  EXPECT_FALSE(document.InUseByGame());
  EXPECT_EQ(document.ReadOnlyReason(), "");
  document.Replace({}, false);
  EXPECT_EQ(fs::file_size(FStore), 0u);
}

TEST_F(StoreDocument, AStoreReplacedByAnotherProgramIsReadAgain) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  TStoreDocument document(FStore);
  document.Open();
  // The game saves through a new file renamed over the old one: same bytes, another file.
  const std::string other = FStore + ".new";
  WriteFileBytes(other, StoreFromText(TwoNodes));
  fs::rename(other, FStore);
  // Length and contents are equal, so comparing those alone would miss the replacement.
  EXPECT_TRUE(document.ChangedOnDisk());
  EXPECT_THROW(document.Replace({}, false), EStoreReread);
  EXPECT_FALSE(document.ChangedOnDisk());
}

TEST_F(StoreDocument, AStoreThatAppearsAfterOpeningIsNotOverwritten) {
  TStoreDocument document(FStore);
  document.Open();
  const TBytes learnt = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, learnt);
  // Having found no file at Open is a state like any other: a file that turns up later counts as a
  // change and is read before anything is written.
  EXPECT_THROW(document.Replace({}, false), EStoreReread);
  EXPECT_EQ(ReadFileBytes(FStore), learnt);
  EXPECT_EQ(document.Nodes().size(), 2u);
}

TEST_F(StoreDocument, MoreThanTheTableHoldsIsRefused) {
  TStoreDocument document(FStore);
  document.Open();
  // The count is checked before the disk is touched, so a refused tree does not even create the
  // file.
  EXPECT_THROW(document.Replace(std::vector<TWordNode>(1002), false), ETreeFull);
  EXPECT_FALSE(fs::exists(FStore));
}

TEST_F(StoreDocument, LookingAtAStoreLeavesNoLockFileBesideIt) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  TStoreDocument document(FStore);
  document.Open();
  document.LookAtLock();
  EXPECT_FALSE(document.InUseByGame());
  // Comparing the whole folder catches a lock file under any name.
  EXPECT_EQ(FolderNames(FDir.Path()), std::vector<std::string>{StoreFileName});
  // Once a game has made its lock file, a game that holds it is seen.
  {
    const TStoreLock game(FStore);
    document.LookAtLock();
    EXPECT_TRUE(document.InUseByGame());
  }
  document.LookAtLock();
  EXPECT_FALSE(document.InUseByGame());
}

// Bytes is a function so that the content is built when the test runs, not when the suite is
// registered.
struct TContentsCase {
  const char* Name;
  std::function<TBytes()> Bytes;
  bool NotAStore;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace. Without it
// a failure would print the struct as raw bytes.
void PrintTo(const TContentsCase& c, std::ostream* out) { *out << c.Name; }

class StoreContents : public testing::TestWithParam<TContentsCase> {};

TEST_P(StoreContents, AFileThatIsNoStoreIsOnlyShown) {
  TTempDir dir;
  const std::string store = dir.Store();
  const TBytes bytes = GetParam().Bytes();
  WriteFileBytes(store, bytes);
  TStoreDocument document(store);
  document.Open();
  EXPECT_EQ(document.NotAStore(), GetParam().NotAStore);
  // Real stores, damaged ones included, are done here; the rest concerns only files that need the
  // user's consent.
  if (!GetParam().NotAStore) return;
  EXPECT_TRUE(document.ReadOnlyReason().starts_with("Это не файл Кубырки")) << document.ReadOnlyReason();
  EXPECT_THROW(document.Write(document.Version(), [](TNodeSpan, bool) {
    return std::vector<TWordNode>{};
  }), ENotAStore);
  EXPECT_EQ(ReadFileBytes(store), bytes);
  EXPECT_TRUE(document.Backups().empty());
  // Only on the user's word, and with a copy of what it held.
  document.AllowWritingOver();
  EXPECT_EQ(document.ReadOnlyReason(), "");
  // No backup is asked for in this call, yet the result must name one: the bytes being replaced
  // are not a store and could not be rebuilt from the tree.
  const TWriteResult result = document.Write(document.Version(), [](TNodeSpan, bool) {
    return NodesFromText(TwoNodes);
  });
  EXPECT_EQ(ReadFileBytes(result.Backup), bytes);
  EXPECT_EQ(StoreToText(ReadFileBytes(store)), StoreToText(StoreFromText(TwoNodes)));
}

// Takes the bytes as they are, without making records of them, unlike StoreFromText.
TBytes TextBytes(const std::string& text) { return TBytes(text.begin(), text.end()); }

// The flag tells whether the bytes must be taken for something other than a store. A file of no
// bytes is a store, as saving an empty tree produces one.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreContents,
    testing::Values(
        TContentsCase{"ItsOwnExportedText",
                      [] { return TextBytes(ExportText(NodesFromText(TwoNodes))); }, true},
        TContentsCase{"AFewLettersOfText", [] { return TextBytes("кот\n"); }, true},
        TContentsCase{"JunkOfNoWholeRecords",
                      [] {
                        TBytes junk(RecordSize * 5 + 7, 0xee);
                        junk[10] = 0;
                        return junk;
                      },
                      true},
        TContentsCase{"AStore", [] { return StoreFromText(TwoNodes); }, false},
        TContentsCase{"ADamagedStoreWithABrokenRecordAndARemainder",
                      [] {
                        // Node 0 links to node 7 although only nodes 0 and 1 exist; one byte is
                        // then altered and five are left over at the end. Damage like this must
                        // not turn a store into a foreign file, so a length that is no multiple of
                        // RecordSize is not enough to reject it.
                        TBytes damaged = StoreFromText("А? | а | я | 7 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\n");
                        damaged[41] = 33;
                        damaged.insert(damaged.end(), 5, 0);
                        return damaged;
                      },
                      false},
        TContentsCase{"AnEmptyStore", [] { return TBytes{}; }, false}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST_F(StoreDocument, AWriteRefusedByItsOperationChangesNothing) {
  const TBytes bytes = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, bytes);
  TStoreDocument document(FStore);
  document.Open();
  const std::uint64_t prepared = document.Version();
  const TBytes learnt = StoreFromText(std::string(TwoNodes) + "Он рычит? | лев | тигр | 0 | 0 | 1\n");
  WriteFileBytes(FStore, learnt);
  bool sawChange = false;
  std::size_t sawNodes = 0;
  // Unlike Replace, Write does not stop at a changed file: it reads it again and lets the
  // operation decide, passing the fresh nodes and whether they differ from the prepared version.
  // An exception from the operation comes out before any backup or save. The lambda names its
  // return type because a body that only throws would be deduced as void.
  EXPECT_THROW(document.Write(prepared,
                              [&](TNodeSpan nodes, bool changed) -> std::vector<TWordNode> {
                                sawChange = changed;
                                sawNodes = nodes.size();
                                throw EStoreMoved("gone");
                              }),
               EStoreMoved);
  EXPECT_TRUE(sawChange);
  EXPECT_EQ(sawNodes, 3u) << "the operation is decided on the file as it is now";
  EXPECT_EQ(ReadFileBytes(FStore), learnt);
  EXPECT_TRUE(document.Backups().empty());
}

TEST_F(StoreDocument, AStoreTheSystemKeepsReadOnlyIsShownNeverWritten) {
  const TBytes bytes = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, bytes);
  TFaultyFiles files;
  // Both opens are refused every time, while opening for reading alone still works. That is why
  // ReadErrorCode stays 0 and the errno shows up in SystemReadOnly instead.
  files.Refused[TFileOp::OpenRegular] = EROFS;
  files.Refused[TFileOp::OpenExisting] = EROFS;
  TStoreDocument document(FStore, files);
  document.Open();
  EXPECT_EQ(document.ReadErrorCode(), 0);
  EXPECT_EQ(document.SystemReadOnly(), EROFS);
  EXPECT_EQ(NodesToText(document.Nodes()), StoreToText(bytes));
  EXPECT_EQ(document.ReadOnlyReason(),
            "Файл только для чтения: диск или папка открыты только для чтения. Словарик только "
            "показывает его; сохранить его в текст можно.");
  EXPECT_THROW(document.Replace({}, true), EStoreReadOnly);
  EXPECT_EQ(ReadFileBytes(FStore), bytes);
}

// A write of the text cut short (a crash, a pulled plug) left its temporary beside it: the next
// write takes it away, as a save of the store does with its own; another file's stays.
TEST(TextFile, AWriteSweepsTheTemporariesAnEarlierOneLeft) {
  TTempDir dir;
  const std::string text = (dir.Path() / "slova.txt").string();
  const std::vector<std::string> left = {"slova.txt.tmp", "slova.txt.0123abcd.tmp"};
  for (const std::string& name : left) WriteFileBytes(dir.Path() / name, TBytes(9, 0x77));
  WriteFileBytes(dir.Path() / "slova.txt.keep", TBytes(3, 0x55));
  WriteFileBytes(dir.Path() / "other.txt.0123abcd.tmp", TBytes(3, 0x55));
  WriteTextFile(text, "текст\n", dir.Store(), SystemFiles());
  EXPECT_EQ(FolderNames(dir.Path()),
            (std::vector<std::string>{"other.txt.0123abcd.tmp", "slova.txt", "slova.txt.keep"}));
  EXPECT_EQ(ReadFileBytes(text), (TBytes{0xd1, 0x82, 0xd0, 0xb5, 0xd0, 0xba, 0xd1, 0x81, 0xd1,
                                         0x82, '\n'}));
}

struct TTextFault {
  TFileOp Op;
  int Err;
  const char* Text;
  int At = 1;  // the call that fails: the look at the old text closes a file first
};

void PrintTo(const TTextFault& f, std::ostream* out) { *out << FileOpName(f.Op); }

class TextFileFaults : public testing::TestWithParam<TTextFault> {};

// The folder must end up holding only the old text, so a temporary file has to be cleaned up
// whichever step failed.
TEST_P(TextFileFaults, AFailedWriteLeavesTheOldTextAndSaysWhy) {
  TTempDir dir;
  const std::string text = (dir.Path() / "slova.txt").string();
  WriteFileBytes(text, TBytes{'o', 'l', 'd'});
  TFaultyFiles files;
  files.FailOp = GetParam().Op;
  files.FailAt = GetParam().At;
  files.FailErrno = GetParam().Err;
  try {
    WriteTextFile(text, "новый текст\n", dir.Store(), files);
    FAIL() << "the write must fail";
  } catch (const ETextNotWritten& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().Text);
  }
  EXPECT_EQ(ReadFileBytes(text), (TBytes{'o', 'l', 'd'}));
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"slova.txt"});
}

// A write with errno 0 stores nothing and is reported as a full disk. An errno without a wording
// of its own appears by number, as EIO does with 5 and EXDEV with 18. The index in the test name
// keeps the two Write cases apart, as GoogleTest requires unique names.
INSTANTIATE_TEST_SUITE_P(
    Ops, TextFileFaults,
    testing::Values(
        TTextFault{TFileOp::Write, ENOSPC, "Диск заполнен; текст не записан, прежний файл не тронут."},
        TTextFault{TFileOp::Write, 0, "Диск заполнен; текст не записан, прежний файл не тронут."},
        TTextFault{TFileOp::Sync, EIO, "Ошибка ввода-вывода 5; текст не записан, прежний файл не тронут."},
        TTextFault{TFileOp::Close, EIO, "Ошибка ввода-вывода 5; текст не записан, прежний файл не тронут.", 2},
        TTextFault{TFileOp::CreateNew, EACCES, "Нет доступа к файлу; текст не записан, прежний файл не тронут."},
        TTextFault{TFileOp::Rename, EXDEV, "Ошибка ввода-вывода 18; текст не записан, прежний файл не тронут."}),
    [](const auto& c) { return std::string(FileOpName(c.param.Op)) + std::to_string(c.index); });

}  // namespace
