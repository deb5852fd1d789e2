// store_safety_test.cpp: odd files, links, shared folders, overlapping saves, refusing folders.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/io_error.h"
#include "engine/safe_write.h"
#include "engine/store_file.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"
#include "tests/engine/tree_fixture.h"

namespace {

namespace fs = std::filesystem;

// ThreeNodes after another program taught "лев" below "тигр".
constexpr const char* OtherLesson = R"(
  Он мяукает?   | кот  | ёжик | 1 | 2 | -1
  Он полосатый? | тигр | кот  |  0 | 3 | 0
  Он летает?    | орёл | ёжик |  0 | 0 | 0
  Он рычит?     | лев  | тигр |  0 | 0 | 1
)";

// Hangs a question on the "yes" side of node 2. This turns ThreeNodes into FourNodes, the contents
// most tests here expect after a save.
void TeachSolovej(TWordTree& tree) {
  tree.AppendNode(Cp("Он поёт?"), Cp("соловей"), Cp("орёл"), 2, true);
}
// Uses the "no" side of node 1, so in OtherLesson that row reads 0 | 3. The parent differs from
// TeachSolovej's, so the file shows which of the two programs wrote it.
void TeachLev(TWordTree& tree) {
  tree.AppendNode(Cp("Он рычит?"), Cp("лев"), Cp("тигр"), 1, false);
}

