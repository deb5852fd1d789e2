// words_folder_test.cpp: the folder the game keeps its words in, chosen at its start.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/session.h"
#include "tests/engine/test_support.h"

#ifdef _WIN32
#include <windows.h>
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
  TTempDir FDir;
  fs::path FSavedFolder;
  std::string FSavedValue;
  bool FHadValue = false;
};

TEST_F(WordsFolderTest, AWritableFolderOfItsOwnKeepsTheGame) {
  fs::create_directories(FDir.Path() / "class" / "run");
  SetBase(FDir.Path() / "data");
  fs::current_path(FDir.Path() / "class" / "run");
  const TWordsFolder words = EnterWordsFolder();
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
  const TWordsFolder words = EnterWordsFolder();
  EXPECT_EQ(words.Error, "");
  EXPECT_EQ(words.Folder, Utf8(Expected(base)));
  ASSERT_TRUE(fs::is_directory(Expected(base)));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Expected(base)));
  EXPECT_EQ(DataFolder(), Utf8(Expected(base)));
}

TEST_F(WordsFolderTest, ADataFolderThatCannotBeMadeIsNamedAndTheGameStays) {
  std::ofstream(FDir.Path() / "file") << "not a folder";
  SetBase(FDir.Path() / "file");
  fs::current_path(ProgramFolder());
  const TWordsFolder words = EnterWordsFolder();
  EXPECT_EQ(words.Folder, Utf8(Expected(FDir.Path() / "file")));
  EXPECT_NE(words.Error, "");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), ProgramFolder()));
}

#ifndef _WIN32
// A folder removed while it was the current one takes no file (root's rights included): the
// words go to the data folder. Windows does not remove a folder that is some program's current.
TEST_F(WordsFolderTest, AFolderThatTakesNoFileSendsItToTheDataFolder) {
  fs::create_directories(FDir.Path() / "gone");
  SetBase(FDir.Path() / "data");
  fs::current_path(FDir.Path() / "gone");
  fs::remove(FDir.Path() / "gone");
  const TWordsFolder words = EnterWordsFolder();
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
  const TWordsFolder words = EnterWordsFolder();
  fs::permissions(FDir.Path() / "shared", fs::perms::owner_all);
  EXPECT_EQ(words.Folder, Utf8(Expected(FDir.Path() / "data")));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Expected(FDir.Path() / "data")));
}
#endif

}  // namespace
