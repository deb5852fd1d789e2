// store_files_win32_test.cpp: the store on Windows: its lock, what is no store, Cyrillic paths,
// Windows' own error codes and the file layer's seeks and cuts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/io_error.h"
#include "engine/store_lock.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"
#include "tests/engine/tree_fixture.h"

namespace {

namespace fs = std::filesystem;

// Store paths are passed as UTF-8 strings. path::string() would go through Windows' narrow code
// page and could lose Cyrillic letters, so the UTF-8 bytes are copied one by one out of the
// char8_t string.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The code LoadStore raised, 0 when it raised nothing.
int LoadCode(TWordTree& tree) {
  try {
    tree.LoadStore();
  } catch (const EInOutError& error) {
    return error.Code();
  }
  return 0;
}

// Like LoadCode, but gives the message the player would see. Only EInOutError is caught, so an
// exception of another type still fails the calling test.
std::string LoadText(TWordTree& tree) {
  try {
    tree.LoadStore();
  } catch (const EInOutError& error) {
    return error.what();
  }
  return "";
}

TEST(Win32Lock, EveryWayOfNamingTheStoreMeetsTheSameLock) {
  TTempDir dir;
  fs::create_directories(dir.Path() / "game");
  const std::string store = Utf8(dir.Path() / "game" / StoreFileName);
  TStoreLock first(store);
  ASSERT_EQ(first.State(), TLockState::Taken);
  EXPECT_FALSE(fs::exists(store)) << "the lock makes no store";

  const fs::path current = fs::current_path();
  // The last two names in the list are bare file names, which only mean this store while "game" is
  // the current folder.
  fs::current_path(dir.Path() / "game");
  std::string upper = StoreFileName;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values.
  // File names ignore case on Windows, so the upper-case name has to reach the same lock.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& other :
       {store, Utf8(dir.Path() / "game" / "." / StoreFileName),
        Utf8(dir.Path()) + "/game/" + StoreFileName, std::string(StoreFileName), upper}) {
    TStoreLock second(other);
    EXPECT_EQ(second.State(), TLockState::HeldByAnother) << other;
    // The key is filled in even when the lock was not obtained, and it does not depend on how the
    // path was spelled.
    EXPECT_EQ(second.Key(), first.Key()) << other;
  }
  // Windows does not delete a folder that is a process's current one, and later tests expect the
  // old folder. Only EXPECT checks stand between the two changes, so a failed check does not skip
  // this line.
  fs::current_path(current);
  TStoreLock elsewhere(Utf8(dir.Path() / "Other.vpr"));
  EXPECT_EQ(elsewhere.State(), TLockState::Taken) << "another store has a lock of its own";
  EXPECT_NE(elsewhere.Key(), first.Key());
}

TEST(Win32Lock, IsFreeAgainOnceItsHolderIsGone) {
  TTempDir dir;
  {
    // The inner block ends the first lock's life before the second is tried. Within one process
    // too, a second object would otherwise get HeldByAnother.
    TStoreLock first(dir.Store());
    ASSERT_TRUE(first.Taken());
  }
  TStoreLock again(dir.Store());
  EXPECT_TRUE(again.Taken());
}

TEST(Win32Store, AFolderUnderTheStoresNameIsRefusedAndLeftAlone) {
  TTempDir dir;
  // The subfolder makes the folder non-empty, so the last checks would notice if a save had
  // cleared or replaced it.
  fs::create_directories(dir.Path() / StoreFileName / "inside");
  TWordTree tree(dir.Store());
  EXPECT_EQ(LoadText(tree), "File access denied.");
  EXPECT_THROW(tree.AppendNode("q", "y", "n", -1, true), EInOutError);
  EXPECT_TRUE(fs::is_directory(dir.Path() / StoreFileName / "inside"));
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{StoreFileName});
}

TEST(Win32Store, ADeviceIsNoStore) {
  // NUL is a device name that Windows recognises in any folder. It can be opened and written, so
  // the refusal with code 5 has to come from a look at what kind of thing it is.
  TWordTree tree("NUL");
  EXPECT_EQ(LoadCode(tree), 5);
  EXPECT_THROW(tree.AppendNode("q", "y", "n", -1, true), EInOutError);
}

// As on Linux: the folder is not made, and the store is reported not found.
TEST(Win32Store, AMissingFolderIsNoFileAndIsNotMade) {
  TTempDir dir;
  TWordTree tree(Utf8(dir.Path() / "missing" / StoreFileName));
  EXPECT_EQ(LoadText(tree), "File not found.");
  // The code stays readable on the tree after the exception has been caught.
  EXPECT_EQ(tree.LoadErrorCode(), 2);
  EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
}

