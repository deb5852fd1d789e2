// command_line_test.cpp: the Словарик without a window: print, export, import and check, their
// exit statuses, and that a refused command writes nothing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "engine/io_error.h"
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
                   "/nonexistent/slova.txt: файла нет. Ничего не записано.\n"},
        // A name that starts with '-' is an option, so a typo never becomes a file.
        TUsageCase{"UnknownShortOption", {"-x"},
                   "kubyrka-slovarik: неизвестный ключ -x. Подробнее: kubyrka-slovarik --help\n"},
        TUsageCase{"UnknownOptionAmongFiles", {"--import", "-", "--store", "V.vpr"},
                   "kubyrka-slovarik: неизвестный ключ --store. Подробнее: kubyrka-slovarik "
                   "--help\n"},
        TUsageCase{"StandardStreamAsTheStore", {"--import", "slova.txt", "-"},
                   "kubyrka-slovarik: «-» (стандартный ввод или вывод) годится только вместо "
                   "ТЕКСТА, а не вместо файла игры. Подробнее: kubyrka-slovarik --help\n"},
        TUsageCase{"StandardStreamToCheck", {"--check", "-"},
                   "kubyrka-slovarik: «-» (стандартный ввод или вывод) годится только вместо "
                   "ТЕКСТА, а не вместо файла игры. Подробнее: kubyrka-slovarik --help\n"},
        TUsageCase{"EmptyOkWithoutImport", {"--check", "V.vpr", "--empty-ok"},
                   "kubyrka-slovarik: ключ --empty-ok бывает только с --import. Подробнее: "
                   "kubyrka-slovarik --help\n"},
        TUsageCase{"TwoCommands", {"--print", "--check", "V.vpr"},
                   "kubyrka-slovarik: ключи --print и --check вместе не бывают. Подробнее: "
                   "kubyrka-slovarik --help\n"},
        TUsageCase{"FilesBeforeTheCommand", {"V.vpr", "--check"},
                   "kubyrka-slovarik: сначала ключ, потом файлы. Подробнее: kubyrka-slovarik "
                   "--help\n"}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(CommandLineHelp, HelpAndVersionNeedNoFile) {
  TRun run = Slovarik({"--help"});
  EXPECT_EQ(run.Status, ExitOk);
  EXPECT_NE(run.Out.find("--import ТЕКСТ ФАЙЛ"), std::string::npos);
  EXPECT_NE(run.Out.find("--empty-ok"), std::string::npos);
  EXPECT_EQ(Slovarik({"-h"}).Out, run.Out) << "-h is --help";
  run = Slovarik({"--version"});
  EXPECT_EQ(run.Status, ExitOk);
  EXPECT_EQ(run.Out, std::string("kubyrka-slovarik ") + KUBYRKA_VERSION + "\n");
}

TEST(CommandLineHelp, OnlyOptionsAskForTheCommandLine) {
  EXPECT_FALSE(WantsCommandLine({}));
  EXPECT_FALSE(WantsCommandLine({"Voprosy.vpr"}));
  EXPECT_TRUE(WantsCommandLine({"--check", "Voprosy.vpr"}));
  // Not a window on a file named "-h": the command line says what it is.
  EXPECT_TRUE(WantsCommandLine({"-h"}));
  EXPECT_TRUE(WantsCommandLine({"Voprosy.vpr", "-x"}));
}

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

// What an import refuses: the text is named with the reason, the status is 2, and the store
// and its folder stay exactly as they were.
struct TRefusalCase {
  const char* Name;
  std::function<std::string(const fs::path& folder)> Text;  // makes the text; returns its name
  std::vector<std::string> Extra;                            // options after TEXT STORE
  std::string Err;  // "TEXT" stands for the text's name
};

class ImportRefusals : public testing::TestWithParam<TRefusalCase> {};

std::string Written(const fs::path& folder, const char* name, const std::string& bytes) {
  const fs::path path = folder / name;
  WriteFileBytes(path, TBytes(bytes.begin(), bytes.end()));
  return path.string();
}

