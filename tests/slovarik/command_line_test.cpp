// command_line_test.cpp: the Словарик without a window: print, export, import and check, their
// exit statuses, and that a refused command writes nothing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <streambuf>

#include <unistd.h>

#include "engine/io_error.h"
#include "engine/starter_tree.h"
#include "engine/store_document.h"
#include "engine/store_lock.h"
#include "engine/text_form.h"
#include "slovarik/command_line.h"
#include "tests/engine/test_support.h"
#include "tests/engine/tree_fixture.h"

namespace {

namespace fs = std::filesystem;

// Root reads a file whatever its rights; Windows has no root.
bool RunningAsRoot() {
#ifdef _WIN32
  return false;
#else
  return ::geteuid() == 0;
#endif
}

// What one run left behind. The two streams are kept apart, so a test can demand the exact error
// text and, at the same time, that nothing reached standard output.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// Runs the command line inside the test's own process: RunCommandLine takes its streams as
// arguments, so string streams stand in for the console. `input` is what a command reads when its
// text is named "-"; left out, that read meets the end at once.
TRun Slovarik(std::vector<std::string> args, const std::string& input = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCommandLine(args, in, out, err);
  return {status, out.str(), err.str()};
}

// Gives each test a temporary folder of its own and the path of a store in it. The store file
// itself is not made here: a test that needs one writes it first, and a test that leaves it out
// starts with no store.
class CommandLine : public testing::Test {
protected:
  std::string File(const char* name) const { return (FDir.Path() / name).string(); }
  TTempDir FDir;
  // Must stay below FDir: members are initialised in the order they are declared, and this one
  // calls FDir.
  std::string FStore = FDir.Store();
};

TEST_F(CommandLine, PrintWritesTheTreeAsTheWindowShowsIt) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  const TRun run = Slovarik({"--print", FStore});
  EXPECT_EQ(run.Status, ExitOk) << run.Err;
  // The whole output is compared, indents included. Five words are printed, but кот and ёжик stand
  // there twice each, so the summary counts 3 different words. The deepest path goes through both
  // questions.
  EXPECT_EQ(run.Out,
            "ёжик\n"
            "  Он мяукает?\n"
            "    да → кот\n"
            "      Он полосатый?\n"
            "        да → тигр\n"
            "        нет → кот\n"
            "    нет → ёжик\n"
            "\n"
            "2 вопроса, 3 разных слова, самая длинная игра: 3 догадки, в ней 2 вопроса.\n");
  EXPECT_EQ(run.Err, "");
}

TEST_F(CommandLine, PrintListsTheRecordsNoPathReachesApart) {
  // Both links of record 0 are 0, so no path goes on from it and record 1 is left out of the tree.
  // The 0 in record 1's last field does not make it reachable: the links of the other records
  // decide.
  WriteFileBytes(FStore, StoreFromText("А? | а | я | 0 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\n"));
  const TRun run = Slovarik({"--print", FStore});
  EXPECT_NE(run.Out.find("Записи, до которых не доходит ни один путь:\n"
                         "  1: Б? | да → б | нет → ю | дальше 0 и 0\n"),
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
  // The comparison is by bytes, so the text form has to carry everything the store holds; a field
  // lost on export would show here.
  EXPECT_EQ(ReadFileBytes(copy), original);
  // copy.vpr did not exist before the import, so there was no older store to put aside. An import
  // over a store with words in it does leave a backup.
  EXPECT_TRUE(TStoreDocument(copy).Backups().empty()) << "there was nothing to keep";
  EXPECT_FALSE(fs::exists(text + ".tmp"));
}

TEST_F(CommandLine, ReadingLeavesNothingBesideTheStore) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  for (const char* option : {"--print", "--check"}) {
    EXPECT_EQ(Slovarik({option, FStore}).Status, ExitOk) << option;
  }
  EXPECT_EQ(Slovarik({"--export", FStore, "-"}).Status, ExitOk);
  // The whole folder is listed instead of asking for one name, so a lock, a backup or a temporary
  // file left by any of the three commands would fail the test.
  EXPECT_EQ(FolderNames(FDir.Path()), std::vector<std::string>{StoreFileName});
}

