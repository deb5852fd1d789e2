// words_folder_test.cpp: the folder the game keeps its words in, chosen at its start.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>
#include <string>

#include "desktop/session.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace fs = std::filesystem;

namespace {

fs::path FromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The program's own folder, where ctest starts it.
fs::path ProgramFolder() {
#ifdef _WIN32
  wchar_t self[MAX_PATH];
  const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(std::wstring(self, n)).parent_path();
#else
  return fs::read_symlink("/proc/self/exe").parent_path();
#endif
}

// The rule, fact by fact. The program folder stands for Windows' C:\\Program Files\\Kubyrka as for
// a build tree: whatever it holds or allows, it is never where words go.
struct TPlaceCase {
  const char* Name;
  TWordsFacts Facts;
  TWordsPlace Place;
};

void PrintTo(const TPlaceCase& c, std::ostream* out) { *out << c.Name; }

class WordsPlace : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(WordsPlace, FollowsTheRule) {
  EXPECT_EQ(ChooseWordsPlace(GetParam().Facts), GetParam().Place);
}

constexpr TWordsFacts Facts(bool program, bool writable, bool store, bool dataWritable,
                            bool dataStore) {
  return {program, writable, store, dataWritable, dataStore};
}

INSTANTIATE_TEST_SUITE_P(
    EveryFolder, WordsPlace,
    ::testing::Values(
        TPlaceCase{"WritableWithAStore", Facts(false, true, true, true, false), TWordsPlace::Here},
        TPlaceCase{"WritableWithoutAStore", Facts(false, true, false, true, true),
                   TWordsPlace::Here},
        TPlaceCase{"ReadOnlyWithAStore", Facts(false, false, true, true, true), TWordsPlace::Here},
        TPlaceCase{"ReadOnlyWithAStoreAndNoDataFolder", Facts(false, false, true, false, false),
                   TWordsPlace::Here},
        TPlaceCase{"ReadOnlyWithoutAStore", Facts(false, false, false, true, false),
                   TWordsPlace::DataFolder},
        TPlaceCase{"ReadOnlyWithoutAStoreAndAReadOnlyDataStore",
                   Facts(false, false, false, false, true), TWordsPlace::DataFolder},
        TPlaceCase{"ReadOnlyAndTheDataFolderUnwritable", Facts(false, false, false, false, false),
                   TWordsPlace::Nowhere},
        TPlaceCase{"ProgramFolderWritable", Facts(true, true, false, true, false),
                   TWordsPlace::DataFolder},
        TPlaceCase{"ProgramFolderWithAStore", Facts(true, true, true, true, false),
                   TWordsPlace::DataFolder},
        TPlaceCase{"ProgramFolderReadOnly", Facts(true, false, false, true, true),
                   TWordsPlace::DataFolder},
        TPlaceCase{"ProgramFolderAndTheDataFolderUnwritable", Facts(true, true, true, false, false),
                   TWordsPlace::Nowhere}),
    [](const ::testing::TestParamInfo<TPlaceCase>& param) {
      return std::string(param.param.Name);
    });

// Points the data folder at `base` (XDG_DATA_HOME, or APPDATA through its UTF-16 copy) for one
// test, and puts the current folder and the variable back afterwards.
class WordsFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    FSavedFolder = fs::current_path();
    if (const char* old = std::getenv(Variable)) FSavedValue = old;
    FHadValue = std::getenv(Variable) != nullptr;
  }
  void TearDown() override {
    fs::current_path(FSavedFolder);
#ifndef _WIN32
    for (const fs::path& folder : FReadOnly) ::umount2(folder.c_str(), MNT_DETACH);
#endif
    SetBase(FHadValue ? FromUtf8(FSavedValue) : fs::path());
  }
  static void SetBase(const fs::path& base) {
#ifdef _WIN32
    ::_wputenv_s(L"APPDATA", base.wstring().c_str());
#else
    if (base.empty()) {
      ::unsetenv(Variable);
    } else {
      ::setenv(Variable, base.c_str(), 1);
    }
#endif
  }
  // DataFolder() below `base`.
  static fs::path Expected(const fs::path& base) {
#ifdef _WIN32
    return base / "Kubyrka";
#else
    return base / "kubyrka";
#endif
  }

#ifdef _WIN32
  static constexpr const char* Variable = "APPDATA";
#else
  static constexpr const char* Variable = "XDG_DATA_HOME";