// lstat looks at the link itself and not at its target, which lets the tests see whether a link
// was replaced by a file. The struct starts zeroed, so a failed call gives zeros and not garbage.
struct stat Lstat(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// ---- Store kinds -------------------------------------------------------------------------

// What one run of the game does with a store: the load, then one lesson.
struct TOutcome {
  int LoadCode = 0;    // 0: loaded without error
  // Counted after the load and before the lesson: 3 for a store of three nodes whether or not the
  // lesson is saved, 0 when nothing could be loaded.
  int Nodes = 0;
  int LessonCode = 0;  // 0: saved, or kept unsaved from a read-only store; -1: refused as changed
};

// A failed load does not end the run. The lesson is tried all the same, because a store that could
// not be read must not be overwritten by a later save either.
TOutcome Play(const std::string& store) {
  TOutcome outcome;
  TWordTree tree(store);
  try {
    tree.LoadStore();
  } catch (const EInOutError& e) {
    outcome.LoadCode = e.Code();
  }
  outcome.Nodes = tree.NodeCount();
  try {
    TeachSolovej(tree);
  } catch (const EInOutError& e) {
    outcome.LessonCode = e.Code();
  } catch (const EStoreChanged&) {
    outcome.LessonCode = -1;
  }
  return outcome;
}

// The account that plays where permissions matter: root would walk through every refusal.
// A test user is made when there is none; failing that, "nobody" plays.
struct TPlayer {
  uid_t Uid;
  gid_t Gid;
};

TPlayer TestPlayer() {
  constexpr const char* Name = "kubyrka-test";
  if (!::getpwnam(Name)) {
    // A concurrent test may create it first; either way it exists afterwards, or else the
    // lookup below falls back.
    [[maybe_unused]] const int status = std::system("useradd --system --no-create-home --shell /usr/sbin/nologin kubyrka-test "
                ">/dev/null 2>&1");
  }
  // Looked up again because the account may have been made just now. Without root rights useradd
  // fails, and the search goes on to "nobody" and then to the bare number.
  const passwd* user = ::getpwnam(Name);
  if (!user) user = ::getpwnam("nobody");
  return user ? TPlayer{user->pw_uid, user->pw_gid} : TPlayer{65534, 65534};
}

// A group the player is a member of besides its own, for the shared folder.
gid_t ClassGroup() {
  // An ordinary account may hand its files only to groups it belongs to, so its own group has to
  // do when the tests do not run as root.
  if (::geteuid() != 0) return ::getegid();
  const group* users = ::getgrnam("users");
  return users ? users->gr_gid : 100;
}

// Plays the store in a child process, as the test player when this process is root, and with
// an alarm, so that a store that blocks fails the test instead of hanging it.
TOutcome PlayInChild(const std::string& store, bool unprivileged) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  // Found before the fork, since making the account takes root rights, which the child gives up.
  // It also keeps useradd out of the child's ten seconds.
  const TPlayer player = TestPlayer();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(10);
    if (unprivileged && ::geteuid() == 0) {
      const gid_t groups[] = {ClassGroup()};
      // The order matters: setuid comes last because it takes away the right to make the other two
      // calls. setgroups also drops root's extra groups, which could otherwise open files the
      // player should be refused.
      if (::setgroups(1, groups) != 0 || ::setgid(player.Gid) != 0 ||
          ::setuid(player.Uid) != 0) {
        ::_exit(3);
      }
    }
    const TOutcome outcome = Play(store);
    // The outcome crosses the pipe as raw bytes between two copies of the same program, so
    // TOutcome has to stay a plain struct without pointers or strings.
    const bool sent = ::write(fds[1], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
    ::_exit(sent ? 0 : 4);
  }
  ::close(fds[1]);
  TOutcome outcome{};
  // The parent has closed its own writing end, so a child that dies without an answer gives end of
  // file here and not an endless wait.
  const bool got = ::read(fds[0], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The exit status tells where it went wrong: 3 when the account could not be changed, 4 when the
  // outcome could not be sent. A blocked store ends by the alarm's signal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the player's process " << (WIFSIGNALED(status) ? "was killed (a hang?)" : "failed")
      << ", status " << status;
  EXPECT_TRUE(got);
  return outcome;
}

struct TStoreKind {
  const char* Name;
  // Makes the store in `dir` and returns the path the game is given.
  std::function<std::string(const fs::path& dir)> Make;
  bool Unprivileged;  // played as an ordinary account
  // Written in the order load code, nodes, lesson code. {5, 0, 5} is a store refused both times;
  // {0, 3, 0} is one loaded with three nodes whose lesson raised no error.
  TOutcome Expected;
  // What the file, and the link where there is one, are afterwards.
  std::function<void(const fs::path& dir)> After;
};

// googletest finds this function by the argument's type and prints the name in its messages
// instead of the struct's raw bytes.
void PrintTo(const TStoreKind& kind, std::ostream* out) { *out << kind.Name; }

class StoreKind : public testing::TestWithParam<TStoreKind> {};

TEST_P(StoreKind, LoadsWhatIsSafeAndNeverHangsOrReplacesWhatItMayNot) {
  const TStoreKind& kind = GetParam();
  TTempDir dir;
  // The player may be another account and has to be able to pass through the temporary folder.
  fs::permissions(dir.Path(), fs::perms(0755));
  const std::string store = kind.Make(dir.Path());
  const TOutcome outcome = PlayInChild(store, kind.Unprivileged);
  EXPECT_EQ(outcome.LoadCode, kind.Expected.LoadCode);
  EXPECT_EQ(outcome.Nodes, kind.Expected.Nodes);
  EXPECT_EQ(outcome.LessonCode, kind.Expected.LessonCode);
  // Runs in the parent with its own rights. Some cases make their folder writable again here, so
  // the checks above are EXPECT: an ASSERT would return before that was done.
  kind.After(dir.Path());
}

// Writes the records described by the text and returns the path, so a case can make its store and
// name it in one step.
std::string Put(const fs::path& path, const char* text) {
  WriteFileBytes(path, StoreFromText(text));
  return path.string();
}

// Any further name, such as a temporary file left by a save, fails the comparison.
void OnlyTheStore(const fs::path& folder) {
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{StoreFileName}) << folder;
}