TEST_F(CommandLine, ExportAndImportThroughStandardOutputAndInput) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  const TRun exported = Slovarik({"--export", FStore, "-"});
  EXPECT_EQ(exported.Status, ExitOk);
  EXPECT_TRUE(exported.Out.starts_with(TextFormHeader));
  // The text comes from the `input` argument and goes over the store just exported. This time the
  // target holds words, so exactly one backup is expected, with the bytes of the old store.
  const TRun imported = Slovarik({"--import", "-", FStore}, std::string(StarterTreeText));
  EXPECT_EQ(imported.Status, ExitOk) << imported.Err;
  TStoreDocument document(FStore);
  const std::vector<TBackup> backups = document.Backups();
  // Stops the test here when the count is wrong, since backups[0] is read below.
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ReadFileBytes(backups[0].Path), StoreFromText(TwoNodes)) << "the old store is kept";
  // The user is told the path of the copy, which is needed to find the old words again.
  EXPECT_NE(imported.Out.find(backups[0].Path), std::string::npos) << imported.Out;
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
  EXPECT_TRUE(TStoreDocument(FStore).Backups().empty());
}

TEST_F(CommandLine, ImportIsRefusedWhileAGameHoldsTheStore) {
  const TBytes original = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, original);
  // Plays the running game. The lock lives until the end of the test, so it is still held during
  // the import and during the check on the last line. Both holders are in one process here, and
  // the second must be refused all the same.
  const TStoreLock game(FStore);
  // Without the lock the import would be free to go ahead, and the rest would say nothing about
  // refusal.
  ASSERT_TRUE(game.Taken());
  const TRun run = Slovarik({"--import", "-", FStore}, std::string(StarterTreeText));
  EXPECT_EQ(run.Status, ExitError);
  EXPECT_EQ(run.Err, FStore + ": Кубырка сейчас играет с этим файлом; закройте игру и попробуйте "
                             "снова. Ничего не записано.\n");
  EXPECT_EQ(ReadFileBytes(FStore), original);
  EXPECT_TRUE(TStoreDocument(FStore).Backups().empty());
  EXPECT_EQ(Slovarik({"--check", FStore}).Status, ExitOk) << "reading is fine meanwhile";
}

TEST_F(CommandLine, CheckSaysWhetherTheStoreIsASoundTree) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  TRun run = Slovarik({"--check", FStore});
  EXPECT_EQ(run.Status, ExitOk);
  EXPECT_EQ(run.Out, FStore + ": дерево цело, 2 вопроса.\n");

  // Four faults are put together here and below. The 7 in record 0 points past a table of two
  // records; as nothing then leads to record 1, that one is unreachable too. The length byte and
  // the five extra bytes add the other two, which gives the 4 in the expected report.
  TBytes damaged = StoreFromText("А? | а | я | 7 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\n");
  damaged[41] = 33;                  // YesWord's length
  damaged.insert(damaged.end(), 5, 0);  // a remainder shorter than a record
  WriteFileBytes(FStore, damaged);
  run = Slovarik({"--check", FStore});
  // A damaged store is a finding and not a failure of the command: it has a status of its own, and
  // the report goes to standard output.
  EXPECT_EQ(run.Status, ExitUnsound);
  EXPECT_EQ(run.Out, FStore + ": 4 неполадки:\n"
                             "  файл: 5 байт в конце не составляют записи; игра их не читает\n"
                             "  запись 0: слово Д А: длина 33 больше 20\n"
                             "  запись 0: ссылка Д А ведёт за пределы таблицы: 7\n"
                             "  запись 1: до записи не доходит ни один путь\n");
}

// A child's OK on an empty box, or on spaces only, taught blank lessons the check called sound.
TEST_F(CommandLine, CheckTellsBlankLessonsAsFaultsToMend) {
  WriteFileBytes(FStore, StoreFromText("А? | | я | 1 | 0 | -1\n | кот | ... | 0 | 0 | 0\n"));
  const TRun run = Slovarik({"--check", FStore});
  EXPECT_EQ(run.Status, ExitUnsound);
  EXPECT_EQ(run.Out, FStore + ": 3 неполадки:\n"
                             "  запись 0: слово Д А: нет ни одной буквы\n"
                             "  запись 1: вопрос: нет ни одной буквы\n"
                             "  запись 1: слово Н Е Т: нет ни одной буквы («...»)\n");
}