#endif
#ifndef _WIN32
  // Makes `folder` read-only for this test process alone: a bind mount in a mount namespace of
  // its own (inside a user namespace where the account may not mount), through which root
  // writes nothing either, unlike permission bits. Skips the test where the system allows
  // neither namespace.
  void MountReadOnly(const fs::path& folder) {
    static bool inOwnNamespace = false;
    if (!inOwnNamespace) {
      const uid_t uid = ::geteuid();
      const gid_t gid = ::getegid();
      if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
          GTEST_SKIP() << "no mount namespace: " << std::strerror(errno);
        }
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
      }
      // Nothing mounted here reaches the rest of the system.
      ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0)
          << std::strerror(errno);
      inOwnNamespace = true;
    }
    ASSERT_EQ(::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);
    FReadOnly.push_back(folder);
    ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
              0)
        << std::strerror(errno);
    ASSERT_NE(::access(folder.c_str(), W_OK), 0) << "still writable";
  }
  std::vector<fs::path> FReadOnly;
#endif

  TTempDir FDir;
  fs::path FSavedFolder;
  std::string FSavedValue;
  bool FHadValue = false;
};

TEST_F(WordsFolderTest, AWritableFolderOfItsOwnKeepsTheGame) {
  fs::create_directories(FDir.Path() / "class" / "run");
  SetBase(FDir.Path() / "data");
  fs::current_path(FDir.Path() / "class" / "run");
  const TWordsFolder words = EnterWordsFolder(StoreFileName);
  EXPECT_EQ(words.Folder, "");
  EXPECT_EQ(words.Error, "");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), FDir.Path() / "class" / "run"));
  EXPECT_FALSE(fs::exists(FDir.Path() / "data")) << "a data folder made for nothing";
  EXPECT_TRUE(FolderNames(FDir.Path() / "class" / "run").empty()) << "the probe stayed";
}

// Started from its own folder (a double click in the file manager), the game keeps its words in
// the data folder, which is made with every folder on the way; a Russian name on the way
// survives the system's code page.
TEST_F(WordsFolderTest, TheProgramsOwnFolderSendsItToTheDataFolder) {
  const fs::path base = FDir.Path() / u8"Маша" / "AppData";
  SetBase(base);
  fs::current_path(ProgramFolder());
  const TWordsFolder words = EnterWordsFolder(StoreFileName);
  EXPECT_EQ(words.Error, "");
  EXPECT_EQ(words.Folder, Utf8(Expected(base)));
  ASSERT_TRUE(fs::is_directory(Expected(base)));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Expected(base)));
  EXPECT_EQ(DataFolder(), Utf8(Expected(base)));
}

// With no data folder to be had, the game started from its own folder keeps nothing, and writes
// nothing beside the program either.
TEST_F(WordsFolderTest, ADataFolderThatCannotBeMadeIsNamedAndNothingIsKept) {
  std::ofstream(FDir.Path() / "file") << "not a folder";
  SetBase(FDir.Path() / "file");
  fs::current_path(ProgramFolder());
  const auto before = FolderNames(ProgramFolder());
  const TWordsFolder words = EnterWordsFolder(StoreFileName);
  EXPECT_EQ(words.Place, TWordsPlace::Nowhere);
  EXPECT_EQ(words.Folder, Utf8(Expected(FDir.Path() / "file")));
  EXPECT_NE(words.Error, "");
  EXPECT_EQ(words.Started, "");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), ProgramFolder()));
  EXPECT_EQ(FolderNames(ProgramFolder()), before);
}

#ifndef _WIN32
// A folder removed while it was the current one takes no file (root's rights included): the
// words go to the data folder. Windows does not remove a folder that is some program's current.
TEST_F(WordsFolderTest, AFolderThatTakesNoFileSendsItToTheDataFolder) {
  fs::create_directories(FDir.Path() / "gone");
  SetBase(FDir.Path() / "data");
  fs::current_path(FDir.Path() / "gone");
  fs::remove(FDir.Path() / "gone");
  const TWordsFolder words = EnterWordsFolder(StoreFileName);
  EXPECT_EQ(words.Error, "");
  EXPECT_EQ(words.Folder, Utf8(Expected(FDir.Path() / "data")));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Expected(FDir.Path() / "data")));
}

