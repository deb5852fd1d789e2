// crash_test.cpp: killed saves leave no short or mixed file, a killed lock holder no stale lock.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/io_error.h"
#include "engine/store_lock.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"

namespace {

constexpr int Lessons = 40;
constexpr int Kills = 300;

// Lesson i hangs below node (i-1)/2, on the ДА branch for odd i: a small balanced tree.
void Teach(TWordTree& tree, int i) {
  tree.AppendNode(Cp("Вопрос номер " + std::to_string(i) + "?"), Cp("да" + std::to_string(i)),
                  Cp("нет" + std::to_string(i)), i == 0 ? -1 : (i - 1) / 2, i % 2 == 1);
}

// The file after each number of lessons, as the same lessons leave it in memory.
std::vector<TBytes> Versions() {
  TMemoryFiles files;
  TWordTree tree("store", files);
  tree.LoadStore();
  std::vector<TBytes> versions{files.Files["store"]};
  for (int i = 0; i < Lessons; ++i) {
    Teach(tree, i);
    versions.push_back(files.Files["store"]);
  }
  return versions;
}

unsigned SeedFromEnvironment() {
  if (const char* s = std::getenv("KUBYRKA_SEED")) return static_cast<unsigned>(std::stoul(s));
  return std::random_device{}();
}

TEST(Crash, SigkillDuringSavesLeavesAWholeEarlierOrLaterVersion) {
  const unsigned seed = SeedFromEnvironment();
  std::cout << "seed " << seed << " (set KUBYRKA_SEED to repeat)\n";
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 6000);

  const std::vector<TBytes> versions = Versions();
  TTempDir dir;
  int completed = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TWordTree tree(dir.Store());
      try {
        tree.LoadStore();
        while (tree.NodeCount() < Lessons) Teach(tree, tree.NodeCount());
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "the child met an error";

    const TBytes file = ReadFileBytes(dir.Store());
    ASSERT_EQ(file.size() % RecordSize, 0u) << "short file after kill " << kill;
    const std::size_t n = file.size() / RecordSize;
    ASSERT_LE(n, std::size_t{Lessons});
    ASSERT_EQ(file, versions[n]) << "mixed file of " << n << " records after kill " << kill;
    if (n == Lessons) {
      ++completed;
      std::filesystem::remove(dir.Store());
    }
  }
  std::cout << Kills << " kills, " << completed << " runs to the last lesson\n";
}

// Two programs that take turns under the lock, one lesson per turn, as the game and the
// companion program would. One of them is killed at a random moment, in its turn or while it
// waits for one; the other must still get the lock, clear the killed one's temporary file and
// finish, and the file is a whole version throughout.
[[noreturn]] void TakeTurns(const std::string& store) {
  for (;;) {
    TStoreLock lock(store);
    if (lock.State() == TLockState::Unavailable) _exit(3);
    if (!lock.Taken()) {
      usleep(100);
      continue;
    }
    TWordTree tree(store);
    tree.SetLockHeld(true);
    try {
      tree.LoadStore();
      if (tree.NodeCount() >= Lessons) _exit(0);
      Teach(tree, tree.NodeCount());
    } catch (...) {
      _exit(2);
    }
  }
}

TEST(Crash, AKilledLockHolderLeavesTheStoreToTheOtherProgram) {
  constexpr int Rounds = 25;
  const unsigned seed = SeedFromEnvironment();
  std::cout << "seed " << seed << " (set KUBYRKA_SEED to repeat)\n";
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 20000);

  const std::vector<TBytes> versions = Versions();
  TTempDir dir;
  for (int round = 0; round < Rounds; ++round) {
    pid_t pids[2];
    for (pid_t& pid : pids) {
      pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) TakeTurns(dir.Store());
    }
    usleep(static_cast<useconds_t>(delayUs(random)));
    const int victim = round % 2;
    ::kill(pids[victim], SIGKILL);
    ASSERT_EQ(waitpid(pids[victim], nullptr, 0), pids[victim]);

    const TBytes file = ReadFileBytes(dir.Store());
    ASSERT_EQ(file.size() % RecordSize, 0u) << "short file in round " << round;
    ASSERT_EQ(file, versions[file.size() / RecordSize]) << "mixed file in round " << round;

    int status = 0;
    pid_t done = 0;
    for (int waited = 0; waited < 2000 && done == 0; ++waited) {
      done = waitpid(pids[1 - victim], &status, WNOHANG);
      if (done == 0) usleep(10000);
    }
    if (done == 0) {
      ::kill(pids[1 - victim], SIGKILL);
      waitpid(pids[1 - victim], nullptr, 0);
      FAIL() << "the other program never got the lock in round " << round;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    ASSERT_EQ(ReadFileBytes(dir.Store()), versions[Lessons]) << "round " << round;
    ASSERT_EQ(FolderNames(dir.Path()),
              (std::vector<std::string>{StoreFileName, std::string(StoreFileName) + ".lock"}))
        << "a killed save's temporary file is cleared under the lock, round " << round;
    std::filesystem::remove(dir.Store());
  }
}

// Two programs on one store without the lock (a folder that takes no lock file), each teaching
// the next lesson of the same course from what it loaded. A saver that meets the other's save
// is refused and loads again. Whatever they interleave, every file anyone can read is a whole
// version, and both reach the last lesson.
TEST(Crash, TwoUnlockedSaversNeverLeaveAShortOrMixedFile) {
  const std::vector<TBytes> versions = Versions();
  TTempDir dir;
  int refusals[2];
  ASSERT_EQ(pipe(refusals), 0);
  pid_t pids[2];
  for (pid_t& pid : pids) {
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int refused = 0;
      for (;;) {
        TWordTree tree(dir.Store());
        try {
          tree.LoadStore();
          while (tree.NodeCount() < Lessons) Teach(tree, tree.NodeCount());
          break;
        } catch (const EStoreChanged&) {
          ++refused;
        } catch (...) {
          _exit(2);
        }
      }
      const bool sent = write(refusals[1], &refused, sizeof refused) == ssize_t(sizeof refused);
      _exit(sent ? 0 : 3);
    }
  }
  close(refusals[1]);
  bool done[2] = {false, false};
  int reads = 0;
  while (!done[0] || !done[1]) {
    const TBytes file = ReadFileBytes(dir.Store());
    ASSERT_EQ(file.size() % RecordSize, 0u) << "short file after " << reads << " reads";
    ASSERT_LE(file.size() / RecordSize, std::size_t{Lessons});
    ASSERT_EQ(file, versions[file.size() / RecordSize]) << "mixed file after " << reads << " reads";
    ++reads;
    for (int child = 0; child < 2; ++child) {
      int status = 0;
      if (done[child] || waitpid(pids[child], &status, WNOHANG) != pids[child]) continue;
      done[child] = true;
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
  }
  int total = 0;
  for (int child = 0; child < 2; ++child) {
    int refused = 0;
    ASSERT_EQ(read(refusals[0], &refused, sizeof refused), ssize_t(sizeof refused));
    total += refused;
  }
  close(refusals[0]);
  EXPECT_EQ(ReadFileBytes(dir.Store()), versions[Lessons]);
  std::cout << reads << " reads while both saved, " << total << " saves refused as changed\n";
}

}  // namespace