// A text target that must not be overwritten, as a script or a hurried parent gives it.
struct TExportRefusal {
  const char* Name;
  // A function and not a ready list, because the store and the folder get their paths when the
  // test runs.
  std::function<std::vector<std::string>(const std::string& store, const fs::path& dir)> Args;
  // A part of the message that tells this refusal from the others; the file name before it is
  // checked separately.
  const char* Reason;
};

TEST_F(CommandLine, ExportRefusesEveryTargetThatIsNoText) {
  const TBytes original = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, original);
  const std::string words = File("slova.txt");
  // A real text is needed for the swapped arguments: there it is given as the store, and must be
  // refused for its content.
  ASSERT_EQ(Slovarik({"--export", FStore, words}).Status, ExitOk);
  // The bytes of a store under a name that does not end in .vpr, so the name alone cannot give it
  // away and the content has to be looked at.
  WriteFileBytes(File("copy.dat"), original);
  // Another name for the open store. Comparing the two paths as strings would miss it, and an
  // export through the link would destroy the words.
  fs::create_symlink(FStore, File("link.txt"));
  const std::vector<TExportRefusal> cases{
      {"SwappedArguments",
       [&](const std::string& store, const fs::path&) {
         return std::vector<std::string>{"--export", File("slova.txt"), store};
       },
       "это не файл Кубырки"},
      {"AStoreUnderAnotherName",
       [&](const std::string& store, const fs::path&) {
         return std::vector<std::string>{"--export", store, File("copy.dat")};
       },
       "в нём словарь Кубырки (2 вопроса), а не текст; он не тронут."},
      {"ANameEndingInVpr",
       [&](const std::string& store, const fs::path&) {
         // No such file exists, so there is no content to judge: the ending alone is enough for a
         // refusal, and capital letters do not get round it.
         return std::vector<std::string>{"--export", store, File("Drugoy.VPR")};
       },
       "имя кончается на .vpr"},
      {"TheOpenStore",
       [](const std::string& store, const fs::path&) {
         return std::vector<std::string>{"--export", store, store};
       },
       "это и есть файл Кубырки"},
      {"ALinkToTheOpenStore",
       [&](const std::string& store, const fs::path&) {
         return std::vector<std::string>{"--export", store, File("link.txt")};
       },
       "это и есть файл Кубырки"},
      {"AFolder",
       [](const std::string& store, const fs::path& dir) {
         return std::vector<std::string>{"--export", store, dir.string()};
       },
       "это папка или устройство, а не файл; текст не записан."},
      {"ADevice",
       [](const std::string& store, const fs::path&) {
         // Writing to /dev/full fails with a full disk. The message expected is the one about a
         // device, so the kind of the target is checked before any text is written.
         return std::vector<std::string>{"--export", store, "/dev/full"};
       },
       "это папка или устройство, а не файл; текст не записан."},
  };
  // Taken after the text, the copy and the link are made, so each case is measured against the
  // same list and a file left by one of them is noticed at once.
  const std::vector<std::string> before = FolderNames(FDir.Path());
  for (const TExportRefusal& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::string> args = c.Args(FStore, FDir.Path());
    const TRun run = Slovarik(args);
    EXPECT_EQ(run.Status, ExitError);
    EXPECT_EQ(run.Out, "");
    // args[0] is the option, and args[1] and args[2] are the two files. Either may be the one at
    // fault: the source when the arguments are swapped, the target when it is a folder. The
    // message has to begin with one of the names.
    EXPECT_TRUE(run.Err.starts_with(args[1] + ": ") || run.Err.starts_with(args[2] + ": "))
        << run.Err;
    EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFileBytes(FStore), original);
    EXPECT_EQ(ReadFileBytes(File("copy.dat")), original);
    EXPECT_EQ(FolderNames(FDir.Path()), before) << "nothing made, nothing left";
  }
  // The device must still be a device: an export that put a finished file in its place by renaming
  // would have left a plain file here, which an account with the rights to /dev could do.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(CommandLine, ExportReplacesAnOlderTextWhole) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  const std::string words = File("slova.txt");
  WriteFileBytes(words, TBytes{'o', 'l', 'd'});
  EXPECT_EQ(Slovarik({"--export", FStore, words}).Status, ExitOk);
  const TBytes text = ReadFileBytes(words);
  EXPECT_EQ(std::string(text.begin(), text.end()), ExportText(NodesFromText(TwoNodes)));
  // Unlike a store, an older text is replaced without a backup, and no temporary file stays.
  EXPECT_EQ(FolderNames(FDir.Path()), (std::vector<std::string>{StoreFileName, "slova.txt"}));
}