const TStoreKind StoreKinds[] = {
    {"NamedPipe",
     [](const fs::path& dir) {
       // Opening a pipe for reading normally waits until somebody opens it for writing. Nobody
       // does here, so a loader that simply opened the store would hang until the alarm.
       EXPECT_EQ(::mkfifo((dir / StoreFileName).c_str(), 0666), 0);
       return (dir / StoreFileName).string();
     },
     false, {5, 0, 5},
     [](const fs::path& dir) {
       EXPECT_TRUE(S_ISFIFO(Lstat(dir / StoreFileName).st_mode));
       OnlyTheStore(dir);
     }},
    {"LinkToDevZero",
     [](const fs::path& dir) {
       // /dev/zero never ends, so reading it up to the end of the file would never finish. The
       // kind has to be checked on the link's target, not on the link.
       fs::create_symlink("/dev/zero", dir / StoreFileName);
       return (dir / StoreFileName).string();
     },
     false, {5, 0, 5},
     [](const fs::path& dir) {
       EXPECT_EQ(fs::read_symlink(dir / StoreFileName), "/dev/zero");
       OnlyTheStore(dir);
     }},
    {"Socket",
     [](const fs::path& dir) {
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       const std::string path = (dir / StoreFileName).string();
       // copy adds no terminating zero. The zeroed struct and the byte held back by the -1 supply
       // it.
       path.copy(address.sun_path, sizeof address.sun_path - 1);
       EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
       ::close(fd);
       // Closing the descriptor leaves the socket's name in the folder, and that name is what the
       // game is given.
       return path;
     },
     false, {5, 0, 5},
     [](const fs::path& dir) {
       EXPECT_TRUE(S_ISSOCK(Lstat(dir / StoreFileName).st_mode));
       OnlyTheStore(dir);
     }},
    {"Folder",
     [](const fs::path& dir) {
       fs::create_directory(dir / StoreFileName);
       return (dir / StoreFileName).string();
     },
     false, {5, 0, 5},
     [](const fs::path& dir) {
       EXPECT_TRUE(fs::is_empty(dir / StoreFileName));
       OnlyTheStore(dir);
     }},
    {"DanglingLink",
     [](const fs::path& dir) {
       // Not even the folder "share" exists. A link whose target is missing gives 5 and is not
       // treated as a store still to be made, so neither the link is replaced nor a file made
       // behind it.
       fs::create_symlink("share/Voprosy.vpr", dir / StoreFileName);
       return (dir / StoreFileName).string();
     },
     false, {5, 0, 5},
     [](const fs::path& dir) {
       EXPECT_EQ(fs::read_symlink(dir / StoreFileName), "share/Voprosy.vpr");
       EXPECT_FALSE(fs::exists(dir / "share"));
       OnlyTheStore(dir);
     }},
    {"LinkToAStoreElsewhere",
     [](const fs::path& dir) {
       fs::create_directories(dir / "class");
       fs::create_directories(dir / "child");
       Put(dir / "class" / StoreFileName, ThreeNodes);
       // A relative target counts from the folder the link is in, here "child", and not from the
       // current folder of the game.
       fs::create_symlink("../class/Voprosy.vpr", dir / "child" / StoreFileName);
       return (dir / "child" / StoreFileName).string();
     },
     false, {0, 3, 0},
     [](const fs::path& dir) {
       EXPECT_EQ(fs::read_symlink(dir / "child" / StoreFileName), "../class/Voprosy.vpr");
       EXPECT_EQ(ReadFileBytes(dir / "class" / StoreFileName), StoreFromText(FourNodes));
       // Both folders are looked at, since a temporary file could have been left beside the link
       // as well as beside the real store.
       OnlyTheStore(dir / "child");
       OnlyTheStore(dir / "class");
     }},
    {"GroupStoreInASetGroupIdFolder",
     [](const fs::path& dir) {
       const fs::path shared = dir / "class";
       fs::create_directory(shared);
       EXPECT_EQ(::chown(shared.c_str(), ::geteuid(), ClassGroup()), 0);
       // The leading 2 is the set-group-ID bit: new files in the folder take the folder's group.
       // Group members may write, which lets the player replace the file.
       EXPECT_EQ(::chmod(shared.c_str(), 02775), 0);
       const std::string store = Put(shared / StoreFileName, ThreeNodes);
       EXPECT_EQ(::chown(store.c_str(), ::geteuid(), ClassGroup()), 0);
       // When the tests run as root, the player is not the owner and may write only through the
       // group.
       EXPECT_EQ(::chmod(store.c_str(), 0664), 0);
       return store;
     },
     true, {0, 3, 0},
     [](const fs::path& dir) {
       const struct stat st = Lstat(dir / "class" / StoreFileName);
       // A new file usually loses bits to the umask: with 022, 0664 becomes 0644 and the group
       // could no longer write. The save has to put the old bits back on its replacement.
       EXPECT_EQ(st.st_mode & 07777, 0664u) << "the other children may still write it";
       EXPECT_EQ(st.st_gid, ClassGroup());
       EXPECT_EQ(ReadFileBytes(dir / "class" / StoreFileName), StoreFromText(FourNodes));
       OnlyTheStore(dir / "class");
     }},
    {"WritableStoreInAReadOnlyFolder",
     [](const fs::path& dir) {
       const fs::path folder = dir / "readonly";
       fs::create_directory(folder);
       const std::string store = Put(folder / StoreFileName, ThreeNodes);
       EXPECT_EQ(::chmod(store.c_str(), 0666), 0);
       // Done after the store is written, as 0555 lets an ordinary account add no file. A save by
       // way of a temporary file is then impossible, while the store itself still takes writing.
       EXPECT_EQ(::chmod(folder.c_str(), 0555), 0);
       return store;
     },
     true, {0, 3, 0},
     [](const fs::path& dir) {
       const fs::path store = dir / "readonly" / StoreFileName;
       EXPECT_EQ(Lstat(store).st_mode & 07777, 0666u);
       EXPECT_EQ(ReadFileBytes(store), StoreFromText(FourNodes)) << "rewritten in place";
       OnlyTheStore(dir / "readonly");
       // Makes the folder writable again so that its contents can be deleted after the test.
       fs::permissions(dir / "readonly", fs::perms(0755));
     }},
    {"ReadOnlyStoreInAReadOnlyFolder",
     [](const fs::path& dir) {
       const fs::path folder = dir / "readonly";
       fs::create_directory(folder);
       const std::string store = Put(folder / StoreFileName, ThreeNodes);
       EXPECT_EQ(::chmod(store.c_str(), 0444), 0);
       EXPECT_EQ(::chmod(folder.c_str(), 0555), 0);
       return store;
     },
     // Played read-only: the tree is there, the lesson stays in the game, the file untouched.
     true, {0, 3, 0},
     [](const fs::path& dir) {
       // The lesson raised no error, so only the file's bytes show that it was not stored.
       EXPECT_EQ(ReadFileBytes(dir / "readonly" / StoreFileName), StoreFromText(ThreeNodes));
       fs::permissions(dir / "readonly", fs::perms(0755));
     }},
};

