// command_line_test.cpp: the Словарик without a window: print, export, import and check, their
// exit statuses, and that a refused command writes nothing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "engine/starter_tree.h"
#include "engine/store_lock.h"
#include "engine/text_form.h"
#include "slovarik/command_line.h"
#include "tests/engine/test_support.h"
#include "tests/engine/tree_fixture.h"

namespace {

namespace fs = std::filesystem;

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

TRun Slovarik(std::vector<std::string> args, const std::string& input = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCommandLine(args, in, out, err);
  return {status, out.str(), err.str()};
}

class CommandLine : public testing::Test {
protected:
  std::string File(const char* name) const { return (FDir.Path() / name).string(); }
  TTempDir FDir;
  std::string FStore = FDir.Store();
};

TEST_F(CommandLine, PrintWritesTheTreeAsTheWindowShowsIt) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  const TRun run = Slovarik({"--print", FStore});
  EXPECT_EQ(run.Status, ExitOk) << run.Err;
  EXPECT_EQ(run.Out,
            "ёжик\n"
            "  Он мяукает?\n"
            "    Д А → кот\n"
            "      Он полосатый?\n"
            "        Д А → тигр\n"
            "        Н Е Т → кот\n"
            "    Н Е Т → ёжик\n"
            "\n"
            "2 вопроса, 3 разных слова, самая длинная игра: 3 догадки, в ней 2 вопроса.\n");
  EXPECT_EQ(run.Err, "");
}

TEST_F(CommandLine, PrintListsTheRecordsNoPathReachesApart) {
  WriteFileBytes(FStore, StoreFromText("А? | а | я | -1 0 0\nБ? | б | ю | 0 0 0\n"));
  const TRun run = Slovarik({"--print", FStore});
  EXPECT_NE(run.Out.find("Записи, до которых не доходит ни один путь:\n"
                         "  1: Б? | Д А → б | Н Е Т → ю | дальше 0 и 0\n"),
            std::string::npos)
      << run.Out;
}

TEST_F(CommandLine, ExportThenImportGivesTheSameStore) {
  const TBytes original = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, original);
  const std::string text = File("slova.txt");
  ASSERT_EQ(Slovarik({"--export", FStore, text}).Status, ExitOk);
  const std::string copy = File("copy.vpr");
  const TRun run = Slovarik({"--import", text, copy});
  EXPECT_EQ(run.Status, ExitOk) << run.Err;
  EXPECT_EQ(ReadFileBytes(copy), original);
  EXPECT_FALSE(fs::exists(copy + ".bak")) << "there was nothing to keep";
  EXPECT_FALSE(fs::exists(text + ".tmp"));
}

TEST_F(CommandLine, ReadingLeavesNothingBesideTheStore) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  for (const char* option : {"--print", "--check"}) {
    EXPECT_EQ(Slovarik({option, FStore}).Status, ExitOk) << option;
  }
  EXPECT_EQ(Slovarik({"--export", FStore, "-"}).Status, ExitOk);
  EXPECT_EQ(FolderNames(FDir.Path()), std::vector<std::string>{StoreFileName});
}

TEST_F(CommandLine, ExportAndImportThroughStandardOutputAndInput) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  const TRun exported = Slovarik({"--export", FStore, "-"});
  EXPECT_EQ(exported.Status, ExitOk);
  EXPECT_TRUE(exported.Out.starts_with(TextFormHeader));
  const TRun imported = Slovarik({"--import", "-", FStore}, std::string(StarterTreeText));
  EXPECT_EQ(imported.Status, ExitOk) << imported.Err;
  EXPECT_EQ(ReadFileBytes(FStore + ".bak"), StoreFromText(TwoNodes)) << "the old store is kept";
  EXPECT_EQ(Slovarik({"--check", FStore}).Status, ExitOk);
}

TEST_F(CommandLine, AMalformedTextIsRefusedWithItsLineAndNothingIsWritten) {
  const TBytes original = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, original);
  const TRun run = Slovarik({"--import", "-", FStore},
                       "0 | Он мяукает? | кот | ёжик | 0 | 0 | -1\n# комментарий\n1 | Б? | б\n");
  EXPECT_EQ(run.Status, ExitError);
  EXPECT_EQ(run.Err, "-, строка 3: нужно 7 полей через «|», а их 3. Ничего не записано.\n");
  EXPECT_EQ(ReadFileBytes(FStore), original);
  EXPECT_FALSE(fs::exists(FStore + ".bak"));
}

TEST_F(CommandLine, ImportIsRefusedWhileAGameHoldsTheStore) {
  const TBytes original = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, original);
  const TStoreLock game(FStore);
  ASSERT_TRUE(game.Taken());
  const TRun run = Slovarik({"--import", "-", FStore}, std::string(StarterTreeText));
  EXPECT_EQ(run.Status, ExitError);
  EXPECT_EQ(run.Err, FStore + ": Кубырка сейчас играет с этим файлом; закройте игру и попробуйте "
                             "снова. Ничего не записано.\n");
  EXPECT_EQ(ReadFileBytes(FStore), original);
  EXPECT_FALSE(fs::exists(FStore + ".bak"));
  EXPECT_EQ(Slovarik({"--check", FStore}).Status, ExitOk) << "reading is fine meanwhile";
}