// Accepts nothing, as standard output on a full disk does.
class TFullOutput final : public std::streambuf {
protected:
  // Refuses single characters, while xsputn below refuses whole strings. An ostream turns either
  // refusal into its error state and throws nothing by default, so the command has to look at the
  // stream after writing to learn that the text was lost.
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(CommandLine, StandardOutputThatTakesNoTextIsAnError) {
  WriteFileBytes(FStore, StoreFromText(TwoNodes));
  TFullOutput full;
  // A stream over a null buffer is in the error state from the start, which plays a closed output;
  // the full one fails at the first write. The casts give both elements one type, as the list
  // needs.
  for (std::streambuf* buffer : {static_cast<std::streambuf*>(&full), (std::streambuf*)nullptr}) {
    SCOPED_TRACE(buffer ? "full" : "closed");
    std::istringstream in;
    std::ostream out(buffer);
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine({"--export", FStore, "-"}, in, out, err), ExitError);
    EXPECT_EQ(err.str(),
              "kubyrka-slovarik: стандартный вывод не принял текст; текст не записан.\n");
  }
}

// A small disk of its own where the system lets this process mount one (root, with mount
// rights); the file layer's own faults are played everywhere in the engine's tests.
TEST_F(CommandLine, ExportOnAFullDiskIsAnErrorAndTheOldTextStays) {
#ifdef __linux__
  const fs::path disk = FDir.Path() / "disk";
  fs::create_directory(disk);
  // 16k is 16384 bytes for everything on the disk, the old text included. The message of a refused
  // mount is thrown away, since the exit status alone decides whether the test is skipped.
  const std::string mount = "mount -t tmpfs -o size=16k tmpfs '" + disk.string() + "' 2>/dev/null";
  if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "no small disk can be mounted here";
  struct TUnmount {
    std::string Path;
    // Runs on every way out of the test, a failed assertion included, and before the fixture's
    // members are destroyed. FDir is therefore cleaned up after the disk has left its folder.
    ~TUnmount() {
      [[maybe_unused]] const int status = std::system(("umount '" + Path + "'").c_str());
    }
  } unmount{disk.string()};
  std::vector<TWordNode> many;
  // Written as it stands here, one record takes 95 bytes in UTF-8, so 200 of them make 19000, more
  // than the disk holds. The records do not link to one another, which an import would refuse as
  // unreachable; they are put in through the document instead.
  for (int i = 0; i < 200; ++i) many.push_back(NodesFromText("Это длинный вопрос номер сто? | слово | другое | 0 | 0 | -1\n")[0]);
  WriteFileBytes(FStore, StoreFromText(""));
  {
    // The document ends with this block, before the command opens the same store. The store lies
    // outside the small disk, so only the export can run out of room.
    TStoreDocument document(FStore);
    document.Open();
    document.Replace(many, false);
  }
  const std::string words = (disk / "slova.txt").string();
  WriteFileBytes(words, TBytes{'o', 'l', 'd'});
  const TRun run = Slovarik({"--export", FStore, words});
  EXPECT_EQ(run.Status, ExitError);
  EXPECT_EQ(run.Err, words + ": Диск заполнен; текст не записан, прежний файл не тронут.\n");
  // The old text can survive a write that fails halfway only if the new one is written elsewhere
  // first and takes the name once it is complete.
  EXPECT_EQ(ReadFileBytes(words), (TBytes{'o', 'l', 'd'}));
  // The unfinished part is removed as well; left behind, it would keep the small disk full.
  EXPECT_EQ(FolderNames(disk), std::vector<std::string>{"slova.txt"});
#else
  GTEST_SKIP() << "a small disk is mounted on Linux only";
#endif
}