// The case names become part of the test names, so each has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Kinds, StoreKind, testing::ValuesIn(StoreKinds),
                         [](const auto& c) { return std::string(c.param.Name); });

// ---- Keeping the file what it was --------------------------------------------------------

TEST(KeepTheFile, TheReplacementKeepsPermissionBitsGroupAndOwner) {
  TTempDir dir;
  const std::string store = Put(dir.Store(), ThreeNodes);
  const bool root = ::geteuid() == 0;
  // Root gives the store to an account that is not its own, so a replacement left with its maker's
  // owner would be noticed. An ordinary account cannot give files away and keeps its own.
  const uid_t owner = root ? 4321 : ::geteuid();
  const gid_t group = root ? ClassGroup() : ::getegid();
  ASSERT_EQ(::chown(store.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(store.c_str(), 0640), 0);
  TWordTree tree(store);
  tree.LoadStore();
  TeachSolovej(tree);
  const struct stat st = Lstat(store);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(ReadFileBytes(store), StoreFromText(FourNodes));
}

TEST(KeepTheFile, AChainOfLinksIsSavedToItsEndAndEveryLinkStays) {
  TTempDir dir;
  fs::create_directories(dir.Path() / "a" / "b");
  Put(dir.Path() / "a" / "b" / "real.vpr", ThreeNodes);
  fs::create_symlink("b/real.vpr", dir.Path() / "a" / "middle");
  // The first link is absolute and the second relative, and the second counts from "a". The end of
  // the chain is a/b/real.vpr, and the save must leave no temporary file there.
  fs::create_symlink(dir.Path() / "a" / "middle", dir.Store());
  TWordTree tree(dir.Store());
  tree.LoadStore();
  EXPECT_EQ(tree.NodeCount(), 3);
  TeachSolovej(tree);
  EXPECT_TRUE(fs::is_symlink(dir.Store()));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "a" / "middle"));
  EXPECT_EQ(ReadFileBytes(dir.Path() / "a" / "b" / "real.vpr"), StoreFromText(FourNodes));
  EXPECT_EQ(FolderNames(dir.Path() / "a" / "b"), std::vector<std::string>{"real.vpr"});
}