TEST_F(CommandLine, CheckSaysWhetherTheStoreIsASoundTree) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  TRun run = Slovarik({"--check", FStore});
  EXPECT_EQ(run.Status, ExitOk);
  EXPECT_EQ(run.Out, FStore + ": дерево цело, 2 вопроса.\n");

  TBytes damaged = StoreFromText("А? | а | я | -1 7 0\nБ? | б | ю | 0 0 0\n");
  damaged[41] = 33;                  // YesWord's length
  damaged.insert(damaged.end(), 5, 0);  // a remainder shorter than a record
  WriteFileBytes(FStore, damaged);
  run = Slovarik({"--check", FStore});
  EXPECT_EQ(run.Status, ExitUnsound);
  EXPECT_EQ(run.Out, FStore + ": 4 неполадки:\n"
                             "  файл: 5 байт в конце не составляют записи; игра их не читает\n"
                             "  запись 0: слово Д А: длина 33 больше 20\n"
                             "  запись 0: ссылка Д А ведёт за пределы таблицы: 7\n"
                             "  запись 1: до записи не доходит ни один путь\n");
}

struct TUsageCase {
  const char* Name;
  std::vector<std::string> Args;
  const char* Err;
};

class Usage : public testing::TestWithParam<TUsageCase> {};

TEST_P(Usage, ErrorsGoToStandardErrorInRussian) {
  const TRun run = Slovarik(GetParam().Args);
  EXPECT_EQ(run.Status, ExitError);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, GetParam().Err);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Usage,
    testing::Values(
        TUsageCase{"UnknownOption", {"--frobnicate"},
                   "kubyrka-slovarik: неизвестный ключ --frobnicate. Подробнее: "
                   "kubyrka-slovarik --help\n"},
        TUsageCase{"MissingOperand", {"--export", "a.vpr"},
                   "kubyrka-slovarik: ключ --export ждёт 2 имени файла. Подробнее: "
                   "kubyrka-slovarik --help\n"},
        TUsageCase{"MissingStore", {"--print", "/nonexistent/Voprosy.vpr"},
                   "/nonexistent/Voprosy.vpr: Файл не найден.\n"},
        TUsageCase{"MissingText", {"--import", "/nonexistent/slova.txt", "/nonexistent/V.vpr"},
                   "/nonexistent/slova.txt: не удалось прочитать текст.\n"}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(CommandLineHelp, HelpAndVersionNeedNoFile) {
  TRun run = Slovarik({"--help"});
  EXPECT_EQ(run.Status, ExitOk);
  EXPECT_NE(run.Out.find("--import ТЕКСТ ФАЙЛ"), std::string::npos);
  run = Slovarik({"--version"});
  EXPECT_EQ(run.Status, ExitOk);
  EXPECT_EQ(run.Out, std::string("kubyrka-slovarik ") + KUBYRKA_VERSION + "\n");
}

TEST(CommandLineHelp, OnlyOptionsAskForTheCommandLine) {
  EXPECT_FALSE(WantsCommandLine({}));
  EXPECT_FALSE(WantsCommandLine({"Voprosy.vpr"}));
  EXPECT_TRUE(WantsCommandLine({"--check", "Voprosy.vpr"}));
}

#ifndef _WIN32
// Sets an environment variable for one test and puts it back afterwards.
class TEnvironment {
public:
  TEnvironment(const char* name, const char* value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~TEnvironment() {
    if (FOld) {
      setenv(FName, FOld->c_str(), 1);
    } else {
      unsetenv(FName);
    }
  }

private:
  const char* FName;
  std::optional<std::string> FOld;
};

TEST(CommandLineHelp, TheDefaultStoreIsTheOneTheMenuStartUses) {
  const TEnvironment home("HOME", "/home/kid");
  {
    const TEnvironment data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(DefaultStorePath(), "/data/kubyrka/Voprosy.vpr");
  }
  {
    const TEnvironment data("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(DefaultStorePath(), "/home/kid/.local/share/kubyrka/Voprosy.vpr");
  }
  const TEnvironment data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(DefaultStorePath(), "/home/kid/.local/share/kubyrka/Voprosy.vpr");
}
#else
// Windows hands %APPDATA% over in UTF-16: a profile's Russian name arrives whole, in UTF-8,
// whatever the ANSI code page, and the store there can be read.
TEST(CommandLineHelp, TheDefaultStoreIsInTheProfilesAppDataWhateverItsName) {
  const TTempDir dir;
  const fs::path appData = dir.Path() / L"\u041c\u0430\u0448\u0430";  // Маша
  const std::wstring old = _wgetenv(L"APPDATA") ? _wgetenv(L"APPDATA") : L"";
  ::_wputenv_s(L"APPDATA", appData.wstring().c_str());
  const std::string store = DefaultStorePath();
  ::_wputenv_s(L"APPDATA", old.c_str());
  const std::u8string expected = (appData / "Kubyrka" / "Voprosy.vpr").u8string();
  EXPECT_EQ(store, std::string(expected.begin(), expected.end()));
  fs::create_directories(appData / "Kubyrka");
  WriteFileBytes(appData / "Kubyrka" / "Voprosy.vpr", StoreFromText(TwoNodes));
  const TRun run = Slovarik({"--check", store});
  EXPECT_EQ(run.Status, ExitOk) << run.Err;
}
#endif

}  // namespace