TEST_P(ImportRefusals, NameTheReasonAndWriteNothing) {
  TTempDir dir;
  const std::string store = dir.Store();
  const TBytes original = StoreFromText(TwoNodes);
  WriteFileBytes(store, original);
  const TTempDir texts;
  const std::string text = GetParam().Text(texts.Path());
  if (text.empty()) GTEST_SKIP() << "not where this runs";
  std::vector<std::string> args{"--import", text, store};
  args.insert(args.end(), GetParam().Extra.begin(), GetParam().Extra.end());
  const TRun run = Slovarik(args);
  EXPECT_EQ(run.Status, ExitError);
  std::string expected = GetParam().Err;
  expected.replace(expected.find("TEXT"), 4, text);
  EXPECT_EQ(run.Err, expected);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(ReadFileBytes(store), original);
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{StoreFileName});
}

const std::string Root = "0 | Он мяукает? | кот | ёжик | 1 | 0 | -1\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, ImportRefusals,
    testing::Values(
        TRefusalCase{"CommentsOnly",
                     [](const fs::path& d) { return Written(d, "t.txt", "# пусто\n\n"); },
                     {},
                     "TEXT: в тексте нет ни одного вопроса, и Кубырка забыл бы всё. Если так и "
                     "нужно, добавьте --empty-ok. Ничего не записано.\n"},
        TRefusalCase{"DevNull", [](const fs::path&) { return std::string("/dev/null"); }, {},
                     "TEXT: в тексте нет ни одного вопроса, и Кубырка забыл бы всё. Если так и "
                     "нужно, добавьте --empty-ok. Ничего не записано.\n"},
        TRefusalCase{"ALoop",
                     [](const fs::path& d) {
                       return Written(d, "t.txt", Root + "1 | Оно лает? | собака | кошка | 0 | 1 | 0\n");
                     },
                     {},
                     "TEXT, строка 2: дальше Н Е Т ведёт на эту же строку: игра спрашивала бы "
                     "это без конца. Ничего не записано.\n"},
        TRefusalCase{"ADanglingLink",
                     [](const fs::path& d) {
                       return Written(d, "t.txt", Root + "1 | Б? | б | ю | 5 | 0 | 0\n");
                     },
                     {"--empty-ok"},
                     "TEXT, строка 2: дальше Д А: вопроса с номером 5 нет, последний номер 1. "
                     "Ничего не записано.\n"},
        TRefusalCase{"AnUnreachableRecord",
                     [](const fs::path& d) {
                       return Written(d, "t.txt", Root + "1 | Б? | б | ю | 0 | 0 | 0\n"
                                                         "2 | В? | в | э | 0 | 0 | 0\n");
                     },
                     {},
                     "TEXT, строка 3: до этого вопроса не доходит ни один путь от первого: игра "
                     "его не задаст. Ничего не записано.\n"},
        TRefusalCase{"ARecordReachedTwice",
                     [](const fs::path& d) {
                       return Written(d, "t.txt", "0 | А? | а | я | 1 | 2 | -1\n"
                                                  "1 | Б? | б | ю | 0 | 0 | 0\n"
                                                  "2 | В? | в | э | 1 | 0 | 0\n");
                     },
                     {},
                     "TEXT, строка 3: дальше Д А ведёт на строку 2, а к ней уже ведёт строка 1: "
                     "урок под ней появился бы в двух местах. Ничего не записано.\n"},
        TRefusalCase{"AFolder",
                     [](const fs::path& d) {
                       fs::create_directory(d / "slova");
                       return (d / "slova").string();
                     },
                     {},
                     "TEXT: это папка, а не текст. Ничего не записано.\n"},
        TRefusalCase{"ADevice",
                     [](const fs::path&) {
                       return fs::exists("/dev/zero") ? std::string("/dev/zero") : std::string();
                     },
                     {},
                     "TEXT: это устройство, а не текст. Ничего не записано.\n"},
        TRefusalCase{"AnUnreadableFile",
                     [](const fs::path& d) {
                       if (::geteuid() == 0) return std::string();  // root reads it all the same
                       const std::string path = Written(d, "t.txt", Root);
                       fs::permissions(path, fs::perms::none);
                       return path;
                     },
                     {},
                     "TEXT: нет доступа к файлу. Ничего не записано.\n"},
        TRefusalCase{"Utf32",
                     [](const fs::path& d) {
                       return Written(d, "t.txt", std::string("\xFF\xFE\0\0", 4) + "0\0\0\0");
                     },
                     {},
                     "TEXT: файл в кодировке UTF-32; сохраните его в UTF-8. Ничего не "
                     "записано.\n"}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST_F(CommandLine, AnEmptyTextEmptiesTheStoreOnlyWhenAskedTo) {
  const TBytes original = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, original);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--import", "/dev/null", FStore, "--empty-ok"},
           {"--import", "--empty-ok", "-", FStore}}) {
    const TRun run = Slovarik(args, "# ничего\n");
    EXPECT_EQ(run.Status, ExitOk) << run.Err;
    EXPECT_EQ(ReadFileBytes(FStore).size(), 0u);
  }
  EXPECT_EQ(ReadFileBytes(FStore + ".bak"), original) << "the words are kept beside it";
}