TEST(KeepTheFile, LinksThatGoRoundAreAnErrorNotAHang) {
  TTempDir dir;
  fs::create_symlink("other", dir.Store());
  // The store leads to "other" and "other" back to the store, so following them by hand without a
  // limit would never end. The system's ELOOP reaches the player as it is.
  fs::create_symlink(StoreFileName, dir.Path() / "other");
  TWordTree tree(dir.Store());
  try {
    tree.LoadStore();
    FAIL() << "the load should have failed";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), ELOOP);
  }
  EXPECT_TRUE(fs::is_symlink(dir.Store()));
}

// ---- A store that changed under the game -------------------------------------------------

struct TChange {
  const char* Name;
  // Called between the game's load and its lesson, with the path of the store, to play the part of
  // the other program.
  std::function<void(const std::string& store)> Apply;
};

void PrintTo(const TChange& change, std::ostream* out) { *out << change.Name; }

class ChangedStore : public testing::TestWithParam<TChange> {};

TEST_P(ChangedStore, RefusesTheSaveAndReplacesNothing) {
  TTempDir dir;
  Put(dir.Store(), ThreeNodes);
  TWordTree tree(dir.Store());
  tree.LoadStore();
  GetParam().Apply(dir.Store());
  // Taken after the change, since one case removes the store. The refused save must then not bring
  // it back, and the folder has to stay empty.
  const bool existed = fs::exists(dir.Store());
  const TBytes before = existed ? ReadFileBytes(dir.Store()) : TBytes{};
  try {
    TeachSolovej(tree);
    FAIL() << "the save should have been refused";
  } catch (const EStoreChanged& e) {
    EXPECT_NE(std::string(e.what()).find("другая программа"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("не сохранён"), std::string::npos) << e.what();
  }
  // The refused lesson is not kept in memory either, so the tree still matches what was loaded.
  EXPECT_EQ(tree.NodeCount(), 3);
  EXPECT_EQ(fs::exists(dir.Store()), existed);
  if (existed) {
    EXPECT_EQ(ReadFileBytes(dir.Store()), before);
    OnlyTheStore(dir.Path());
  } else {
    EXPECT_TRUE(fs::is_empty(dir.Path()));
  }
  // A refusal does not make the tree accept the changed file as its new starting point; otherwise
  // the second try would overwrite the other program's work.
  EXPECT_THROW(TeachSolovej(tree), EStoreChanged) << "and every later save too";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedStore,
    testing::Values(
        TChange{"AnotherProgramSaved",
                [](const std::string& store) {
                  TWordTree other(store);
                  other.LoadStore();
                  TeachLev(other);
                }},
        TChange{"RewrittenInPlace",
                [](const std::string& store) {
                  TBytes bytes = ReadFileBytes(store);
                  // One record is cut off the end, leaving two of the three, as a program writing
                  // straight into the file might do.
                  bytes.resize(bytes.size() - RecordSize);
                  WriteFileBytes(store, bytes);
                }},
        TChange{"SameSizeNewTime",
                [](const std::string& store) {
                  // The access time is left out and only the time of the last change is set. Name,
                  // size and bytes stay the same, so this time is what gives the change away.
                  const timespec times[2] = {{0, UTIME_OMIT}, {1234567, 0}};
                  ::utimensat(AT_FDCWD, store.c_str(), times, 0);
                }},
        TChange{"Removed", [](const std::string& store) { fs::remove(store); }}),
    [](const auto& c) { return std::string(c.param.Name); });

// Two programs on one store without the lock (an old version, or a folder that takes no lock
// file): the second saver learns of the first's save at every step of its own, is refused,
// and the file is always one whole version, never a short, empty or mixed one.
class OverlappingSave : public testing::TestWithParam<TFileOp> {};

TEST_P(OverlappingSave, TheLaterSaverIsRefusedAndTheFileIsWhole) {
  TTempDir dir;
  Put(dir.Store(), ThreeNodes);
  TFaultyFiles files;
  TWordTree slow(dir.Store(), files);
  slow.LoadStore();
  // saving keeps the hook quiet while the slow program loads, which uses some of the same
  // operations. otherSaved limits it to one save, even if the chosen step comes up several times.
  bool saving = false, otherSaved = false;
  files.Before = [&](TFileOp op) {
    if (!saving || otherSaved || op != GetParam()) return;
    otherSaved = true;
    // This tree works on the real file layer and not on files, so its own operations do not call
    // the hook again.
    TWordTree other(dir.Store());
    other.LoadStore();  // without the lock: the slow saver's temporary file is not touched
    TeachLev(other);
  };
  saving = true;
  EXPECT_THROW(TeachSolovej(slow), EStoreChanged);
  // Without this check a step that the save does not make would go unnoticed: the other program
  // would never have run.
  EXPECT_TRUE(otherSaved);
  // The file holds the other program's lesson alone. Nothing of the slow saver's own node has got
  // into it.
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(OtherLesson));
  OnlyTheStore(dir.Path());
  EXPECT_EQ(slow.NodeCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, OverlappingSave,
                         testing::Values(TFileOp::Info, TFileOp::CreateNew,
                                         TFileOp::KeepAttributes, TFileOp::Write, TFileOp::Sync,
                                         TFileOp::InfoOf, TFileOp::Close),
                         [](const auto& c) { return std::string(FileOpName(c.param)); });

// ---- Durable: the folder's flush ---------------------------------------------------------

TEST(FolderFlush, AFailingFolderFlushIsReportedAndTheRetryStoresOneNode) {
  TTempDir dir;
  Put(dir.Store(), ThreeNodes);
  TFaultyFiles files;
  TWordTree tree(dir.Store(), files);
  tree.LoadStore();
  // Fails one flush only, so the retry below gets through.
  files.FailNext(TFileOp::SyncFolder, EIO);
  try {
    TeachSolovej(tree);
    FAIL() << "the save should have been reported as failed";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), 5);
  }
  EXPECT_EQ(tree.NodeCount(), 3) << "not counted: it may not survive a power cut";
  // The flush of the folder comes after the new file has taken the store's name. That is why the
  // file already has four nodes while the tree still counts three.
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(FourNodes)) << "the new file, whole";
  OnlyTheStore(dir.Path());

  TeachSolovej(tree);  // not refused as a change: the file on disk is this program's own
  EXPECT_EQ(tree.NodeCount(), 4);
  // The retry writes the same fourth node again. Had the first try been counted, there would now
  // be a fifth.
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(FourNodes));
  // At least two: the one that failed and one in the retry, which has to flush the folder again
  // before the lesson counts as stored.
  EXPECT_GE(files.Calls[TFileOp::SyncFolder], 2);
}

