// settings_file_test.cpp: where the settings file lives, asked of the session by every program.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/session.h"
#include "tests/engine/test_support.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
fs::path FromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}
#endif

// Sets or unsets environment variables for one test and puts them back afterwards.
class TEnvironment {
public:
  ~TEnvironment() {
    for (auto at = FSaved.rbegin(); at != FSaved.rend(); ++at) Put(at->first, at->second);
  }
  void Set(const std::string& name, std::optional<std::string> value) {
    const char* old = std::getenv(name.c_str());
    FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Put(name, value);
  }

private:
  static void Put(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    const std::wstring wide(name.begin(), name.end());
    ::_wputenv_s(wide.c_str(), FromUtf8(value.value_or("")).wstring().c_str());
#else
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
#endif
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

#ifndef _WIN32
TEST(SettingsFile, LivesUnderAnAbsoluteXdgConfigHome) {
  TEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", "/somewhere/config");
  EXPECT_EQ(SettingsFile(), "/somewhere/config/kubyrka/kubyrka.conf");
}

TEST(SettingsFile, ARelativeXdgConfigHomeStandsForTheHomesConfig) {
  TEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", "relative/not/allowed");
  environment.Set("HOME", "/home/player");
  EXPECT_EQ(SettingsFile(), "/home/player/.config/kubyrka/kubyrka.conf");
}

// As the data folder: the account's own home, never a .config at the root of the disk.
TEST(SettingsFile, WithoutHomeItIsTheAccountsHome) {
  TEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", std::nullopt);
  environment.Set("HOME", std::nullopt);
  environment.Set("XDG_DATA_HOME", std::nullopt);
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_TRUE(account && account->pw_dir);
  const std::string home = account->pw_dir;
  EXPECT_EQ(SettingsFile(), home + "/.config/kubyrka/kubyrka.conf");
  EXPECT_NE(SettingsFile(), "/.config/kubyrka/kubyrka.conf");
  // Beside the words, under the same home.
  EXPECT_EQ(fs::path(SettingsFile()).parent_path().parent_path().parent_path(),
            fs::path(DataFolder()).parent_path().parent_path().parent_path());
}
#else
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The settings of a Windows program live in the roaming profile, the file an earlier version
// left in the profile's .config folder moved there the first time.
TEST(SettingsFile, LivesInAppDataAndTakesTheEarlierFileOnce) {
  TTempDir dir;
  TEnvironment environment;
  environment.Set("APPDATA", Utf8(dir.Path() / "roaming"));
  environment.Set("USERPROFILE", Utf8(dir.Path() / "profile"));
  const fs::path earlier = dir.Path() / "profile" / ".config" / "kubyrka" / "kubyrka.conf";
  fs::create_directories(earlier.parent_path());
  WriteFileBytes(earlier, {'[', 'w', ']', '\n'});
  const fs::path file = dir.Path() / "roaming" / "Kubyrka" / "kubyrka.ini";
  EXPECT_EQ(FromUtf8(SettingsFile()), file);
  EXPECT_FALSE(fs::exists(earlier));
  EXPECT_EQ(ReadFileBytes(file), (TBytes{'[', 'w', ']', '\n'}));
  // A file left in the old place later does not replace the one in use.
  WriteFileBytes(earlier, {'x'});
  EXPECT_EQ(FromUtf8(SettingsFile()), file);
  EXPECT_EQ(ReadFileBytes(file), (TBytes{'[', 'w', ']', '\n'}));
}

TEST(SettingsFile, WithoutAppDataThereIsNone) {
  TEnvironment environment;
  environment.Set("APPDATA", "");
  EXPECT_EQ(SettingsFile(), "");
}
#endif

}  // namespace