// Another account's file, a write-protected stick: as root only an immutable file is refused.
TEST_F(CommandLine, AStoreTheSystemKeepsReadOnlyIsReadAndExported) {
#ifdef __linux__
  const TBytes original = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, original);
  // Root ignores the rights of a file, so there are two ways to make the store read-only: the
  // immutable attribute for root, and plain rights for another account. This remembers which one
  // has to be undone.
  bool immutable = false;
  if (::geteuid() == 0) {
    immutable = std::system(("chattr +i '" + FStore + "' 2>/dev/null").c_str()) == 0;
    if (!immutable) GTEST_SKIP() << "root writes any file, and chattr is not available here";
  } else {
    fs::permissions(FStore, fs::perms::owner_read);
  }
  struct TWritable {
    std::string Path;
    bool Immutable;
    // An immutable file can be neither deleted nor given other rights, so the attribute is taken
    // off first, then the rights are restored. This happens before the fixture's folder is
    // removed.
    ~TWritable() {
      if (Immutable) {
        [[maybe_unused]] const int status = std::system(("chattr -i '" + Path + "'").c_str());
      }
      fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write);
    }
  } writable{FStore, immutable};

  TStoreDocument document(FStore);
  document.Open();
  // Opening succeeds and the nodes are there; that the file cannot be changed is reported beside
  // them, as a non-zero value and a reason to show.
  EXPECT_NE(document.SystemReadOnly(), 0);
  EXPECT_TRUE(document.ReadOnlyReason().starts_with("Файл только для чтения: ")) << document.ReadOnlyReason();
  EXPECT_EQ(document.Nodes().size(), 2u);

  const std::string words = File("slova.txt");
  // Export needs no more than to read the store, and the text goes into a folder that is still
  // writable.
  const TRun exported = Slovarik({"--export", FStore, words});
  EXPECT_EQ(exported.Status, ExitOk) << exported.Err;
  const TBytes text = ReadFileBytes(words);
  EXPECT_EQ(std::string(text.begin(), text.end()), ExportText(NodesFromText(TwoNodes)));
  // Rights to the folder are enough to rename a new file over a read-only one, so for an ordinary
  // account replacing the store could succeed. The import has to respect the file's own rights and
  // refuse.
  const TRun imported = Slovarik({"--import", "-", FStore}, std::string(StarterTreeText));
  EXPECT_EQ(imported.Status, ExitError);
  EXPECT_EQ(imported.Err, FStore + ": Файл только для чтения: нет права его изменять. Ничего не "
                                   "записано.\n");
  EXPECT_EQ(ReadFileBytes(FStore), original);
#else
  GTEST_SKIP() << "played on Linux";
#endif
}

struct TUsageCase {
  const char* Name;
  std::vector<std::string> Args;
  // The complete text of standard error, compared exactly.
  const char* Err;
};

// ctest lists a case by what this prints, not by the struct's bytes.
void PrintTo(const TUsageCase& c, std::ostream* out) { *out << c.Name; }

// One run for each row of the table below. No fixture folder is needed, because every row ends in
// an error before a file is written.
class Usage : public testing::TestWithParam<TUsageCase> {};

TEST_P(Usage, ErrorsGoToStandardErrorInRussian) {
  const TRun run = Slovarik(GetParam().Args);
  EXPECT_EQ(run.Status, ExitError);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, GetParam().Err);
}

// The rows also fix the order of the checks. a.vpr and V.vpr are not made by these tests, yet the
// complaint is about the arguments, so those are judged before a file is opened. In MissingText
// both files are absent and the text is the one named. The last argument turns Name into the
// test's name, so names must be unique and made of letters, digits or underscores.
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
  // Where the copies go and how many stay, as the program keeps them.
  EXPECT_NE(run.Out.find("как ФАЙЛ.ГГГГ-ММ-ДД-ЧЧММСС.bak"), std::string::npos);
  // The number is taken from the constant the store uses, so changing how many copies are kept
  // without changing the help fails here.
  EXPECT_NE(run.Out.find(std::to_string(TStoreDocument::KeptBackups) + " последних копий"),
            std::string::npos);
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
  // An option counts wherever it stands, even after a file name. The command line then gets the
  // chance to complain about the order instead of a window opening on the first file.
  EXPECT_TRUE(WantsCommandLine({"Voprosy.vpr", "-x"}));
}