// ---- In place, when the folder refuses a new file ----------------------------------------

struct TInPlaceCase {
  const char* Name;
  TFileOp Op;  // fails once during the save in place
  // 0 means that nothing fails, and Op is then not used.
  int Errno;
  int Code;          // 0: saved
  bool OldFileKept;  // otherwise the new contents, whole
};

void PrintTo(const TInPlaceCase& c, std::ostream* out) { *out << c.Name; }

class InPlace : public testing::TestWithParam<TInPlaceCase> {};

TEST_P(InPlace, RewritesTheStoreItselfWhenTheFolderTakesNoNewFile) {
  const TInPlaceCase& c = GetParam();
  TTempDir dir;
  Put(dir.Store(), ThreeNodes);
  // A replacement would be another file with another inode number, so the number shows whether the
  // store itself was rewritten.
  const ino_t inode = Lstat(dir.Store()).st_ino;
  TFaultyFiles files;
  // This refusal lasts for the whole test, unlike FailNext below, so the retry has to write in
  // place as well.
  files.Refused[TFileOp::CreateNew] = EROFS;
  TWordTree tree(dir.Store(), files);
  tree.LoadStore();
  if (c.Errno != 0) files.FailNext(c.Op, c.Errno);
  int code = 0;
  try {
    TeachSolovej(tree);
  } catch (const EInOutError& e) {
    code = e.Code();
  }
  EXPECT_EQ(code, c.Code);
  EXPECT_EQ(Lstat(dir.Store()).st_ino, inode) << "the same file, not a replacement";
  // After a failure the old bytes have to be there at their old length: whatever was added behind
  // them before the fault must be gone again.
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(c.OldFileKept ? ThreeNodes : FourNodes));
  OnlyTheStore(dir.Path());
  if (code != 0) {
    TeachSolovej(tree);  // the retry compares with what this program wrote itself
    EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(FourNodes));
  }
  // Four in every case: the save either worked at once, or failed without counting the node and
  // worked on the retry.
  EXPECT_EQ(tree.NodeCount(), 4);
}