TEST(Win32Store, ACyrillicPathIsTheFolderOfThatName) {
  TTempDir dir;
  // The u8 literal is decoded as UTF-8 whatever the code page, so the folder gets exactly this
  // name.
  const fs::path folder = dir.Path() / fs::path(u8"Кубырка и дети");
  fs::create_directories(folder);
  const std::string store = Utf8(folder / StoreFileName);
  {
    // The first tree is gone before the file is read again, so the node found later can only have
    // come from the disk. Parent -1 marks the root of an empty tree.
    TWordTree tree(store);
    tree.LoadStore();
    tree.AppendNode(Cp("Он мяукает?"), Cp("кот"), Cp("ёжик"), -1, true);
  }
  EXPECT_EQ(StoreToText(ReadFileBytes(folder / StoreFileName)), "Он мяукает? | кот | ёжик | 0 | 0 | -1\n");
  EXPECT_EQ(FolderNames(folder),
            (std::vector<std::string>{StoreFileName})) << "no temporary file is left";
  TWordTree again(store);
  again.LoadStore();
  EXPECT_EQ(again.NodeCount(), 1);
}

// The read-only attribute: the tree is played, the lesson stays in the game and the file as it
// was; once the attribute is gone the next lesson stores both.
TEST(Win32Store, AReadOnlyFileIsPlayedAndWrittenOnlyOnceItTakesWritingAgain) {
  TTempDir dir;
  const TBytes before = StoreFromText(ThreeNodes);
  WriteFileBytes(dir.Store(), before);
  const std::wstring store = dir.Path() / StoreFileName;
  ASSERT_TRUE(::SetFileAttributesW(store.c_str(), FILE_ATTRIBUTE_READONLY));
  TWordTree tree(Utf8(dir.Path() / StoreFileName));
  EXPECT_EQ(LoadCode(tree), 0);
  EXPECT_EQ(tree.NodeCount(), 3);
  EXPECT_TRUE(tree.ReadOnly());
  tree.AppendNode("q1", "y1", "n1", 2, true);
  EXPECT_EQ(tree.NodeCount(), 4);
  EXPECT_EQ(ReadFileBytes(dir.Store()), before);
  EXPECT_EQ(::GetFileAttributesW(store.c_str()) & FILE_ATTRIBUTE_READONLY,
            DWORD(FILE_ATTRIBUTE_READONLY));

  ASSERT_TRUE(::SetFileAttributesW(store.c_str(), FILE_ATTRIBUTE_NORMAL));
  // Parent 3 is the node of the first lesson, which existed only in memory until now. The save
  // therefore writes 3 loaded nodes and 2 lessons, 5 records in all.
  tree.AppendNode("q2", "y2", "n2", 3, true);
  EXPECT_FALSE(tree.ReadOnly());
  EXPECT_EQ(ReadFileBytes(dir.Store()).size(), 5 * RecordSize);
}

TEST(Win32Files, TruncateKeepsThePositionAndSeekMovesIt) {
  TTempDir dir;
  WriteFileBytes(dir.Store(), TBytes{1, 2, 3, 4, 5, 6});
  TStoreFiles& files = SystemFiles();
  TStoreFiles::THandle handle = -1;
  TFileInfo info;
  ASSERT_EQ(files.OpenExisting(dir.Store(), handle, info), 0);
  EXPECT_TRUE(info.Regular);
  EXPECT_EQ(info.Size, 6);
  ASSERT_EQ(files.Seek(handle, 2), 0);
  // Windows cuts a file at its current position, so cutting at 4 can disturb the position 2 set
  // before. With the position kept, the 9 lands on the third byte and gives 1 2 9 4; with it left
  // at 4, the result would be 1 2 3 4 9.
  ASSERT_EQ(files.Truncate(handle, 4), 0);
  const std::uint8_t nine[] = {9};
  std::size_t written = 0;
  ASSERT_EQ(files.Write(handle, nine, 1, written), 0);
  EXPECT_EQ(written, 1u);
  TFileInfo after;
  ASSERT_EQ(files.InfoOf(handle, after), 0);
  // The size went from 6 to 4 and a byte changed, yet it counts as the same file: SameFile is
  // about identity, not contents.
  EXPECT_TRUE(after.SameFile(info));
  ASSERT_EQ(files.Close(handle), 0);
  EXPECT_EQ(ReadFileBytes(dir.Store()), (TBytes{1, 2, 9, 4}));
}

TEST(Win32Files, AnEmptyFolderListsNothingAndAMissingOneNotFound) {
  TTempDir dir;
  // The stale entry shows that the list is emptied by the call and not added to.
  std::vector<std::string> names{"stale"};
  EXPECT_EQ(SystemFiles().ListFolder(Utf8(dir.Path()) + "\\", names), 0);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(SystemFiles().ListFolder(Utf8(dir.Path() / "missing") + "\\", names), ENOENT);
}

}  // namespace