// A folder this account may not write, which only a non-root account shows.
TEST_F(WordsFolderTest, AFolderTheAccountMayNotWriteSendsItToTheDataFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder";
  fs::create_directories(FDir.Path() / "shared");
  fs::permissions(FDir.Path() / "shared", fs::perms::owner_read | fs::perms::owner_exec);
  SetBase(FDir.Path() / "data");
  fs::current_path(FDir.Path() / "shared");
  const TWordsFolder words = EnterWordsFolder(StoreFileName);
  fs::permissions(FDir.Path() / "shared", fs::perms::owner_all);
  EXPECT_EQ(words.Place, TWordsPlace::DataFolder);
  EXPECT_EQ(words.Folder, Utf8(Expected(FDir.Path() / "data")));
  EXPECT_EQ(words.Started, Utf8(fs::canonical(FDir.Path() / "shared")));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Expected(FDir.Path() / "data")));
}

// A read-only folder that holds a store keeps it: the game plays it read-only, and teaches
// nothing silently elsewhere.
TEST_F(WordsFolderTest, AReadOnlyFolderWithAStoreKeepsItsStore) {
  const fs::path school = FDir.Path() / "school";
  fs::create_directories(school);
  WriteFileBytes(school / StoreFileName, StoreFromText(R"(Оно живое? | кошка | мяч | 0 | 0 | -1)"));
  const TBytes before = ReadFileBytes(school / StoreFileName);
  MountReadOnly(school);
  SetBase(FDir.Path() / "data");
  fs::current_path(school);
  const TWordsFolder words = EnterWordsFolder(StoreFileName);
  EXPECT_EQ(words.Place, TWordsPlace::Here);
  EXPECT_EQ(words.Folder, "");
  EXPECT_EQ(words.Started, "");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), school));

  TWordTree tree(StoreFileName);
  tree.LoadStore();
  EXPECT_EQ(tree.NodeCount(), 1);
  EXPECT_TRUE(tree.ReadOnly());
  tree.AppendNode(Cp("Оно мяукает?"), Cp("кошка"), Cp("собака"), 0, true);
  EXPECT_EQ(tree.NodeCount(), 2) << "the lesson is played on, unsaved";
  EXPECT_EQ(ReadFileBytes(school / StoreFileName), before);
  EXPECT_FALSE(fs::exists(FDir.Path() / "data")) << "a second store elsewhere";
}

// A read-only folder without a store sends the words to the data folder, and the player is told
// where they went and why.
TEST_F(WordsFolderTest, AReadOnlyFolderWithoutAStoreSendsItToTheDataFolder) {
  const fs::path disc = FDir.Path() / "disc";
  fs::create_directories(disc);
  MountReadOnly(disc);
  SetBase(FDir.Path() / "data");
  fs::current_path(disc);
  const TWordsFolder words = EnterWordsFolder(StoreFileName);
  EXPECT_EQ(words.Place, TWordsPlace::DataFolder);
  EXPECT_EQ(words.Folder, Utf8(Expected(FDir.Path() / "data")));
  EXPECT_EQ(words.Started, Utf8(fs::canonical(disc)));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Expected(FDir.Path() / "data")));
}

// Neither the folder nor the data folder takes a store: the game keeps nothing, says why, and
// stays where it was.
TEST_F(WordsFolderTest, NoFolderThatTakesAStoreKeepsNothing) {
  const fs::path disc = FDir.Path() / "disc";
  const fs::path data = FDir.Path() / "data";
  fs::create_directories(disc);
  fs::create_directories(Expected(data));
  MountReadOnly(disc);
  MountReadOnly(data);
  SetBase(data);
  fs::current_path(disc);
  const TWordsFolder words = EnterWordsFolder(StoreFileName);
  EXPECT_EQ(words.Place, TWordsPlace::Nowhere);
  EXPECT_EQ(words.Folder, Utf8(Expected(data)));
  EXPECT_EQ(words.Error, "диск открыт только для чтения");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), disc));

  // Such a game's tree loads empty and keeps its lessons in memory, writing nowhere.
  TWordTree tree("");
  tree.LoadStore();
  tree.AppendNode(Cp("Оно мяукает?"), Cp("кошка"), Cp("собака"), 0, true);
  EXPECT_EQ(tree.NodeCount(), 1);
  EXPECT_FALSE(tree.ReadOnly()) << "no read-only store to speak of";
  EXPECT_TRUE(FolderNames(Expected(data)).empty());
}
#endif

}  // namespace