// The codes are those the player sees: a full disk, ENOSPC, becomes 101, and a failed flush, EIO,
// becomes 5.
INSTANTIATE_TEST_SUITE_P(
    Faults, InPlace,
    testing::Values(TInPlaceCase{"Saved", TFileOp::Write, 0, 0, false},
                    TInPlaceCase{"DiskFullBeforeAnOldByteChanged", TFileOp::Write, ENOSPC, 101,
                                 true},
                    TInPlaceCase{"FlushOfTheTailFails", TFileOp::Sync, EIO, 5, true}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(InPlace, AStoreThatIsNotWritableEitherKeepsTheFoldersError) {
  TTempDir dir;
  Put(dir.Store(), ThreeNodes);
  TFaultyFiles files;
  TWordTree tree(dir.Store(), files);
  tree.LoadStore();
  files.Refused[TFileOp::CreateNew] = EACCES;
  // Both refusals are set after the load, which has to open the store itself. With neither a new
  // file nor the old one to write to, the save has no way left.
  files.Refused[TFileOp::OpenExisting] = EACCES;
  try {
    TeachSolovej(tree);
    FAIL() << "the save should have failed";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), 5);
  }
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(ThreeNodes));
}

TEST(InPlace, AStoreChangedMeanwhileIsNotOverwritten) {
  TTempDir dir;
  Put(dir.Store(), ThreeNodes);
  TFaultyFiles files;
  TWordTree tree(dir.Store(), files);
  tree.LoadStore();
  files.Refused[TFileOp::CreateNew] = EPERM;
  bool otherSaved = false;
  // Set after the load, so the first OpenExisting it sees belongs to the save. The other program's
  // write falls between the refusal of a new file and the opening of the old one.
  files.Before = [&](TFileOp op) {
    if (op != TFileOp::OpenExisting || otherSaved) return;
    otherSaved = true;
    WriteFileBytes(dir.Store(), StoreFromText(OtherLesson));
  };
  EXPECT_THROW(TeachSolovej(tree), EStoreChanged);
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(OtherLesson));
}

// Two programs start at once on a folder without a store: the one that comes second to the
// creation reads the store the first just made, instead of failing.
TEST(StoreFile, AStoreMadeByAnotherProgramJustBeforeIsRead) {
  TTempDir dir;
  TFaultyFiles files;
  bool made = false;
  files.Before = [&](TFileOp op) {
    // The load found no store and is about to make an empty one. The other program's store appears
    // just before that, so the creation must neither fail the load nor empty the file.
    if (op != TFileOp::CreateEmpty || made) return;
    made = true;
    WriteFileBytes(dir.Store(), StoreFromText(ThreeNodes));
  };
  TWordTree tree(dir.Store(), files);
  tree.LoadStore();
  EXPECT_EQ(tree.NodeCount(), 3);
  TeachSolovej(tree);
  // The lesson is saved without a refusal, so the store read in the end, and not the missing one
  // seen first, is what the save compares with.
  EXPECT_EQ(ReadFileBytes(dir.Store()), StoreFromText(FourNodes));
}