TEST_F(CommandLine, UnicodeAndWindows1251TextsAreReadAsTheirUtf8) {
  const std::string utf8 = ExportText(NodesFromText(FiveNodes));
  const TBytes expected = StoreFromText(FiveNodes);
  struct TSaved {
    const char* Name;
    std::string Bytes;
    const char* Said;
  };
  for (const TSaved& saved : {TSaved{"utf16le.txt", Utf16(utf8, false), " Текст был в кодировке UTF-16."},
                              TSaved{"utf16be.txt", Utf16(utf8, true), " Текст был в кодировке UTF-16."},
                              TSaved{"cp1251.txt", Cp(utf8), " Текст был в кодировке Windows-1251."}}) {
    const std::string text = File(saved.Name);
    WriteFileBytes(text, TBytes(saved.Bytes.begin(), saved.Bytes.end()));
    const std::string store = File((std::string(saved.Name) + ".vpr").c_str());
    const TRun run = Slovarik({"--import", text, store});
    EXPECT_EQ(run.Status, ExitOk) << saved.Name << ": " << run.Err;
    EXPECT_EQ(run.Out, store + ": записано 5 вопросов." + saved.Said + "\n");
    EXPECT_EQ(ReadFileBytes(store), expected) << saved.Name;
  }
}

TEST_F(CommandLine, StandardInputByItsNameToo) {
  const TRun run = Slovarik({"--import", "/dev/stdin", FStore}, ExportText(NodesFromText(TwoNodes)));
  EXPECT_EQ(run.Status, ExitOk) << run.Err;
  EXPECT_EQ(ReadFileBytes(FStore), StoreFromText(TwoNodes));
}

TEST(CommandLineHelp, EveryExceptionAtTheEntryIsToldInRussian) {
  const auto text = [](auto error) { return RussianExceptionText(std::make_exception_ptr(error)); };
  EXPECT_EQ(text(std::bad_alloc()), "Не хватило памяти.");
  EXPECT_EQ(text(EInOutError(IoDiskFull)), "Диск заполнен.") << "not the game's English box text";
  EXPECT_EQ(text(ETreeFull()), ETreeFull().what());
  const std::ios_base::failure failure("basic_filebuf::underflow");
  EXPECT_EQ(text(failure), "Ошибка ввода-вывода (" + std::string(failure.what()) + ").");
  EXPECT_EQ(text(std::logic_error("oops")), "Непредвиденная ошибка (oops).");
  EXPECT_EQ(text(42), "Непредвиденная ошибка.");
}

}  // namespace