#ifndef _WIN32
// Sets an environment variable for one test and puts it back afterwards.
class TEnvironment {
public:
  // A null value removes the variable for the time of the test. The old value is copied before the
  // change, since setenv may invalidate the pointer that getenv gave.
  TEnvironment(const char* name, const char* value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that was absent is removed again, not left behind empty, which a program can tell
  // apart.
  ~TEnvironment() {
    if (FOld) {
      setenv(FName, FOld->c_str(), 1);
    } else {
      unsetenv(FName);
    }
  }

private:
  // Kept as a pointer and not copied, so the name must outlive the object; the string literals
  // used below do.
  const char* FName;
  // No value means the variable was not set, which differs from being set to an empty string.
  std::optional<std::string> FOld;
};

TEST(CommandLineHelp, TheDefaultStoreIsTheOneTheMenuStartUses) {
  // Fixed for the whole test, so the expected paths do not depend on the account that runs it.
  const TEnvironment home("HOME", "/home/kid");
  {
    const TEnvironment data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(DefaultStorePath(), "/data/kubyrka/Voprosy.vpr");
  }
  {
    // A relative path is not accepted as the data folder: the result is the same as with no
    // variable at all, the folder under HOME. Otherwise the store would depend on the current
    // folder. The block ends so that the variable is put back before the next case sets it.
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
  // Spelled by code points, so the name does not depend on the encoding the compiler assumes for
  // this source.
  const fs::path appData = dir.Path() / L"\u041c\u0430\u0448\u0430";  // Маша
  // A missing variable is remembered as an empty string; giving that to _wputenv_s removes the
  // variable, so both cases are put back correctly.
  const std::wstring old = _wgetenv(L"APPDATA") ? _wgetenv(L"APPDATA") : L"";
  ::_wputenv_s(L"APPDATA", appData.wstring().c_str());
  // The path is computed while the variable points at the test folder. The variable is restored on
  // the next line, before any check can fail.
  const std::string store = DefaultStorePath();
  ::_wputenv_s(L"APPDATA", old.c_str());
  const std::u8string expected = (appData / "Kubyrka" / "Voprosy.vpr").u8string();
  EXPECT_EQ(store, std::string(expected.begin(), expected.end()));
  fs::create_directories(appData / "Kubyrka");
  WriteFileBytes(appData / "Kubyrka" / "Voprosy.vpr", StoreFromText(TwoNodes));
  // The UTF-8 path goes back in as an argument, which shows that the command opens the same file
  // the path was made for.
  const TRun run = Slovarik({"--check", store});
  EXPECT_EQ(run.Status, ExitOk) << run.Err;
}
#endif

// What an import refuses: the text is named with the reason, the status is 2, and the store
// and its folder stay exactly as they were.
struct TRefusalCase {
  const char* Name;
  std::function<std::string(const fs::path& folder)> Text;  // makes the text; returns its name
  std::vector<std::string> Extra;                            // options after TEXT STORE
  std::string Err;  // "TEXT" stands for the text's name
};

class ImportRefusals : public testing::TestWithParam<TRefusalCase> {};

// Takes a std::string and not a C string for the content, so a text may contain zero bytes or
// bytes that are not UTF-8, as the UTF-32 case needs.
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
  // The texts get a folder apart from the store's, so the listing at the end must show the store
  // and nothing else, whatever files a case makes.
  const TTempDir texts;
  const std::string text = GetParam().Text(texts.Path());
  // An empty name is how a case says that it cannot be played here, for example when root would
  // read the unreadable file anyway.
  if (text.empty()) GTEST_SKIP() << "not where this runs";
  std::vector<std::string> args{"--import", text, store};
  args.insert(args.end(), GetParam().Extra.begin(), GetParam().Extra.end());
  const TRun run = Slovarik(args);
  EXPECT_EQ(run.Status, ExitError);
  std::string expected = GetParam().Err;
  // Each Err in the table must contain TEXT: when it is not found, find gives npos and replace
  // throws. The real name is known only now, since it lies in a temporary folder.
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
                       // The records are 0 and 1, and the Д А link asks for 5. The case also
                       // passes --empty-ok, which must allow an empty text and excuse nothing
                       // else.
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
                       // /dev/zero never ends, so reading it to the end first would hang; it has
                       // to be refused by its kind. /dev/null is a device too, but it is read as
                       // an empty text, as the case above shows.
                       return fs::exists("/dev/zero") ? std::string("/dev/zero") : std::string();
                     },
                     {},
                     "TEXT: это устройство, а не текст. Ничего не записано.\n"},
        TRefusalCase{"AnUnreadableFile",
                     [](const fs::path& d) {
                       if (RunningAsRoot()) return std::string();  // root reads it all the same
                       const std::string path = Written(d, "t.txt", Root);
                       // The text itself would fail as well, since record 1 is missing, but a file
                       // that cannot be read is refused before its content matters.
                       fs::permissions(path, fs::perms::none);
                       return path;
                     },
                     {},
                     "TEXT: нет доступа к файлу. Ничего не записано.\n"},
        TRefusalCase{"Utf32",
                     [](const fs::path& d) {
                       // FF FE 00 00 marks UTF-32, and its first two bytes are also the mark of
                       // UTF-16, so the longer one has to be tried first. The length 4 is given
                       // because the literal contains zero bytes, at which a plain C string would
                       // end.
                       return Written(d, "t.txt", std::string("\xFF\xFE\0\0", 4) + "0\0\0\0");
                     },
                     {},
                     "TEXT: файл в кодировке UTF-32; сохраните его в UTF-8. Ничего не "
                     "записано.\n"}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST_F(CommandLine, AnEmptyTextEmptiesTheStoreOnlyWhenAskedTo) {
  const TBytes original = StoreFromText(TwoNodes);
  WriteFileBytes(FStore, original);
  // The first pass reads an empty device; the second reads a text with nothing but a comment from
  // the input. Both count as empty. --empty-ok is accepted after the files and between the command
  // and its files.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--import", "/dev/null", FStore, "--empty-ok"},
           {"--import", "--empty-ok", "-", FStore}}) {
    const TRun run = Slovarik(args, "# ничего\n");
    EXPECT_EQ(run.Status, ExitOk) << run.Err;
    // A store without questions is a file of no bytes, not a missing file.
    EXPECT_EQ(ReadFileBytes(FStore).size(), 0u);
  }
  // The second import found an empty store: nothing to keep.
  const std::vector<TBackup> backups = TStoreDocument(FStore).Backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ReadFileBytes(backups[0].Path), original) << "the words are kept beside it";
}