// ---- The seam itself ---------------------------------------------------------------------

TEST(SystemFiles, CreateNewNeverFollowsALinkAndOpeningRefusesWhatIsNoFile) {
  TTempDir dir;
  const fs::path victim = dir.Path() / "victim";
  WriteFileBytes(victim, TBytes(7, 0x11));
  fs::create_symlink(victim, dir.Path() / "link");
  TStoreFiles::THandle handle = -1;
  // Creating a new file must fail when the name is taken, and a link counts as a taken name
  // wherever it leads. The victim's seven bytes show that nothing was written through it.
  EXPECT_EQ(SystemFiles().CreateNew((dir.Path() / "link").string(), handle), EEXIST);
  EXPECT_EQ(ReadFileBytes(victim), TBytes(7, 0x11));
  TFileInfo info;
  // Any account may open /dev/null, so EACCES here comes from the file layer's own check of the
  // kind and not from the system's permissions.
  EXPECT_EQ(SystemFiles().OpenExisting("/dev/null", handle, info), EACCES);
  EXPECT_EQ(SystemFiles().OpenExisting(dir.Path().string(), handle, info), EACCES);
  EXPECT_EQ(SystemFiles().OpenExisting((dir.Path() / "none").string(), handle, info), ENOENT);
  // Without its own look, the open still refuses what a name turned into after Resolve saw it.
  EXPECT_EQ(SystemFiles().OpenRegular("/dev/null", handle, info), EACCES);
  EXPECT_EQ(SystemFiles().OpenRegular(dir.Path().string(), handle, info), EACCES);
}

// The kind Resolve reports is the one the loader trusts to skip the look before opening.
TEST(SystemFiles, ResolveTellsWhatIsAtTheEndOfTheLinks) {
  TTempDir dir;
  WriteFileBytes(dir.Path() / "file", TBytes(3, 0));
  fs::create_symlink("file", dir.Path() / "link");
  fs::create_symlink("/dev/null", dir.Path() / "device");
  fs::create_symlink("none", dir.Path() / "dangling");
  const struct {
    const char* Name;
    TNameKind Kind;
    bool ViaLink;
  } cases[] = {{"file", TNameKind::Regular, false},  {"link", TNameKind::Regular, true},
               {"device", TNameKind::Other, true},   {"dangling", TNameKind::Missing, true},
               {"none", TNameKind::Missing, false}, {".", TNameKind::Other, false}};
  for (const auto& c : cases) {
    std::string target;
    bool viaLink = false;
    // Both results start with a value that is wrong for some of the cases, so Resolve has to set
    // them itself.
    TNameKind kind = TNameKind::Regular;
    // A missing name is an answer and not an error: the call gives 0 and reports Missing, also at
    // the end of a dangling link.
    EXPECT_EQ(SystemFiles().Resolve((dir.Path() / c.Name).string(), target, viaLink, kind), 0);
    EXPECT_EQ(kind, c.Kind) << c.Name;
    EXPECT_EQ(viaLink, c.ViaLink) << c.Name;
  }
}

TEST(StoreFile, OnlyTemporaryNamesOfOurOwnCount) {
  EXPECT_TRUE(IsTemporaryNameOf("Voprosy.vpr.tmp", "Voprosy.vpr"));
  EXPECT_TRUE(IsTemporaryNameOf("Voprosy.vpr.00ff00ff.tmp", "Voprosy.vpr"));
  for (const char* name : {"Voprosy.vpr", "Voprosy.vpr.lock", "Voprosy.vpr.00FF00FF.tmp",
                           "Voprosy.vpr.00ff00f.tmp", "Voprosy.vpr.00ff00ff0.tmp",
                           "Voprosy.vpr-00ff00ff.tmp", "voprosy.vpr.00ff00ff.tmp",
                           "Voprosy.vpr.00ff00ff.tmpx"}) {
    EXPECT_FALSE(IsTemporaryNameOf(name, "Voprosy.vpr")) << name;
  }
}

}  // namespace