// KOI8-R and CP866 texts were imported as Windows-1251, other letters, with exit 0.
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
                              TSaved{"cp1251.txt", Cp(utf8), " Текст был в кодировке Windows-1251."},
                              TSaved{"koi8r.txt", InCodePage(utf8, TCodePage::Koi8R),
                                     " Текст был в кодировке KOI8-R."},
                              TSaved{"cp866.txt", InCodePage(utf8, TCodePage::Cp866),
                                     " Текст был в кодировке CP866."}}) {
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
  // The text is given through the `input` argument, so the name has to be taken as "-" is. Opening
  // the path would read the standard input of the test program instead. The store does not exist
  // yet and is made by the import.
  const TRun run = Slovarik({"--import", "/dev/stdin", FStore}, ExportText(NodesFromText(TwoNodes)));
  EXPECT_EQ(run.Status, ExitOk) << run.Err;
  EXPECT_EQ(ReadFileBytes(FStore), StoreFromText(TwoNodes));
}

TEST(CommandLineHelp, EveryExceptionAtTheEntryIsToldInRussian) {
  // Packs the error by its own type, as if it had been thrown and caught at the program's entry.
  const auto text = [](auto error) { return RussianExceptionText(std::make_exception_ptr(error)); };
  EXPECT_EQ(text(std::bad_alloc()), "Не хватило памяти.");
  EXPECT_EQ(text(EInOutError(IoDiskFull)), "Диск заполнен.") << "not the game's English box text";
  // This exception's own text is passed on unchanged, with nothing added.
  EXPECT_EQ(text(ETreeFull()), ETreeFull().what());
  // Kept in a variable because the standard library may add words of its own to what(); the
  // expected text is built from what it really says.
  const std::ios_base::failure failure("basic_filebuf::underflow");
  EXPECT_EQ(text(failure), "Ошибка ввода-вывода (" + std::string(failure.what()) + ").");
  EXPECT_EQ(text(std::logic_error("oops")), "Непредвиденная ошибка (oops).");
  // Something thrown that is no std::exception has no text to quote, so the brackets are left out
  // as well.
  EXPECT_EQ(text(42), "Непредвиденная ошибка.");
}

}  // namespace
